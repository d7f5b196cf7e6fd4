<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The people of the yard, seen from above like the buildings (yard_buildings.resource
	     lists the stretches of the motion track yard_buildings.pose). -->

	<!-- The rescue helicopter: it hovers over the swimmer ("safe"), then climbs ("up"); its
	     rotor turns ("spin") from the call until it has flown away. -->
	<resource name="helicopter" type="scene_resource">
		<geometry name="helicopter" model="yard_people.helicopter" shader="unlit" alpha_blend="true" motion="yard_buildings.pose">
			<add_motion name="safe" first="200" last="220" length="1.5"/>
			<add_motion name="up" first="230" last="240" length="1.0"/>
			<geometry name="rotor" model="yard_people.rotor" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -6"/>
		</geometry>
	</resource>

	<!-- The reward of a rescue floats up from the helicopter. -->
	<resource name="income_tourist" type="scene_resource">
		<object name="income" motion="yard_buildings.pose" color="0 1 1 1">
			<add_motion name="income_tourist" first="90" last="110" length="1.6"/>
			<geometry name="coin" model="yard_buildings.income_coin" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 -34 0 0"/>
			<text name="money" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="+0" local="1 0 0 0 1 0 0 0 1 10 0 -1"/>
		</object>
	</resource>

	<!-- A swimmer in trouble, kind 0: struggling for ten seconds ("build") unless clicked,
	     then going under ("disappear"); "rescue" hangs from the helicopter's rope. -->
	<resource name="tourist" type="scene_resource">
		<object name="swimmer" motion="yard_buildings.pose">
			<add_motion name="build" first="0" last="10" length="10"/>
			<add_motion name="disappear" first="70" last="80" length="1.0"/>
			<geometry name="tourist" model="yard_people.swimmer_0" shader="unlit" alpha_blend="true" motion="yard_buildings.pose">
				<add_motion name="working" first="200" last="220" length="1.2" loop="true"/>
				<object name="focus"/>
				<geometry name="click_area" model="yard_people.click_area" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -5"/>
			</geometry>
			<geometry name="rescue" model="yard_people.hanging" shader="unlit" visible="false"/>
		</object>
	</resource>

	<!-- A swimmer in trouble, kind 1: struggling for ten seconds ("build") unless clicked,
	     then going under ("disappear"); "rescue" hangs from the helicopter's rope. -->
	<resource name="tourist_1" type="scene_resource">
		<object name="swimmer" motion="yard_buildings.pose">
			<add_motion name="build" first="0" last="10" length="10"/>
			<add_motion name="disappear" first="70" last="80" length="1.0"/>
			<geometry name="tourist" model="yard_people.swimmer_1" shader="unlit" alpha_blend="true" motion="yard_buildings.pose">
				<add_motion name="working" first="200" last="220" length="1.2" loop="true"/>
				<object name="focus"/>
				<geometry name="click_area" model="yard_people.click_area" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -5"/>
			</geometry>
			<geometry name="rescue" model="yard_people.hanging" shader="unlit" visible="false"/>
		</object>
	</resource>

	<!-- A swimmer in trouble, kind 2: struggling for ten seconds ("build") unless clicked,
	     then going under ("disappear"); "rescue" hangs from the helicopter's rope. -->
	<resource name="tourist_2" type="scene_resource">
		<object name="swimmer" motion="yard_buildings.pose">
			<add_motion name="build" first="0" last="10" length="10"/>
			<add_motion name="disappear" first="70" last="80" length="1.0"/>
			<geometry name="tourist" model="yard_people.swimmer_2" shader="unlit" alpha_blend="true" motion="yard_buildings.pose">
				<add_motion name="working" first="200" last="220" length="1.2" loop="true"/>
				<object name="focus"/>
				<geometry name="click_area" model="yard_people.click_area" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -5"/>
			</geometry>
			<geometry name="rescue" model="yard_people.hanging" shader="unlit" visible="false"/>
		</object>
	</resource>

	<!-- A swimmer in trouble, kind 3: struggling for ten seconds ("build") unless clicked,
	     then going under ("disappear"); "rescue" hangs from the helicopter's rope. -->
	<resource name="tourist_3" type="scene_resource">
		<object name="swimmer" motion="yard_buildings.pose">
			<add_motion name="build" first="0" last="10" length="10"/>
			<add_motion name="disappear" first="70" last="80" length="1.0"/>
			<geometry name="tourist" model="yard_people.swimmer_3" shader="unlit" alpha_blend="true" motion="yard_buildings.pose">
				<add_motion name="working" first="200" last="220" length="1.2" loop="true"/>
				<object name="focus"/>
				<geometry name="click_area" model="yard_people.click_area" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -5"/>
			</geometry>
			<geometry name="rescue" model="yard_people.hanging" shader="unlit" visible="false"/>
		</object>
	</resource>

	<!-- A tourist pulling a suitcase to a hotel. -->
	<resource name="suitcase" type="scene_resource">
		<geometry name="tourist" model="yard_people.suitcase" shader="unlit" alpha_blend="true"/>
	</resource>

	<!-- A passer-by: one figure per way it walks ("up", "left", "right", "down") and one
	     standing, each stepping with "move"; their feet follow the way walked ("walk"). -->
	<resource name="human_1" type="scene_resource">
		<object name="parent">
			<geometry name="up" model="yard_people.stroller_1" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="left" model="yard_people.stroller_1" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="0 1 0 -1 0 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="right" model="yard_people.stroller_1" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="0 -1 0 1 0 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="down" model="yard_people.stroller_1" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="-1 0 0 0 -1 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="stand" model="yard_people.stroller_1" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="-1 0 0 0 -1 0 0 0 1 0 0 0">
				<add_motion name="move" first="0" last="10" length="1.5"/>
			</geometry>
		</object>
	</resource>

	<!-- A passer-by: one figure per way it walks ("up", "left", "right", "down") and one
	     standing, each stepping with "move"; their feet follow the way walked ("walk"). -->
	<resource name="human_2" type="scene_resource">
		<object name="parent">
			<geometry name="up" model="yard_people.stroller_2" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="left" model="yard_people.stroller_2" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="0 1 0 -1 0 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="right" model="yard_people.stroller_2" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="0 -1 0 1 0 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="down" model="yard_people.stroller_2" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="-1 0 0 0 -1 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="stand" model="yard_people.stroller_2" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="-1 0 0 0 -1 0 0 0 1 0 0 0">
				<add_motion name="move" first="0" last="10" length="1.5"/>
			</geometry>
		</object>
	</resource>

	<!-- A passer-by: one figure per way it walks ("up", "left", "right", "down") and one
	     standing, each stepping with "move"; their feet follow the way walked ("walk"). -->
	<resource name="human_3" type="scene_resource">
		<object name="parent">
			<geometry name="up" model="yard_people.stroller_3" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="left" model="yard_people.stroller_3" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="0 1 0 -1 0 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="right" model="yard_people.stroller_3" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="0 -1 0 1 0 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="down" model="yard_people.stroller_3" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="-1 0 0 0 -1 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="stand" model="yard_people.stroller_3" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="-1 0 0 0 -1 0 0 0 1 0 0 0">
				<add_motion name="move" first="0" last="10" length="1.5"/>
			</geometry>
		</object>
	</resource>

	<!-- A passer-by: one figure per way it walks ("up", "left", "right", "down") and one
	     standing, each stepping with "move"; their feet follow the way walked ("walk"). -->
	<resource name="human_4" type="scene_resource">
		<object name="parent">
			<geometry name="up" model="yard_people.stroller_4" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="left" model="yard_people.stroller_4" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="0 1 0 -1 0 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="right" model="yard_people.stroller_4" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="0 -1 0 1 0 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="down" model="yard_people.stroller_4" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="-1 0 0 0 -1 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="stand" model="yard_people.stroller_4" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="-1 0 0 0 -1 0 0 0 1 0 0 0">
				<add_motion name="move" first="0" last="10" length="1.5"/>
			</geometry>
		</object>
	</resource>

	<!-- A passer-by: one figure per way it walks ("up", "left", "right", "down") and one
	     standing, each stepping with "move"; their feet follow the way walked ("walk"). -->
	<resource name="human_5" type="scene_resource">
		<object name="parent">
			<geometry name="up" model="yard_people.stroller_5" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="left" model="yard_people.stroller_5" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="0 1 0 -1 0 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="right" model="yard_people.stroller_5" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="0 -1 0 1 0 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="down" model="yard_people.stroller_5" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="-1 0 0 0 -1 0 0 0 1 0 0 0">
				<add_motion name="move" first="180" last="190" length="0.5"/>
			</geometry>
			<geometry name="stand" model="yard_people.stroller_5" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="-1 0 0 0 -1 0 0 0 1 0 0 0">
				<add_motion name="move" first="0" last="10" length="1.5"/>
			</geometry>
		</object>
	</resource>
</resources>
