<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The island map in design pixels (1024 x 768, y up): three lit islands on a moving sea with six locations,
	     the two sea routes and their "buy_" buttons and a click catcher per location in
	     "shadow". The whole map fades in on "start" and out on "disappear", under
	     the shade that leads into a level; "zoom_N" only holds it a moment after the click, so
	     that the disappearance starts from the map as it stands. -->
	<resource name="map" type="scene_resource">
		<object name="zoom_parent" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 0 0 0">
			<add_motion name="start" first="0" last="15" length="0.5"/>
			<add_motion name="appear" first="0" last="15" length="0.4"/>
			<add_motion name="disappear" first="60" last="75" length="0.4"/>
			<add_motion name="zoom_0" first="15" last="15" length="0.15"/>
			<add_motion name="zoom_1" first="15" last="15" length="0.15"/>
			<add_motion name="zoom_2" first="15" last="15" length="0.15"/>
			<object name="zoom_parent_scale" local="1 0 0 0 1 0 0 0 1 0 0 0">
				<!-- The deep sea moves under the islands, which a high sun from the north-west lights. -->
				<water2d name="sea" model="map.sea" shader="water" color="1 0.7 0.8 0.9" frames="16" frames_per_line="4" speed="2.4" local="1 0 0 0 1 0 0 0 1 512 384 60"/>
				<scene_light name="sun" diffuse="0.7 0.68 0.6" local="1 0 0 0 1 0 0 0 1 -600 1400 -5000"/>
				<geometry name="backdrop" model="map.backdrop" shader="default" alpha_blend="true" local="1 0 0 -0 1 0 0 0 1 512 384 50"/>
				<level_button name="location1" model="map.level" shader="unlit" alpha_blend="true" local="1 0 0 -0 1 0 0 0 1 160 330 0">
					<object name="route" local="1 0 0 0 1 0 0 0 1 0 0 1">
						<geometry name="available" model="map.route" shader="unlit" alpha_blend="true" color="0.6 1 1 1" local="0.6 0 0 -0 0.6 0 0 0 1 45 0 0"/>
						<geometry name="complete" model="map.route" shader="unlit" alpha_blend="true" color="1 1 0.85 0.3" local="0.6 0 0 -0 0.6 0 0 0 1 45 0 0"/>
					</object>
				</level_button>
				<level_button name="location2" model="map.level" shader="unlit" alpha_blend="true" hint="goals_location2" check1="level" check2="money" local="1 0 0 -0 1 0 0 0 1 250 345 0">
					<object name="route" local="1 0 0 0 1 0 0 0 1 0 0 1">
						<geometry name="available" model="map.route" shader="unlit" alpha_blend="true" color="0.6 1 1 1" local="0.6 0 0 -0 0.6 0 0 0 1 45 0 0"/>
						<geometry name="complete" model="map.route" shader="unlit" alpha_blend="true" color="1 1 0.85 0.3" local="0.6 0 0 -0 0.6 0 0 0 1 45 0 0"/>
					</object>
				</level_button>
				<level_button name="location3" model="map.level" shader="unlit" alpha_blend="true" hint="goals_location3" check1="level" check2="money" check3="people" check4="income" local="1 0 0 -0 1 0 0 0 1 490 505 0">
					<object name="route" local="1 0 0 0 1 0 0 0 1 0 0 1">
						<geometry name="available" model="map.route" shader="unlit" alpha_blend="true" color="0.6 1 1 1" local="0.512 -0.313 0 0.313 0.512 0 0 0 1 45 -27.5 0"/>
						<geometry name="complete" model="map.route" shader="unlit" alpha_blend="true" color="1 1 0.85 0.3" local="0.512 -0.313 0 0.313 0.512 0 0 0 1 45 -27.5 0"/>
					</object>
				</level_button>
				<level_button name="location4" model="map.level" shader="unlit" alpha_blend="true" hint="goals_location4" check1="level" check2="money" check3="people" check4="income" local="1 0 0 -0 1 0 0 0 1 580 450 0">
				</level_button>
				<level_button name="location5" model="map.level" shader="unlit" alpha_blend="true" hint="goals_location5" check1="level" check2="money" check3="people" check4="income" local="1 0 0 -0 1 0 0 0 1 790 340 0">
					<object name="route" local="1 0 0 0 1 0 0 0 1 0 0 1">
						<geometry name="available" model="map.route" shader="unlit" alpha_blend="true" color="0.6 1 1 1" local="0.461 -0.384 0 0.384 0.461 0 0 0 1 45 -37.5 0"/>
						<geometry name="complete" model="map.route" shader="unlit" alpha_blend="true" color="1 1 0.85 0.3" local="0.461 -0.384 0 0.384 0.461 0 0 0 1 45 -37.5 0"/>
					</object>
				</level_button>
				<level_button name="location6" model="map.level" shader="unlit" alpha_blend="true" hint="goals_location6" check1="level" check2="money" check3="people" check4="income" check5="building,hotel_button_0#2" local="1 0 0 -0 1 0 0 0 1 880 265 0">
				</level_button>
				<object name="route_1" local="1.218 0.7 0 -0.7 1.218 0 0 0 1 370 410 2">
					<geometry name="line" model="map.route" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
				</object>
				<object name="route_2" local="1.148 -0.798 0 0.798 1.148 0 0 0 1 690 390 2">
					<geometry name="line" model="map.route" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
				</object>
				<!-- Clear catchers over the locations: a click on one that cannot be played yet. -->
				<object name="shadow" local="1 0 0 0 1 0 0 0 1 0 0 -3">
					<geometry name="location1" model="map.level" shader="unlit" alpha_blend="true" color="0 1 1 1" local="1 0 0 -0 1 0 0 0 1 160 330 0"/>
					<geometry name="location2" model="map.level" shader="unlit" alpha_blend="true" color="0 1 1 1" local="1 0 0 -0 1 0 0 0 1 250 345 0"/>
					<geometry name="location3" model="map.level" shader="unlit" alpha_blend="true" color="0 1 1 1" local="1 0 0 -0 1 0 0 0 1 490 505 0"/>
					<geometry name="location4" model="map.level" shader="unlit" alpha_blend="true" color="0 1 1 1" local="1 0 0 -0 1 0 0 0 1 580 450 0"/>
					<geometry name="location5" model="map.level" shader="unlit" alpha_blend="true" color="0 1 1 1" local="1 0 0 -0 1 0 0 0 1 790 340 0"/>
					<geometry name="location6" model="map.level" shader="unlit" alpha_blend="true" color="0 1 1 1" local="1 0 0 -0 1 0 0 0 1 880 265 0"/>
				</object>
				<!-- Where objects that the scripts switch with apply_bonus and remove_bonus would
				     stand; the map holds none of its own. -->
				<object name="bonus" local="1 0 0 0 1 0 0 0 1 0 0 -4"/>
			</object>
		</object>
		<button name="buy_route_1" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 -0 1.2 0 0 0 1 370 445 -6">
			<geometry name="icon" model="panel.coin" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 0 0 -1"/>
		</button>
		<button name="buy_route_2" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 -0 1.2 0 0 0 1 690 425 -6">
			<geometry name="icon" model="panel.coin" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 0 0 -1"/>
		</button>
	</resource>

	<!-- The medals a location shows under it, one at a time. -->
	<resource name="cup" type="scene_resource">
		<geometry name="passed" model="map.cup_passed" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 -30 -1"/>
		<geometry name="bronze" model="map.cup_bronze" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 -30 -1"/>
		<geometry name="silver" model="map.cup_silver" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 -30 -1"/>
		<geometry name="gold" model="map.cup_gold" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 -30 -1"/>
	</resource>

	<!-- The ring round a location that waits to be played. -->
	<resource name="level_sfx" type="scene_resource">
		<geometry name="glow" model="map.glow" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
	</resource>

	<!-- The price of a sea route beside its button; "no_money" shows while the wealth falls short. -->
	<resource name="route_bubble" type="scene_resource">
		<object name="window" local="1 0 0 0 1 0 0 0 1 0 0 -20">
			<geometry name="back" model="map.bubble" shader="unlit" alpha_blend="true"/>
			<text name="title" model="menu.label" font_id="0" alignment="cc" text_id="map_route_price" color="1 0.22 0.17 0.13" local="0.9 0 0 0 0.9 0 0 0 1 0 30 -1"/>
			<geometry name="coin" model="panel.coin" shader="unlit" alpha_blend="true" local="0.8 0 0 0 0.8 0 0 0 1 -50 -10 -1"/>
			<text name="money" model="menu.label" font_id="0" alignment="cc" text="" color="1 0.22 0.17 0.13" local="0.9 0 0 0 0.9 0 0 0 1 10 -10 -1"/>
			<geometry name="no_money" model="map.cup_bronze" shader="unlit" alpha_blend="true" color="1 1 0.2 0.2" local="0.8 0 0 0 0.8 0 0 0 1 65 -10 -1"/>
		</object>
	</resource>

	<!-- One row of a location's goals popup: the back and the check shown once the condition is
	     met, and one picture per kind of condition, the popup showing the row's own. "level"
	     and "building" show their child named after the location to finish first or the
	     building type the lab must open. -->
	<resource name="goals_slot" type="scene_resource">
		<geometry name="complete_back" model="menu.row" shader="unlit" alpha_blend="true" color="0.5 0.55 0.9 0.5" local="0.47 0 0 0 0.7 0 0 0 1 0 0 0.5"/>
		<geometry name="check" model="lab.done" shader="unlit" alpha_blend="true" local="0.34 0 0 0 0.34 0 0 0 1 76 0 -1"/>
		<object name="criteria">
			<object name="level">
				<object name="location1">
					<geometry name="icon" model="map.level" shader="unlit" alpha_blend="true" local="0.42 0 0 0 0.42 0 0 0 1 -70 0 0"/>
					<text name="name" model="menu.label" font_id="0" alignment="cc" text_id="map_location1" color="1 0.22 0.17 0.13" local="0.9 0 0 0 0.9 0 0 0 1 4 0 0"/>
				</object>
				<object name="location2">
					<geometry name="icon" model="map.level" shader="unlit" alpha_blend="true" local="0.42 0 0 0 0.42 0 0 0 1 -70 0 0"/>
					<text name="name" model="menu.label" font_id="0" alignment="cc" text_id="map_location2" color="1 0.22 0.17 0.13" local="0.9 0 0 0 0.9 0 0 0 1 4 0 0"/>
				</object>
				<object name="location3">
					<geometry name="icon" model="map.level" shader="unlit" alpha_blend="true" local="0.42 0 0 0 0.42 0 0 0 1 -70 0 0"/>
					<text name="name" model="menu.label" font_id="0" alignment="cc" text_id="map_location3" color="1 0.22 0.17 0.13" local="0.9 0 0 0 0.9 0 0 0 1 4 0 0"/>
				</object>
				<object name="location4">
					<geometry name="icon" model="map.level" shader="unlit" alpha_blend="true" local="0.42 0 0 0 0.42 0 0 0 1 -70 0 0"/>
					<text name="name" model="menu.label" font_id="0" alignment="cc" text_id="map_location4" color="1 0.22 0.17 0.13" local="0.9 0 0 0 0.9 0 0 0 1 4 0 0"/>
				</object>
				<object name="location5">
					<geometry name="icon" model="map.level" shader="unlit" alpha_blend="true" local="0.42 0 0 0 0.42 0 0 0 1 -70 0 0"/>
					<text name="name" model="menu.label" font_id="0" alignment="cc" text_id="map_location5" color="1 0.22 0.17 0.13" local="0.9 0 0 0 0.9 0 0 0 1 4 0 0"/>
				</object>
				<object name="location6">
					<geometry name="icon" model="map.level" shader="unlit" alpha_blend="true" local="0.42 0 0 0 0.42 0 0 0 1 -70 0 0"/>
					<text name="name" model="menu.label" font_id="0" alignment="cc" text_id="map_location6" color="1 0.22 0.17 0.13" local="0.9 0 0 0 0.9 0 0 0 1 4 0 0"/>
				</object>
			</object>
			<geometry name="money" model="panel.coin" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 -70 0 0">
				<text name="text" model="menu.label" font_id="0" alignment="cc" text="" color="1 0.22 0.17 0.13" local="1.8 0 0 0 1.8 0 0 0 1 148 0 0"/>
			</geometry>
			<geometry name="people" model="lab.people" shader="unlit" alpha_blend="true" local="0.4 0 0 0 0.4 0 0 0 1 -70 0 0">
				<text name="text" model="menu.label" font_id="0" alignment="cc" text="" color="1 0.22 0.17 0.13" local="2.25 0 0 0 2.25 0 0 0 1 185 0 0"/>
			</geometry>
			<geometry name="income" model="lab.income" shader="unlit" alpha_blend="true" local="0.4 0 0 0 0.4 0 0 0 1 -70 0 0">
				<text name="text" model="menu.label" font_id="0" alignment="cc" text="" color="1 0.22 0.17 0.13" local="2.25 0 0 0 2.25 0 0 0 1 185 0 0"/>
			</geometry>
			<object name="building">
				<object name="hotel_button_0#2">
					<geometry name="icon" model="lab.hotel" shader="unlit" alpha_blend="true" local="0.4 0 0 0 0.4 0 0 0 1 -70 0 0"/>
					<text name="name" model="menu.label" font_id="0" alignment="cc" text_id="map_goal_second_floor" color="1 0.22 0.17 0.13" local="0.9 0 0 0 0.9 0 0 0 1 4 0 0"/>
				</object>
			</object>
		</object>
	</resource>

	<!-- What a location asks before it can be played: one row per "check" of the location,
	     placed where it covers no other location and stays on screen, below the panel. -->
	<!-- Turtle Beach: to its right. -->
	<resource name="goals_location2" type="scene_resource">
		<object name="root" local="1 0 0 0 1 0 0 0 1 140 0 -20">
			<geometry name="back" model="map.bubble" shader="unlit" alpha_blend="true" local="1 0 0 0 0.9 0 0 0 1 0 0 1"/>
			<text name="title" model="menu.label" font_id="0" alignment="cc" text_id="map_goals_title" color="1 0.22 0.17 0.13" local="0.9 0 0 0 0.9 0 0 0 1 0 32 0"/>
			<subscene name="slot_1" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
			<subscene name="slot_2" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 -28 0"/>
		</object>
	</resource>
	<!-- Coral Cove: to its left, clear of Sunset Island and of the panel along the top. -->
	<resource name="goals_location3" type="scene_resource">
		<object name="root" local="1 0 0 0 1 0 0 0 1 -136 0 -20">
			<geometry name="back" model="map.bubble" shader="unlit" alpha_blend="true" local="1 0 0 0 1.3667 0 0 0 1 0 0 1"/>
			<text name="title" model="menu.label" font_id="0" alignment="cc" text_id="map_goals_title" color="1 0.22 0.17 0.13" local="0.9 0 0 0 0.9 0 0 0 1 0 60 0"/>
			<subscene name="slot_1" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 28 0"/>
			<subscene name="slot_2" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
			<subscene name="slot_3" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 -28 0"/>
			<subscene name="slot_4" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 -56 0"/>
		</object>
	</resource>
	<!-- Sunset Island: below it, clear of Coral Cove. -->
	<resource name="goals_location4" type="scene_resource">
		<object name="root" local="1 0 0 0 1 0 0 0 1 0 -118 -20">
			<geometry name="back" model="map.bubble" shader="unlit" alpha_blend="true" local="1 0 0 0 1.3667 0 0 0 1 0 0 1"/>
			<text name="title" model="menu.label" font_id="0" alignment="cc" text_id="map_goals_title" color="1 0.22 0.17 0.13" local="0.9 0 0 0 0.9 0 0 0 1 0 60 0"/>
			<subscene name="slot_1" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 28 0"/>
			<subscene name="slot_2" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
			<subscene name="slot_3" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 -28 0"/>
			<subscene name="slot_4" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 -56 0"/>
		</object>
	</resource>
	<!-- Lagoon Point: above it, clear of Lighthouse Rock. -->
	<resource name="goals_location5" type="scene_resource">
		<object name="root" local="1 0 0 0 1 0 0 0 1 0 118 -20">
			<geometry name="back" model="map.bubble" shader="unlit" alpha_blend="true" local="1 0 0 0 1.3667 0 0 0 1 0 0 1"/>
			<text name="title" model="menu.label" font_id="0" alignment="cc" text_id="map_goals_title" color="1 0.22 0.17 0.13" local="0.9 0 0 0 0.9 0 0 0 1 0 60 0"/>
			<subscene name="slot_1" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 28 0"/>
			<subscene name="slot_2" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
			<subscene name="slot_3" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 -28 0"/>
			<subscene name="slot_4" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 -56 0"/>
		</object>
	</resource>
	<!-- Lighthouse Rock: below it, clear of Lagoon Point. -->
	<resource name="goals_location6" type="scene_resource">
		<object name="root" local="1 0 0 0 1 0 0 0 1 0 -132 -20">
			<geometry name="back" model="map.bubble" shader="unlit" alpha_blend="true" local="1 0 0 0 1.6 0 0 0 1 0 0 1"/>
			<text name="title" model="menu.label" font_id="0" alignment="cc" text_id="map_goals_title" color="1 0.22 0.17 0.13" local="0.9 0 0 0 0.9 0 0 0 1 0 74 0"/>
			<subscene name="slot_1" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 42 0"/>
			<subscene name="slot_2" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 14 0"/>
			<subscene name="slot_3" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 -14 0"/>
			<subscene name="slot_4" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 -42 0"/>
			<subscene name="slot_5" scene="goals_slot" local="1 0 0 0 1 0 0 0 1 0 -70 0"/>
		</object>
	</resource>
</resources>
