<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- Shown until the game's own screens exist: a small island seen from above the beach. -->
	<resource name="demo_scene" type="scene_resource">
		<camera name="view" fov="0.8" znear="0.5" zfar="200" local="1 0 0 0 0.9397 0.3420 0 -0.3420 0.9397 0 4 -8"/>
		<geometry name="water" model="water" local="30 0 0 0 1 0 0 0 30 0 -0.05 10"/>
		<geometry name="sand" model="ground.sand" local="14 0 0 0 1 0 0 0 10 0 0 4"/>
		<geometry name="grass" model="ground.grass" local="9 0 0 0 1 0 0 0 6 0 0.01 5"/>
		<geometry name="hut" model="buildings.hut" local="1 0 0 0 1 0 0 0 1 -2.5 0.01 2.5"/>
		<geometry name="house" model="buildings.house" local="0.866 0 -0.5 0 1 0 0.5 0 0.866 1.2 0.01 4.5"/>
		<geometry name="tower" model="buildings.tower" local="1 0 0 0 1 0 0 0 1 4 0.01 6.5"/>
		<geometry name="palm" model="palm" local="1 0 0 0 1 0 0 0 1 -4.8 0.01 4"/>
		<geometry name="palm_2" model="palm" local="-1 0 0 0 1 0 0 0 -1 5.5 0.01 2"/>
		<geometry name="flag" model="flag.pole" local="1 0 0 0 1 0 0 0 1 -0.5 0.01 6">
			<geometry name="cloth" model="flag"/>
		</geometry>
	</resource>
</resources>
