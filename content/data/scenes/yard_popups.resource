<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The popups that buildings and scripts make, seen like the yard (x to the right, y up,
	     design pixels). A popup measures its first child, so each starts with its panel; their
	     texts are dark on the light panels. -->

	<!-- Over a broken building: the workers ("w") and the materials ("m") a repair takes. -->
	<resource name="repair_popup" type="scene_resource">
		<object name="hotel_button_popup">
			<geometry name="back" model="yard_buildings.panel" shader="unlit" local="0.75 0 0 0 0.5 0 0 0 1 0 0 0"/>
			<geometry name="icon" model="yard_buildings.repair_icon" shader="unlit" local="1 0 0 0 1 0 0 0 1 -44 0 -1"/>
			<text color="1 0.22 0.17 0.13" name="label_w" model="yard_buildings.caption_small" font_id="0" alignment="lc" text_id="popup_workers" local="1 0 0 0 1 0 0 0 1 12 10 -1"/>
			<text color="1 0.22 0.17 0.13" name="w" model="yard_buildings.caption_small" font_id="29" alignment="rc" text="1" local="1 0 0 0 1 0 0 0 1 12 10 -2"/>
			<text color="1 0.22 0.17 0.13" name="label_m" model="yard_buildings.caption_small" font_id="0" alignment="lc" text_id="popup_materials" local="1 0 0 0 1 0 0 0 1 12 -10 -1"/>
			<text color="1 0.22 0.17 0.13" name="m" model="yard_buildings.caption_small" font_id="29" alignment="rc" text="2" local="1 0 0 0 1 0 0 0 1 12 -10 -2"/>
		</object>
	</resource>

	<!-- A hotel's hover popup: its name, one star per upgrade level, what it earns now (or
	     nothing now out of what it would earn full) and its guests out of its rooms. -->
	<resource name="hotel_popup" type="scene_resource">
		<geometry name="back" model="yard_buildings.panel" shader="unlit">
			<text color="1 0.22 0.17 0.13" name="name" model="yard_buildings.caption_wide" font_id="1" alignment="cc" text_id="hotel_button_0" local="0.55 0 0 0 0.55 0 0 0 1 0 26 -1"/>
			<geometry name="upgrade_3" model="yard_buildings.level_marker" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 -12 6 -1"/>
			<geometry name="upgrade_2" model="yard_buildings.level_marker" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 0 6 -1"/>
			<geometry name="upgrade_1" model="yard_buildings.level_marker" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 12 6 -1"/>
			<geometry name="coin" model="yard_buildings.income_coin" shader="unlit" local="1 0 0 0 1 0 0 0 1 -60 -10 -1"/>
			<text color="1 0.22 0.17 0.13" name="cur_income" model="yard_buildings.caption_small" font_id="0" alignment="lc" text="0" local="1 0 0 0 1 0 0 0 1 -6 -10 -1"/>
			<!-- The guest stands on its suitcase, 22 high below and above its origin: inside the panel's border. -->
			<geometry name="guest" model="yard_people.suitcase" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 -60 -27 -1"/>
			<text color="1 0.22 0.17 0.13" name="tourist" model="yard_buildings.caption_small" font_id="0" alignment="lc" text="0 / 0" local="1 0 0 0 1 0 0 0 1 -6 -31 -1"/>
		</geometry>
	</resource>

	<!-- An income building's hover popup: its name, what it earns ("m") and its level stars. -->
	<resource name="income_popup" type="scene_resource">
		<geometry name="back" model="yard_buildings.panel" shader="unlit" local="1 0 0 0 0.8 0 0 0 1 0 0 0">
			<text color="1 0.22 0.17 0.13" name="name" model="yard_buildings.caption_wide" font_id="1" alignment="cc" text_id="income_button_0" local="0.55 0 0 0 0.6875 0 0 0 1 0 22 -1"/>
			<geometry name="upgrade_3" model="yard_buildings.level_marker" shader="unlit" visible="false" local="1 0 0 0 1.25 0 0 0 1 -12 2 -1"/>
			<geometry name="upgrade_2" model="yard_buildings.level_marker" shader="unlit" visible="false" local="1 0 0 0 1.25 0 0 0 1 0 2 -1"/>
			<geometry name="upgrade_1" model="yard_buildings.level_marker" shader="unlit" visible="false" local="1 0 0 0 1.25 0 0 0 1 12 2 -1"/>
			<geometry name="coin" model="yard_buildings.income_coin" shader="unlit" local="1 0 0 0 1.25 0 0 0 1 -60 -20 -1"/>
			<text color="1 0.22 0.17 0.13" name="m" model="yard_buildings.caption_small" font_id="0" alignment="lc" text="0" local="1 0 0 0 1.25 0 0 0 1 -6 -20 -1"/>
		</geometry>
	</resource>

	<!-- The hint of the ice-cream stand's button: what a batch costs, a warning sign while the
	     materials run short (the script shows and hides it and writes the cost). -->
	<resource name="kiosk_hint" type="scene_resource">
		<geometry name="back" model="yard_buildings.panel" shader="unlit" local="1 0 0 0 0.6 0 0 0 1 0 0 0"/>
		<text color="1 0.22 0.17 0.13" name="title" model="yard_buildings.caption_wide" font_id="1" alignment="cc" text_id="kiosk_run" local="0.55 0 0 0 0.55 0 0 0 1 0 12 -1"/>
		<text color="1 0.22 0.17 0.13" name="label_m" model="yard_buildings.caption_small" font_id="0" alignment="lc" text_id="popup_materials" local="1 0 0 0 1 0 0 0 1 -20 -12 -1"/>
		<text color="1 0.22 0.17 0.13" name="cost" model="yard_buildings.caption_small" font_id="29" alignment="rc" text="2" local="1 0 0 0 1 0 0 0 1 -20 -12 -2"/>
		<geometry name="no_material" model="yard_buildings.no_road" shader="unlit" visible="false" local="0.8 0 0 0 0.8 0 0 0 1 -64 -12 -3"/>
	</resource>

	<!-- The guide's speech bubble: the message and one button that closes it. It stands right
	     of the middle column where the level's windows keep their buttons, above the flag,
	     in front of the level and its counters but behind the goals, pause and options
	     windows, which cover it while they show. -->
	<resource name="guide_bubble" type="scene_resource">
		<geometry name="back" model="yard_buildings.bubble" shader="unlit" local="1 0 0 0 1 0 0 0 1 782 400 -550">
			<text color="1 0.22 0.17 0.13" name="message" model="yard_buildings.caption_wide" font_id="0" alignment="cc" text="" local="1 0 0 0 1 0 0 0 1 0 10 -1"/>
			<anim_button name="b_1" model="yard_buildings.ok_button" shader="unlit" local="1 0 0 0 1 0 0 0 1 110 -40 -1">
				<text name="label" model="yard_buildings.caption_small" font_id="0" alignment="cc" text_id="guide_ok" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</anim_button>
		</geometry>
	</resource>
</resources>
