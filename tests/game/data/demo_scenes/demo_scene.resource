<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- Shown until the game's own screens exist: a small island seen from above the beach. -->
	<resource name="demo_scene" type="scene_resource">
		<!-- "play" names the clips, effects and motions to start once the island is shown. -->
		<object name="island" play="wave play smoke sparkles firework sway">
			<camera name="view" zenable="true" fov="0.8" znear="0.5" zfar="200" local="1 0 0 0 0.9397 0.3420 0 -0.3420 0.9397 0 4 -8"/>
			<!-- The far sky, softened by a blur as if out of focus; drawn before everything else. -->
			<posteffect name="haze" effect="pe_downfilter4, pe_hblur, pe_vblur" sort="-10">
				<camera name="haze_view" fov="0.8" znear="0.5" zfar="200" local="1 0 0 0 0.9397 0.3420 0 -0.3420 0.9397 0 4 -8"/>
				<geometry name="sky" model="ui.backdrop" shader="unlit" sort="-10" local="0.146484375 0 0 0 0.03125 0 0 0 1 0 1.2 95"/>
			</posteffect>
			<!-- A warm light low in the south-west: the buildings glow in front and fall into shade on the far side. -->
			<scene_light name="lamp" diffuse="1 0.8 0.55" local="1 0 0 0 1 0 0 0 1 -6 5 -4"/>
			<water2d name="sea" model="water.sea" shader="water" frames="16" frames_per_line="4" speed="1.6" local="1 0 0 0 1 0 0 0 1 0 -0.05 10"/>
			<!-- Ground tiles merged into one buffer: sand first, the grass (sorted after it) on top. -->
			<target_object name="ground">
				<geometry name="sand_0_0" model="ground.sand" local="2 0 0 0 1 0 0 0 2 -6 0 0"/>
				<geometry name="sand_2_0" model="ground.sand" local="2 0 0 0 1 0 0 0 2 -4 0 0"/>
				<geometry name="sand_4_0" model="ground.sand" local="2 0 0 0 1 0 0 0 2 -2 0 0"/>
				<geometry name="sand_6_0" model="ground.sand" local="2 0 0 0 1 0 0 0 2 0 0 0"/>
				<geometry name="sand_8_0" model="ground.sand" local="2 0 0 0 1 0 0 0 2 2 0 0"/>
				<geometry name="sand_10_0" model="ground.sand" local="2 0 0 0 1 0 0 0 2 4 0 0"/>
				<geometry name="sand_12_0" model="ground.sand" local="2 0 0 0 1 0 0 0 2 6 0 0"/>
				<geometry name="sand_0_2" model="ground.sand" local="2 0 0 0 1 0 0 0 2 -6 0 2"/>
				<geometry name="sand_2_2" model="ground.sand" local="2 0 0 0 1 0 0 0 2 -4 0 2"/>
				<geometry name="sand_4_2" model="ground.sand" local="2 0 0 0 1 0 0 0 2 -2 0 2"/>
				<geometry name="sand_6_2" model="ground.sand" local="2 0 0 0 1 0 0 0 2 0 0 2"/>
				<geometry name="sand_8_2" model="ground.sand" local="2 0 0 0 1 0 0 0 2 2 0 2"/>
				<geometry name="sand_10_2" model="ground.sand" local="2 0 0 0 1 0 0 0 2 4 0 2"/>
				<geometry name="sand_12_2" model="ground.sand" local="2 0 0 0 1 0 0 0 2 6 0 2"/>
				<geometry name="sand_0_4" model="ground.sand" local="2 0 0 0 1 0 0 0 2 -6 0 4"/>
				<geometry name="sand_2_4" model="ground.sand" local="2 0 0 0 1 0 0 0 2 -4 0 4"/>
				<geometry name="sand_4_4" model="ground.sand" local="2 0 0 0 1 0 0 0 2 -2 0 4"/>
				<geometry name="sand_6_4" model="ground.sand" local="2 0 0 0 1 0 0 0 2 0 0 4"/>
				<geometry name="sand_8_4" model="ground.sand" local="2 0 0 0 1 0 0 0 2 2 0 4"/>
				<geometry name="sand_10_4" model="ground.sand" local="2 0 0 0 1 0 0 0 2 4 0 4"/>
				<geometry name="sand_12_4" model="ground.sand" local="2 0 0 0 1 0 0 0 2 6 0 4"/>
				<geometry name="sand_0_6" model="ground.sand" local="2 0 0 0 1 0 0 0 2 -6 0 6"/>
				<geometry name="sand_2_6" model="ground.sand" local="2 0 0 0 1 0 0 0 2 -4 0 6"/>
				<geometry name="sand_4_6" model="ground.sand" local="2 0 0 0 1 0 0 0 2 -2 0 6"/>
				<geometry name="sand_6_6" model="ground.sand" local="2 0 0 0 1 0 0 0 2 0 0 6"/>
				<geometry name="sand_8_6" model="ground.sand" local="2 0 0 0 1 0 0 0 2 2 0 6"/>
				<geometry name="sand_10_6" model="ground.sand" local="2 0 0 0 1 0 0 0 2 4 0 6"/>
				<geometry name="sand_12_6" model="ground.sand" local="2 0 0 0 1 0 0 0 2 6 0 6"/>
				<geometry name="sand_0_8" model="ground.sand" local="2 0 0 0 1 0 0 0 2 -6 0 8"/>
				<geometry name="sand_2_8" model="ground.sand" local="2 0 0 0 1 0 0 0 2 -4 0 8"/>
				<geometry name="sand_4_8" model="ground.sand" local="2 0 0 0 1 0 0 0 2 -2 0 8"/>
				<geometry name="sand_6_8" model="ground.sand" local="2 0 0 0 1 0 0 0 2 0 0 8"/>
				<geometry name="sand_8_8" model="ground.sand" local="2 0 0 0 1 0 0 0 2 2 0 8"/>
				<geometry name="sand_10_8" model="ground.sand" local="2 0 0 0 1 0 0 0 2 4 0 8"/>
				<geometry name="sand_12_8" model="ground.sand" local="2 0 0 0 1 0 0 0 2 6 0 8"/>
				<geometry name="grass_0_3" model="ground.grass" sort="1" local="3 0 0 0 1 0 0 0 3 -3 0.01 3.5"/>
				<geometry name="grass_3_3" model="ground.grass" sort="1" local="3 0 0 0 1 0 0 0 3 0 0.01 3.5"/>
				<geometry name="grass_6_3" model="ground.grass" sort="1" local="3 0 0 0 1 0 0 0 3 3 0.01 3.5"/>
				<geometry name="grass_0_6" model="ground.grass" sort="1" local="3 0 0 0 1 0 0 0 3 -3 0.01 6.5"/>
				<geometry name="grass_3_6" model="ground.grass" sort="1" local="3 0 0 0 1 0 0 0 3 0 0.01 6.5"/>
				<geometry name="grass_6_6" model="ground.grass" sort="1" local="3 0 0 0 1 0 0 0 3 3 0.01 6.5"/>
			</target_object>
			<geometry name="hut" model="buildings.hut" local="1 0 0 0 1 0 0 0 1 -2.5 0.01 2.5"/>
			<geometry name="house" model="buildings.house" local="0.866 0 -0.5 0 1 0 0.5 0 0.866 1.2 0.01 4.5"/>
			<geometry name="tower" model="buildings.tower" local="1 0 0 0 1 0 0 0 1 4 0.01 6.5"/>
			<flash name="beacon" model="glint.star" alpha_blend="true" intensive="true" visible_time="0.4" random_min="2" random_max="4" local="1.6 0 0 0 1.6 0 0 0 1 4 3 6.2"/>
			<!-- The palm sways and rustles at the end of each swing. -->
			<sound_control name="palm_sway" motion="palm.sway" sound1="15, show_bubble" local="1 0 0 0 1 0 0 0 1 -4.8 0.01 4">
				<add_motion name="sway" first="0" last="30" length="4" loop="true"/>
				<geometry name="palm" model="palm"/>
			</sound_control>
			<geometry name="palm_2" model="palm" local="-1 0 0 0 1 0 0 0 -1 5.5 0.01 2"/>
			<geometry name="flag" model="flag.pole" local="1 0 0 0 1 0 0 0 1 -0.5 0.01 6">
				<geometry name="cloth" model="flag"/>
			</geometry>
			<!-- The emitters are authored in screen units: each is simulated and drawn in the space
			     of a scaled anchor above it. -->
			<object name="chimney" local="0.02 0 0 0 0.02 0 0 0 0.02 -2.5 1.25 2.5">
				<emitter name="smoke" emitter="smoke" sim_over_parent="1"/>
			</object>
			<psystem name="fountain" particles="fountain" local="1 0 0 0 1 0 0 0 1 -0.4 0.05 3.1"/>
			<object name="beacon_glitter" local="0.03 0 0 0 0.03 0 0 0 0.03 2.2 1.5 6.1">
				<emitter name="sparkles" emitter="sparkles" sim_over_parent="1"/>
			</object>
			<object name="sky_burst" local="0.05 0 0 0 0.05 0 0 0 0.05 -3.5 3.4 24">
				<emitter name="firework" emitter="firework" sim_over_parent="1"/>
			</object>
			<!-- Music over the island from a moment after the start, looping. -->
			<sound_control name="ambience" motion="palm.sway" sound1="1, track01menu, loop">
				<add_motion name="sway" first="0" last="30" length="3" loop="false"/>
			</sound_control>
		</object>
	</resource>
</resources>
