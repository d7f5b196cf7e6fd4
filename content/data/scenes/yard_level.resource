<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The road pieces: number 8 joins up, 4 left, 2 down and 1 right, added together. -->
	<resource name="roads_yard" type="scene_resource">
		<geometry name="road_0" model="yard_roads.road_0" shader="unlit"/>
		<geometry name="road_1" model="yard_roads.road_1" shader="unlit"/>
		<geometry name="road_2" model="yard_roads.road_2" shader="unlit"/>
		<geometry name="road_3" model="yard_roads.road_3" shader="unlit"/>
		<geometry name="road_4" model="yard_roads.road_4" shader="unlit"/>
		<geometry name="road_5" model="yard_roads.road_5" shader="unlit"/>
		<geometry name="road_6" model="yard_roads.road_6" shader="unlit"/>
		<geometry name="road_7" model="yard_roads.road_7" shader="unlit"/>
		<geometry name="road_8" model="yard_roads.road_8" shader="unlit"/>
		<geometry name="road_9" model="yard_roads.road_9" shader="unlit"/>
		<geometry name="road_10" model="yard_roads.road_10" shader="unlit"/>
		<geometry name="road_11" model="yard_roads.road_11" shader="unlit"/>
		<geometry name="road_12" model="yard_roads.road_12" shader="unlit"/>
		<geometry name="road_13" model="yard_roads.road_13" shader="unlit"/>
		<geometry name="road_14" model="yard_roads.road_14" shader="unlit"/>
		<geometry name="road_15" model="yard_roads.road_15" shader="unlit"/>
	</resource>

	<!-- A worker walking to a site: a hard hat seen from above. -->
	<resource name="worker" type="scene_resource">
		<geometry name="figure" model="yard_worker" shader="unlit" alpha_blend="true"/>
	</resource>

	<!-- The progress bars, placed above a building's "pb" anchor: a frame and a fill that
	     grows from the left over the process ("build" motion) while its stripes move
	     ("build" animation). The fill shows once the process runs. -->
	<resource name="building_bars" type="scene_resource">
		<geometry name="frame" model="yard_bars.frame" shader="unlit" alpha_blend="true"/>
		<geometry name="fill" model="yard_bars.fill_build" shader="unlit" alpha_blend="true" color="0 1 1 1" motion="yard_bars.grow" local="1 0 0 0 1 0 0 0 1 -30 0 -1">
			<add_motion name="build" first="0" last="60" length="5"/>
		</geometry>
	</resource>
	<resource name="sell_bars" type="scene_resource">
		<geometry name="frame" model="yard_bars.frame" shader="unlit" alpha_blend="true"/>
		<geometry name="fill" model="yard_bars.fill_sell" shader="unlit" alpha_blend="true" color="0 1 1 1" motion="yard_bars.grow" local="1 0 0 0 1 0 0 0 1 -30 0 -1">
			<add_motion name="build" first="0" last="60" length="5"/>
		</geometry>
	</resource>
	<resource name="demolishing_bars" type="scene_resource">
		<geometry name="frame" model="yard_bars.frame" shader="unlit" alpha_blend="true"/>
		<geometry name="fill" model="yard_bars.fill_demolish" shader="unlit" alpha_blend="true" color="0 1 1 1" motion="yard_bars.grow" local="1 0 0 0 1 0 0 0 1 -30 0 -1">
			<add_motion name="build" first="0" last="60" length="5"/>
		</geometry>
	</resource>
	<resource name="upgrading_bars" type="scene_resource">
		<geometry name="frame" model="yard_bars.frame" shader="unlit" alpha_blend="true"/>
		<geometry name="fill" model="yard_bars.fill_upgrade" shader="unlit" alpha_blend="true" color="0 1 1 1" motion="yard_bars.grow" local="1 0 0 0 1 0 0 0 1 -30 0 -1">
			<add_motion name="build" first="0" last="60" length="5"/>
		</geometry>
	</resource>
	<resource name="repairing_bars" type="scene_resource">
		<geometry name="frame" model="yard_bars.frame" shader="unlit" alpha_blend="true"/>
		<geometry name="fill" model="yard_bars.fill_repair" shader="unlit" alpha_blend="true" color="0 1 1 1" motion="yard_bars.grow" local="1 0 0 0 1 0 0 0 1 -30 0 -1">
			<add_motion name="build" first="0" last="60" length="5"/>
		</geometry>
	</resource>
</resources>
