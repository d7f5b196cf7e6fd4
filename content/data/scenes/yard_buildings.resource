<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The buildings of the yard, seen from above: x to the right, y up, heights toward -z,
	     one cell 40 x 40 units. Each record is centred on its footprint; its own model is the
	     paved slab that gives the building its box and its hover shape.
	     The stretches of the motion track yard_buildings.pose, by frames: 0-10 rest, 20-30
	     appear, 40-60 grow from three quarters, 70-80 vanish, 90-110 float up and fade,
	     120-130 pulse, 140-150 fall in (from the rest pose, so that a fall stopped at its
	     start leaves the building in place), 160-170 grow in to three quarters, 180-190 step,
	     200-220 bob, 230-240 climb. A price ("cost") stands on a green tag of its own, so that
	     its white figures read over roofs, pools and lawns alike. -->
	<resource name="buildings" type="scene_resource">
		<!-- The headquarters: 2 x 2. -->
		<geometry name="hq" model="yard_buildings.base_2x2" shader="unlit">
			<!-- Keeps working while the building stands. -->
			<object name="idle" motion="yard_buildings.pose">
				<add_motion name="working" first="0" last="10" length="1" loop="true"/>
			</object>
			<object name="pb" local="1 0 0 0 1 0 0 0 1 0 50 -40"/>
			<geometry name="builds" model="yard_buildings.site_2x2" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="build_prepare" first="160" last="170" length="0.5"/>
				<add_motion name="build_process" first="40" last="60" length="5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
			</geometry>
			<geometry name="parent" model="yard_buildings.hq" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="done" first="20" last="30" length="0.6"/>
				<add_motion name="buy" first="120" last="130" length="0.5"/>
				<add_motion name="sale_sfx" first="120" last="130" length="0.5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
				<geometry name="sales" model="yard_buildings.sale_sign" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 0 -4">
					<anim_button name="buy" model="yard_buildings.buy_button" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 8 -1"/>
				</geometry>
				<geometry name="glow" model="yard_buildings.glow_2x2" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</geometry>
			<geometry name="light" model="yard_buildings.light_2x2" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -3"/>
			<geometry name="info" model="yard_buildings.info_badge" shader="unlit" local="1 0 0 0 1 0 0 0 1 30 30 -6"/>
			<text name="cost" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 8 -30 -8"><geometry name="tag" model="yard_buildings.ok_button" shader="unlit" local="1.25 0 0 0 1.1 0 0 0 1 0 0 1"/></text>
			<geometry name="not_owned" model="yard_buildings.not_owned" shader="unlit" local="1 0 0 0 1 0 0 0 1 -30 -30 -6"/>
			<geometry name="lux" model="yard_buildings.lux" shader="unlit" local="1 0 0 0 1 0 0 0 1 -30 30 -6"/>
		</geometry>

		<!-- A hotel with its pool: 2 x 2, upgradable to level 3. -->
		<geometry name="hotel_button_0" model="yard_buildings.base_2x2" shader="unlit">
			<!-- Keeps working while the building stands. -->
			<object name="idle" motion="yard_buildings.pose">
				<add_motion name="working" first="0" last="10" length="1" loop="true"/>
			</object>
			<object name="pb" local="1 0 0 0 1 0 0 0 1 0 50 -40"/>
			<geometry name="builds" model="yard_buildings.site_2x2" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="build_prepare" first="160" last="170" length="0.5"/>
				<add_motion name="build_process" first="40" last="60" length="5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
			</geometry>
			<geometry name="parent" model="yard_buildings.hotel" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="show" first="0" last="10" length="0.1"/>
				<add_motion name="done" first="20" last="30" length="0.6"/>
				<add_motion name="upgrade_prepare" first="120" last="130" length="0.5"/>
				<add_motion name="repair_end" first="120" last="130" length="0.5"/>
				<add_motion name="buy" first="120" last="130" length="0.5"/>
				<add_motion name="sale_sfx" first="120" last="130" length="0.5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
				<geometry name="sales" model="yard_buildings.sale_sign" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 0 -4">
					<anim_button name="buy" model="yard_buildings.buy_button" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 8 -1"/>
				</geometry>
				<geometry name="glow" model="yard_buildings.glow_2x2" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="area" model="yard_buildings.area_5x5" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="repair" model="yard_buildings.repair_icon" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 0 16 -5"/>
			</geometry>
			<geometry name="light" model="yard_buildings.light_2x2" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -3"/>
			<geometry name="info" model="yard_buildings.info_badge" shader="unlit" local="1 0 0 0 1 0 0 0 1 30 30 -6">
				<geometry name="level_1" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -30 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_2" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -20 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_3" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -10 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
			</geometry>
			<text name="cost" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 8 -30 -8"><geometry name="tag" model="yard_buildings.ok_button" shader="unlit" local="1.25 0 0 0 1.1 0 0 0 1 0 0 1"/></text>
			<!-- Shown while the hotel has rooms to let: one little guest per free place, in a row
			     over the roof beside the vacancy sign. Its frame gives the row its width (48). -->
			<touristmetr name="no_tourist" model="yard_buildings.caption_small" tourists="0" local="0.6 0 0 0 0.6 0 0 0 1 6 22 -8">
				<geometry name="sign" model="yard_buildings.vacancy" shader="unlit" local="1.6 0 0 0 1.6 0 0 0 1 -56 0 1"/>
			</touristmetr>
			<!-- What the cells under it add: shown once it stands on such a cell. -->
			<geometry name="beach" model="yard_buildings.decor_beach" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 24 -22 -2"/>
			<geometry name="garden" model="yard_buildings.decor_garden" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 -26 -3 -2"/>
			<geometry name="income" model="yard_buildings.income_coin" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 30 -30 -6">
				<add_motion name="income" first="120" last="130" length="0.5"/>
			</geometry>
			<geometry name="not_owned" model="yard_buildings.not_owned" shader="unlit" local="1 0 0 0 1 0 0 0 1 -30 -30 -6"/>
			<geometry name="lux" model="yard_buildings.lux" shader="unlit" local="1 0 0 0 1 0 0 0 1 -30 30 -6"/>
		</geometry>

		<!-- A flower garden that draws people: 1 x 1. -->
		<geometry name="raiting_button_0" model="yard_buildings.base_1x1" shader="unlit">
			<!-- Keeps working while the building stands. -->
			<object name="idle" motion="yard_buildings.pose">
				<add_motion name="working" first="0" last="10" length="1" loop="true"/>
			</object>
			<object name="pb" local="1 0 0 0 1 0 0 0 1 0 30 -40"/>
			<geometry name="builds" model="yard_buildings.site_1x1" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="build_prepare" first="160" last="170" length="0.5"/>
				<add_motion name="build_process" first="40" last="60" length="5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
			</geometry>
			<geometry name="parent" model="yard_buildings.flower_garden" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="show" first="0" last="10" length="0.1"/>
				<add_motion name="done" first="20" last="30" length="0.6"/>
				<add_motion name="upgrade_prepare" first="120" last="130" length="0.5"/>
				<add_motion name="buy" first="120" last="130" length="0.5"/>
				<add_motion name="sale_sfx" first="120" last="130" length="0.5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
				<geometry name="sales" model="yard_buildings.sale_sign" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 0 -4">
					<anim_button name="buy" model="yard_buildings.buy_button" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 8 -1"/>
				</geometry>
				<geometry name="glow" model="yard_buildings.glow_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="repair" model="yard_buildings.repair_icon" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -5"/>
			</geometry>
			<geometry name="light" model="yard_buildings.light_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -3"/>
			<geometry name="info" model="yard_buildings.info_badge" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 12 -6">
				<geometry name="level_1" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -24 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_2" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -16 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_3" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -8 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
			</geometry>
			<text name="cost" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 22 -12 -8"><geometry name="tag" model="yard_buildings.ok_button" shader="unlit" local="1.25 0 0 0 1.1 0 0 0 1 0 0 1"/></text>
			<geometry name="not_owned" model="yard_buildings.not_owned" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 -12 -6"/>
			<geometry name="lux" model="yard_buildings.lux" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 12 -6"/>
		</geometry>

		<!-- A snack kiosk that earns from the people around it: 1 x 1, its range growing
		     with each upgrade. -->
		<geometry name="income_button_0" model="yard_buildings.base_1x1" shader="unlit">
			<!-- Keeps working while the building stands. -->
			<object name="idle" motion="yard_buildings.pose">
				<add_motion name="working" first="0" last="10" length="1" loop="true"/>
			</object>
			<object name="pb" local="1 0 0 0 1 0 0 0 1 0 30 -40"/>
			<geometry name="builds" model="yard_buildings.site_1x1" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="build_prepare" first="160" last="170" length="0.5"/>
				<add_motion name="build_process" first="40" last="60" length="5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
			</geometry>
			<geometry name="parent" model="yard_buildings.kiosk" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="show" first="0" last="10" length="0.1"/>
				<add_motion name="done" first="20" last="30" length="0.6"/>
				<add_motion name="upgrade_prepare" first="120" last="130" length="0.5"/>
				<add_motion name="repair_end" first="120" last="130" length="0.5"/>
				<add_motion name="buy" first="120" last="130" length="0.5"/>
				<add_motion name="sale_sfx" first="120" last="130" length="0.5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
				<geometry name="sales" model="yard_buildings.sale_sign" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 0 -4">
					<anim_button name="buy" model="yard_buildings.buy_button" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 8 -1"/>
				</geometry>
				<geometry name="glow" model="yard_buildings.glow_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="repair" model="yard_buildings.repair_icon" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -5"/>
			</geometry>
			<object name="range_0" visible="false">
				<geometry name="area" model="yard_buildings.area_3x3" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</object>
			<object name="range_1" visible="false">
				<geometry name="area" model="yard_buildings.area_5x5" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</object>
			<object name="range_2" visible="false">
				<geometry name="area" model="yard_buildings.area_5x5" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</object>
			<object name="range_3" visible="false">
				<geometry name="area" model="yard_buildings.area_7x7" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</object>
			<!-- What the cell under it adds: shown once it stands on such a cell. -->
			<geometry name="beach" model="yard_buildings.decor_beach" shader="unlit" visible="false" local="0.6 0 0 0 0.6 0 0 0 1 12 -12 -2"/>
			<geometry name="garden" model="yard_buildings.decor_garden" shader="unlit" visible="false" local="0.6 0 0 0 0.6 0 0 0 1 -10 -14 -2"/>
			<geometry name="light" model="yard_buildings.light_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -3"/>
			<geometry name="info" model="yard_buildings.info_badge" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 12 -6">
				<geometry name="level_1" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -24 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_2" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -16 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_3" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -8 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
			</geometry>
			<text name="cost" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 22 -12 -8"><geometry name="tag" model="yard_buildings.ok_button" shader="unlit" local="1.25 0 0 0 1.1 0 0 0 1 0 0 1"/></text>
			<geometry name="income" model="yard_buildings.income_coin" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 12 -12 -6">
				<add_motion name="income" first="120" last="130" length="0.5"/>
			</geometry>
			<geometry name="not_owned" model="yard_buildings.not_owned" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 -12 -6"/>
			<geometry name="lux" model="yard_buildings.lux" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 12 -6"/>
		</geometry>

		<!-- A first-aid hut that looks after the cells around it: 1 x 1. -->
		<geometry name="help_button_0" model="yard_buildings.base_1x1" shader="unlit">
			<!-- Keeps working while the building stands. -->
			<object name="idle" motion="yard_buildings.pose">
				<add_motion name="working" first="0" last="10" length="1" loop="true"/>
			</object>
			<object name="pb" local="1 0 0 0 1 0 0 0 1 0 30 -40"/>
			<geometry name="builds" model="yard_buildings.site_1x1" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="build_prepare" first="160" last="170" length="0.5"/>
				<add_motion name="build_process" first="40" last="60" length="5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
			</geometry>
			<geometry name="parent" model="yard_buildings.first_aid" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="done" first="20" last="30" length="0.6"/>
				<add_motion name="buy" first="120" last="130" length="0.5"/>
				<add_motion name="sale_sfx" first="120" last="130" length="0.5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
				<geometry name="sales" model="yard_buildings.sale_sign" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 0 -4">
					<anim_button name="buy" model="yard_buildings.buy_button" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 8 -1"/>
				</geometry>
				<geometry name="glow" model="yard_buildings.glow_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</geometry>
			<object name="range" visible="false">
				<geometry name="area" model="yard_buildings.area_5x5" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</object>
			<geometry name="light" model="yard_buildings.light_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -3"/>
			<geometry name="info" model="yard_buildings.info_badge" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 12 -6"/>
			<text name="cost" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 22 -12 -8"><geometry name="tag" model="yard_buildings.ok_button" shader="unlit" local="1.25 0 0 0 1.1 0 0 0 1 0 0 1"/></text>
			<geometry name="not_owned" model="yard_buildings.not_owned" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 -12 -6"/>
			<geometry name="lux" model="yard_buildings.lux" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 12 -6"/>
		</geometry>

		<!-- A visitors' information booth: 1 x 1, its range shown when selected. -->
		<geometry name="help_button_1" model="yard_buildings.base_1x1" shader="unlit">
			<!-- Keeps working while the building stands. -->
			<object name="idle" motion="yard_buildings.pose">
				<add_motion name="working" first="0" last="10" length="1" loop="true"/>
			</object>
			<object name="pb" local="1 0 0 0 1 0 0 0 1 0 30 -40"/>
			<geometry name="builds" model="yard_buildings.site_1x1" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="build_prepare" first="160" last="170" length="0.5"/>
				<add_motion name="build_process" first="40" last="60" length="5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
			</geometry>
			<geometry name="parent" model="yard_buildings.info_booth" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="done" first="20" last="30" length="0.6"/>
				<add_motion name="buy" first="120" last="130" length="0.5"/>
				<add_motion name="sale_sfx" first="120" last="130" length="0.5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
				<geometry name="sales" model="yard_buildings.sale_sign" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 0 -4">
					<anim_button name="buy" model="yard_buildings.buy_button" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 8 -1"/>
				</geometry>
				<geometry name="glow" model="yard_buildings.glow_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</geometry>
			<object name="range" visible="false">
				<geometry name="area" model="yard_buildings.area_3x3" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</object>
			<geometry name="light" model="yard_buildings.light_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -3"/>
			<geometry name="info" model="yard_buildings.info_badge" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 12 -6"/>
			<text name="cost" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 22 -12 -8"><geometry name="tag" model="yard_buildings.ok_button" shader="unlit" local="1.25 0 0 0 1.1 0 0 0 1 0 0 1"/></text>
			<geometry name="not_owned" model="yard_buildings.not_owned" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 -12 -6"/>
			<geometry name="lux" model="yard_buildings.lux" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 12 -6"/>
		</geometry>

		<!-- A lifeguard tower on the shore: 1 x 2, its lower cell on the water. -->
		<geometry name="help_button_2" model="yard_buildings.base_1x2" shader="unlit">
			<!-- Keeps working while the building stands. -->
			<object name="idle" motion="yard_buildings.pose">
				<add_motion name="working" first="0" last="10" length="1" loop="true"/>
			</object>
			<object name="pb" local="1 0 0 0 1 0 0 0 1 0 50 -40"/>
			<geometry name="builds" model="yard_buildings.site_1x2" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="build_prepare" first="160" last="170" length="0.5"/>
				<add_motion name="build_process" first="40" last="60" length="5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
			</geometry>
			<geometry name="parent" model="yard_buildings.lifeguard" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="done" first="20" last="30" length="0.6"/>
				<add_motion name="buy" first="120" last="130" length="0.5"/>
				<add_motion name="sale_sfx" first="120" last="130" length="0.5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
				<geometry name="sales" model="yard_buildings.sale_sign" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 20 -4">
					<anim_button name="buy" model="yard_buildings.buy_button" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 8 -1"/>
				</geometry>
				<geometry name="glow" model="yard_buildings.glow_1x2" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</geometry>
			<object name="range" visible="false">
				<geometry name="area" model="yard_buildings.area_5x4" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</object>
			<geometry name="light" model="yard_buildings.light_1x2" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -3"/>
			<geometry name="info" model="yard_buildings.info_badge" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 32 -6"/>
			<text name="cost" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 22 -30 -8"><geometry name="tag" model="yard_buildings.ok_button" shader="unlit" local="1.25 0 0 0 1.1 0 0 0 1 0 0 1"/></text>
			<geometry name="not_owned" model="yard_buildings.not_owned" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 -32 -6"/>
			<geometry name="lux" model="yard_buildings.lux" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 32 -6"/>
		</geometry>

		<!-- The level script's ice-cream stand: 1 x 1, placed finished; its buttons and jobs come
		     from the script. -->
		<geometry name="kiosk" model="yard_buildings.base_1x1" shader="unlit">
			<!-- Keeps working while the building stands. -->
			<object name="idle" motion="yard_buildings.pose">
				<add_motion name="working" first="0" last="10" length="1" loop="true"/>
			</object>
			<object name="pb" local="1 0 0 0 1 0 0 0 1 0 30 -40"/>
			<geometry name="builds" model="yard_buildings.site_1x1" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="build_prepare" first="160" last="170" length="0.5"/>
				<add_motion name="build_process" first="40" last="60" length="1"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
			</geometry>
			<geometry name="parent" model="yard_buildings.cart" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="done" first="120" last="130" length="0.5"/>
				<add_motion name="buy" first="120" last="130" length="0.5"/>
				<add_motion name="sale_sfx" first="120" last="130" length="0.5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
				<geometry name="sales" model="yard_buildings.sale_sign" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 0 -4">
					<anim_button name="buy" model="yard_buildings.buy_button" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 8 -1"/>
				</geometry>
				<geometry name="glow" model="yard_buildings.glow_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</geometry>
			<geometry name="light" model="yard_buildings.light_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -3"/>
			<geometry name="info" model="yard_buildings.info_badge" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 12 -6"/>
			<text name="cost" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 22 -12 -8"><geometry name="tag" model="yard_buildings.ok_button" shader="unlit" local="1.25 0 0 0 1.1 0 0 0 1 0 0 1"/></text>
			<geometry name="not_owned" model="yard_buildings.not_owned" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 -12 -6"/>
			<geometry name="lux" model="yard_buildings.lux" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 12 -6"/>
		</geometry>

		<!-- A beach hotel on its sand terrace: 2 x 2, two storeys, more places. -->
		<geometry name="hotel_button_1" model="yard_buildings.base_2x2" shader="unlit">
			<!-- Keeps working while the building stands. -->
			<object name="idle" motion="yard_buildings.pose">
				<add_motion name="working" first="0" last="10" length="1" loop="true"/>
			</object>
			<object name="pb" local="1 0 0 0 1 0 0 0 1 0 50 -40"/>
			<geometry name="builds" model="yard_buildings.site_2x2" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="build_prepare" first="160" last="170" length="0.5"/>
				<add_motion name="build_process" first="40" last="60" length="5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
			</geometry>
			<geometry name="parent" model="yard_buildings.beach_hotel" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="show" first="0" last="10" length="0.1"/>
				<add_motion name="done" first="20" last="30" length="0.6"/>
				<add_motion name="upgrade_prepare" first="120" last="130" length="0.5"/>
				<add_motion name="repair_end" first="120" last="130" length="0.5"/>
				<add_motion name="buy" first="120" last="130" length="0.5"/>
				<add_motion name="sale_sfx" first="120" last="130" length="0.5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
				<geometry name="sales" model="yard_buildings.sale_sign" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 0 -4">
					<anim_button name="buy" model="yard_buildings.buy_button" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 8 -1"/>
				</geometry>
				<geometry name="glow" model="yard_buildings.glow_2x2" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="area" model="yard_buildings.area_5x5" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="repair" model="yard_buildings.repair_icon" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 0 16 -5"/>
			</geometry>
			<geometry name="light" model="yard_buildings.light_2x2" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -3"/>
			<geometry name="info" model="yard_buildings.info_badge" shader="unlit" local="1 0 0 0 1 0 0 0 1 30 30 -6">
				<geometry name="level_1" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -30 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_2" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -20 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_3" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -10 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
			</geometry>
			<text name="cost" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 8 -30 -8"><geometry name="tag" model="yard_buildings.ok_button" shader="unlit" local="1.25 0 0 0 1.1 0 0 0 1 0 0 1"/></text>
			<!-- Shown while the hotel has rooms to let: one little guest per free place, in a row
			     over the roof beside the vacancy sign. Its frame gives the row its width (48). -->
			<touristmetr name="no_tourist" model="yard_buildings.caption_small" tourists="0" local="0.6 0 0 0 0.6 0 0 0 1 6 22 -8">
				<geometry name="sign" model="yard_buildings.vacancy" shader="unlit" local="1.6 0 0 0 1.6 0 0 0 1 -56 0 1"/>
			</touristmetr>
			<!-- What the cells under it add: shown once it stands on such a cell. -->
			<geometry name="beach" model="yard_buildings.decor_beach" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 24 -22 -2"/>
			<geometry name="garden" model="yard_buildings.decor_garden" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 -26 -3 -2"/>
			<geometry name="income" model="yard_buildings.income_coin" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 30 -30 -6">
				<add_motion name="income" first="120" last="130" length="0.5"/>
			</geometry>
			<geometry name="not_owned" model="yard_buildings.not_owned" shader="unlit" local="1 0 0 0 1 0 0 0 1 -30 -30 -6"/>
			<geometry name="lux" model="yard_buildings.lux" shader="unlit" local="1 0 0 0 1 0 0 0 1 -30 30 -6"/>
		</geometry>

		<!-- A garden villa, two wings around a lawn and a pool: 2 x 2, more places still. -->
		<geometry name="hotel_button_2" model="yard_buildings.base_2x2" shader="unlit">
			<!-- Keeps working while the building stands. -->
			<object name="idle" motion="yard_buildings.pose">
				<add_motion name="working" first="0" last="10" length="1" loop="true"/>
			</object>
			<object name="pb" local="1 0 0 0 1 0 0 0 1 0 50 -40"/>
			<geometry name="builds" model="yard_buildings.site_2x2" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="build_prepare" first="160" last="170" length="0.5"/>
				<add_motion name="build_process" first="40" last="60" length="5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
			</geometry>
			<geometry name="parent" model="yard_buildings.garden_villa" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="show" first="0" last="10" length="0.1"/>
				<add_motion name="done" first="20" last="30" length="0.6"/>
				<add_motion name="upgrade_prepare" first="120" last="130" length="0.5"/>
				<add_motion name="repair_end" first="120" last="130" length="0.5"/>
				<add_motion name="buy" first="120" last="130" length="0.5"/>
				<add_motion name="sale_sfx" first="120" last="130" length="0.5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
				<geometry name="sales" model="yard_buildings.sale_sign" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 0 -4">
					<anim_button name="buy" model="yard_buildings.buy_button" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 8 -1"/>
				</geometry>
				<geometry name="glow" model="yard_buildings.glow_2x2" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="area" model="yard_buildings.area_5x5" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="repair" model="yard_buildings.repair_icon" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 0 16 -5"/>
			</geometry>
			<geometry name="light" model="yard_buildings.light_2x2" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -3"/>
			<geometry name="info" model="yard_buildings.info_badge" shader="unlit" local="1 0 0 0 1 0 0 0 1 30 30 -6">
				<geometry name="level_1" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -30 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_2" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -20 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_3" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -10 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
			</geometry>
			<text name="cost" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 8 -30 -8"><geometry name="tag" model="yard_buildings.ok_button" shader="unlit" local="1.25 0 0 0 1.1 0 0 0 1 0 0 1"/></text>
			<!-- Shown while the hotel has rooms to let: one little guest per free place, in a row
			     over the roof beside the vacancy sign. Its frame gives the row its width (48). -->
			<touristmetr name="no_tourist" model="yard_buildings.caption_small" tourists="0" local="0.6 0 0 0 0.6 0 0 0 1 6 22 -8">
				<geometry name="sign" model="yard_buildings.vacancy" shader="unlit" local="1.6 0 0 0 1.6 0 0 0 1 -56 0 1"/>
			</touristmetr>
			<!-- What the cells under it add: shown once it stands on such a cell. -->
			<geometry name="beach" model="yard_buildings.decor_beach" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 24 -22 -2"/>
			<geometry name="garden" model="yard_buildings.decor_garden" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 -26 -3 -2"/>
			<geometry name="income" model="yard_buildings.income_coin" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 30 -30 -6">
				<add_motion name="income" first="120" last="130" length="0.5"/>
			</geometry>
			<geometry name="not_owned" model="yard_buildings.not_owned" shader="unlit" local="1 0 0 0 1 0 0 0 1 -30 -30 -6"/>
			<geometry name="lux" model="yard_buildings.lux" shader="unlit" local="1 0 0 0 1 0 0 0 1 -30 30 -6"/>
		</geometry>

		<!-- The grand hotel, a tower on a wide base: 2 x 2, the most places. -->
		<geometry name="hotel_button_3" model="yard_buildings.base_2x2" shader="unlit">
			<!-- Keeps working while the building stands. -->
			<object name="idle" motion="yard_buildings.pose">
				<add_motion name="working" first="0" last="10" length="1" loop="true"/>
			</object>
			<object name="pb" local="1 0 0 0 1 0 0 0 1 0 50 -40"/>
			<geometry name="builds" model="yard_buildings.site_2x2" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="build_prepare" first="160" last="170" length="0.5"/>
				<add_motion name="build_process" first="40" last="60" length="5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
			</geometry>
			<geometry name="parent" model="yard_buildings.grand_hotel" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="show" first="0" last="10" length="0.1"/>
				<add_motion name="done" first="20" last="30" length="0.6"/>
				<add_motion name="upgrade_prepare" first="120" last="130" length="0.5"/>
				<add_motion name="repair_end" first="120" last="130" length="0.5"/>
				<add_motion name="buy" first="120" last="130" length="0.5"/>
				<add_motion name="sale_sfx" first="120" last="130" length="0.5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
				<geometry name="sales" model="yard_buildings.sale_sign" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 0 -4">
					<anim_button name="buy" model="yard_buildings.buy_button" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 8 -1"/>
				</geometry>
				<geometry name="glow" model="yard_buildings.glow_2x2" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="area" model="yard_buildings.area_5x5" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="repair" model="yard_buildings.repair_icon" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 0 16 -5"/>
			</geometry>
			<geometry name="light" model="yard_buildings.light_2x2" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -3"/>
			<geometry name="info" model="yard_buildings.info_badge" shader="unlit" local="1 0 0 0 1 0 0 0 1 30 30 -6">
				<geometry name="level_1" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -30 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_2" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -20 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_3" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -10 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
			</geometry>
			<text name="cost" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 8 -30 -8"><geometry name="tag" model="yard_buildings.ok_button" shader="unlit" local="1.25 0 0 0 1.1 0 0 0 1 0 0 1"/></text>
			<!-- Shown while the hotel has rooms to let: one little guest per free place, in a row
			     over the roof beside the vacancy sign. Its frame gives the row its width (48). -->
			<touristmetr name="no_tourist" model="yard_buildings.caption_small" tourists="0" local="0.6 0 0 0 0.6 0 0 0 1 6 22 -8">
				<geometry name="sign" model="yard_buildings.vacancy" shader="unlit" local="1.6 0 0 0 1.6 0 0 0 1 -56 0 1"/>
			</touristmetr>
			<!-- What the cells under it add: shown once it stands on such a cell. -->
			<geometry name="beach" model="yard_buildings.decor_beach" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 24 -22 -2"/>
			<geometry name="garden" model="yard_buildings.decor_garden" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 -26 -3 -2"/>
			<geometry name="income" model="yard_buildings.income_coin" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 30 -30 -6">
				<add_motion name="income" first="120" last="130" length="0.5"/>
			</geometry>
			<geometry name="not_owned" model="yard_buildings.not_owned" shader="unlit" local="1 0 0 0 1 0 0 0 1 -30 -30 -6"/>
			<geometry name="lux" model="yard_buildings.lux" shader="unlit" local="1 0 0 0 1 0 0 0 1 -30 30 -6"/>
		</geometry>

		<!-- A palm walk: 1 x 1, draws more people. -->
		<geometry name="raiting_button_1" model="yard_buildings.base_1x1" shader="unlit">
			<!-- Keeps working while the building stands. -->
			<object name="idle" motion="yard_buildings.pose">
				<add_motion name="working" first="0" last="10" length="1" loop="true"/>
			</object>
			<object name="pb" local="1 0 0 0 1 0 0 0 1 0 30 -40"/>
			<geometry name="builds" model="yard_buildings.site_1x1" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="build_prepare" first="160" last="170" length="0.5"/>
				<add_motion name="build_process" first="40" last="60" length="5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
			</geometry>
			<geometry name="parent" model="yard_buildings.palm_walk" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="show" first="0" last="10" length="0.1"/>
				<add_motion name="done" first="20" last="30" length="0.6"/>
				<add_motion name="upgrade_prepare" first="120" last="130" length="0.5"/>
				<add_motion name="buy" first="120" last="130" length="0.5"/>
				<add_motion name="sale_sfx" first="120" last="130" length="0.5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
				<geometry name="sales" model="yard_buildings.sale_sign" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 0 -4">
					<anim_button name="buy" model="yard_buildings.buy_button" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 8 -1"/>
				</geometry>
				<geometry name="glow" model="yard_buildings.glow_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="repair" model="yard_buildings.repair_icon" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -5"/>
			</geometry>
			<geometry name="light" model="yard_buildings.light_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -3"/>
			<geometry name="info" model="yard_buildings.info_badge" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 12 -6">
				<geometry name="level_1" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -24 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_2" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -16 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_3" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -8 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
			</geometry>
			<text name="cost" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 22 -12 -8"><geometry name="tag" model="yard_buildings.ok_button" shader="unlit" local="1.25 0 0 0 1.1 0 0 0 1 0 0 1"/></text>
			<geometry name="not_owned" model="yard_buildings.not_owned" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 -12 -6"/>
			<geometry name="lux" model="yard_buildings.lux" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 12 -6"/>
		</geometry>

		<!-- A music stage: 1 x 1, draws the most people. -->
		<geometry name="raiting_button_2" model="yard_buildings.base_1x1" shader="unlit">
			<!-- Keeps working while the building stands. -->
			<object name="idle" motion="yard_buildings.pose">
				<add_motion name="working" first="0" last="10" length="1" loop="true"/>
			</object>
			<object name="pb" local="1 0 0 0 1 0 0 0 1 0 30 -40"/>
			<geometry name="builds" model="yard_buildings.site_1x1" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="build_prepare" first="160" last="170" length="0.5"/>
				<add_motion name="build_process" first="40" last="60" length="5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
			</geometry>
			<geometry name="parent" model="yard_buildings.music_stage" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="show" first="0" last="10" length="0.1"/>
				<add_motion name="done" first="20" last="30" length="0.6"/>
				<add_motion name="upgrade_prepare" first="120" last="130" length="0.5"/>
				<add_motion name="buy" first="120" last="130" length="0.5"/>
				<add_motion name="sale_sfx" first="120" last="130" length="0.5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
				<geometry name="sales" model="yard_buildings.sale_sign" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 0 -4">
					<anim_button name="buy" model="yard_buildings.buy_button" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 8 -1"/>
				</geometry>
				<geometry name="glow" model="yard_buildings.glow_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="repair" model="yard_buildings.repair_icon" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -5"/>
			</geometry>
			<geometry name="light" model="yard_buildings.light_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -3"/>
			<geometry name="info" model="yard_buildings.info_badge" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 12 -6">
				<geometry name="level_1" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -24 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_2" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -16 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_3" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -8 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
			</geometry>
			<text name="cost" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 22 -12 -8"><geometry name="tag" model="yard_buildings.ok_button" shader="unlit" local="1.25 0 0 0 1.1 0 0 0 1 0 0 1"/></text>
			<geometry name="not_owned" model="yard_buildings.not_owned" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 -12 -6"/>
			<geometry name="lux" model="yard_buildings.lux" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 12 -6"/>
		</geometry>

		<!-- A souvenir shop: 1 x 1, its range growing with each upgrade. -->
		<geometry name="income_button_1" model="yard_buildings.base_1x1" shader="unlit">
			<!-- Keeps working while the building stands. -->
			<object name="idle" motion="yard_buildings.pose">
				<add_motion name="working" first="0" last="10" length="1" loop="true"/>
			</object>
			<object name="pb" local="1 0 0 0 1 0 0 0 1 0 30 -40"/>
			<geometry name="builds" model="yard_buildings.site_1x1" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="build_prepare" first="160" last="170" length="0.5"/>
				<add_motion name="build_process" first="40" last="60" length="5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
			</geometry>
			<geometry name="parent" model="yard_buildings.souvenir_shop" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="show" first="0" last="10" length="0.1"/>
				<add_motion name="done" first="20" last="30" length="0.6"/>
				<add_motion name="upgrade_prepare" first="120" last="130" length="0.5"/>
				<add_motion name="repair_end" first="120" last="130" length="0.5"/>
				<add_motion name="buy" first="120" last="130" length="0.5"/>
				<add_motion name="sale_sfx" first="120" last="130" length="0.5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
				<geometry name="sales" model="yard_buildings.sale_sign" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 0 -4">
					<anim_button name="buy" model="yard_buildings.buy_button" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 8 -1"/>
				</geometry>
				<geometry name="glow" model="yard_buildings.glow_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="repair" model="yard_buildings.repair_icon" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -5"/>
			</geometry>
			<object name="range_0" visible="false">
				<geometry name="area" model="yard_buildings.area_3x3" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</object>
			<object name="range_1" visible="false">
				<geometry name="area" model="yard_buildings.area_5x5" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</object>
			<object name="range_2" visible="false">
				<geometry name="area" model="yard_buildings.area_5x5" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</object>
			<object name="range_3" visible="false">
				<geometry name="area" model="yard_buildings.area_7x7" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</object>
			<!-- What the cell under it adds: shown once it stands on such a cell. -->
			<geometry name="beach" model="yard_buildings.decor_beach" shader="unlit" visible="false" local="0.6 0 0 0 0.6 0 0 0 1 12 -12 -2"/>
			<geometry name="garden" model="yard_buildings.decor_garden" shader="unlit" visible="false" local="0.6 0 0 0 0.6 0 0 0 1 -10 -14 -2"/>
			<geometry name="light" model="yard_buildings.light_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -3"/>
			<geometry name="info" model="yard_buildings.info_badge" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 12 -6">
				<geometry name="level_1" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -24 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_2" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -16 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_3" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -8 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
			</geometry>
			<text name="cost" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 22 -12 -8"><geometry name="tag" model="yard_buildings.ok_button" shader="unlit" local="1.25 0 0 0 1.1 0 0 0 1 0 0 1"/></text>
			<geometry name="income" model="yard_buildings.income_coin" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 12 -12 -6">
				<add_motion name="income" first="120" last="130" length="0.5"/>
			</geometry>
			<geometry name="not_owned" model="yard_buildings.not_owned" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 -12 -6"/>
			<geometry name="lux" model="yard_buildings.lux" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 12 -6"/>
		</geometry>

		<!-- A seaside cafe: 1 x 1, its range growing with each upgrade. -->
		<geometry name="income_button_2" model="yard_buildings.base_1x1" shader="unlit">
			<!-- Keeps working while the building stands. -->
			<object name="idle" motion="yard_buildings.pose">
				<add_motion name="working" first="0" last="10" length="1" loop="true"/>
			</object>
			<object name="pb" local="1 0 0 0 1 0 0 0 1 0 30 -40"/>
			<geometry name="builds" model="yard_buildings.site_1x1" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="build_prepare" first="160" last="170" length="0.5"/>
				<add_motion name="build_process" first="40" last="60" length="5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
			</geometry>
			<geometry name="parent" model="yard_buildings.seaside_cafe" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="show" first="0" last="10" length="0.1"/>
				<add_motion name="done" first="20" last="30" length="0.6"/>
				<add_motion name="upgrade_prepare" first="120" last="130" length="0.5"/>
				<add_motion name="repair_end" first="120" last="130" length="0.5"/>
				<add_motion name="buy" first="120" last="130" length="0.5"/>
				<add_motion name="sale_sfx" first="120" last="130" length="0.5"/>
				<add_motion name="demolish_process" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
				<geometry name="sales" model="yard_buildings.sale_sign" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 0 -4">
					<anim_button name="buy" model="yard_buildings.buy_button" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 8 -1"/>
				</geometry>
				<geometry name="glow" model="yard_buildings.glow_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="repair" model="yard_buildings.repair_icon" shader="unlit" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -5"/>
			</geometry>
			<object name="range_0" visible="false">
				<geometry name="area" model="yard_buildings.area_3x3" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</object>
			<object name="range_1" visible="false">
				<geometry name="area" model="yard_buildings.area_5x5" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</object>
			<object name="range_2" visible="false">
				<geometry name="area" model="yard_buildings.area_5x5" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</object>
			<object name="range_3" visible="false">
				<geometry name="area" model="yard_buildings.area_7x7" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</object>
			<!-- What the cell under it adds: shown once it stands on such a cell. -->
			<geometry name="beach" model="yard_buildings.decor_beach" shader="unlit" visible="false" local="0.6 0 0 0 0.6 0 0 0 1 12 -12 -2"/>
			<geometry name="garden" model="yard_buildings.decor_garden" shader="unlit" visible="false" local="0.6 0 0 0 0.6 0 0 0 1 -10 -14 -2"/>
			<geometry name="light" model="yard_buildings.light_1x1" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -3"/>
			<geometry name="info" model="yard_buildings.info_badge" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 12 -6">
				<geometry name="level_1" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -24 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_2" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -16 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
				<geometry name="level_3" model="yard_buildings.level_marker" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 -8 0 -1">
					<add_motion name="appear" first="120" last="130" length="0.5"/>
				</geometry>
			</geometry>
			<text name="cost" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 22 -12 -8"><geometry name="tag" model="yard_buildings.ok_button" shader="unlit" local="1.25 0 0 0 1.1 0 0 0 1 0 0 1"/></text>
			<geometry name="income" model="yard_buildings.income_coin" shader="unlit" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 12 -12 -6">
				<add_motion name="income" first="120" last="130" length="0.5"/>
			</geometry>
			<geometry name="not_owned" model="yard_buildings.not_owned" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 -12 -6"/>
			<geometry name="lux" model="yard_buildings.lux" shader="unlit" local="1 0 0 0 1 0 0 0 1 -12 12 -6"/>
		</geometry>

		<!-- A fenced plot for sale: 2 x 2. Once bought it pulses and leaves its cells free. -->
		<geometry name="ground_1" model="yard_buildings.base_2x2" shader="unlit">
			<!-- Keeps working while the building stands. -->
			<object name="idle" motion="yard_buildings.pose">
				<add_motion name="working" first="0" last="10" length="1" loop="true"/>
			</object>
			<object name="pb" local="1 0 0 0 1 0 0 0 1 0 50 -40"/>
			<geometry name="builds" model="yard_buildings.site_2x2" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="build_prepare" first="160" last="170" length="0.5"/>
				<add_motion name="build_process" first="40" last="60" length="2"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
			</geometry>
			<geometry name="parent" model="yard_buildings.plot" shader="unlit" alpha_blend="true" motion="yard_buildings.pose" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="done" first="20" last="30" length="0.6"/>
				<add_motion name="buy" first="70" last="80" length="0.8"/>
				<add_motion name="fall" first="140" last="150" length="0.6"/>
				<!-- The sparkle of a plot changing hands; the plot hides it as it is made. -->
				<geometry name="sfx" model="yard_buildings.lux" shader="unlit" alpha_blend="true" local="2 0 0 0 2 0 0 0 1 0 0 -6"/>
				<geometry name="sales" model="yard_buildings.sale_sign" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 0 -4">
					<anim_button name="buy" model="yard_buildings.buy_button" shader="unlit" local="1 0 0 0 1 0 0 0 1 12 8 -1"/>
				</geometry>
				<geometry name="glow" model="yard_buildings.glow_2x2" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			</geometry>
			<geometry name="light" model="yard_buildings.light_2x2" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -3"/>
			<text name="cost" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 8 -24 -8"><geometry name="tag" model="yard_buildings.ok_button" shader="unlit" local="1.25 0 0 0 1.1 0 0 0 1 0 0 1"/></text>
			<geometry name="not_owned" model="yard_buildings.not_owned" shader="unlit" local="1 0 0 0 1 0 0 0 1 -30 -30 -6"/>
		</geometry>
	</resource>

	<!-- Shown under a building's "pb" anchor while it sells: the amount floats up. -->
	<resource name="sale_sfx" type="scene_resource">
		<object name="income" motion="yard_buildings.pose" color="0 1 1 1">
			<add_motion name="sale_sfx" first="90" last="110" length="1.6"/>
			<geometry name="coin" model="yard_buildings.income_coin" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 -28 0 0"/>
			<text name="money" model="yard_buildings.caption_small" font_id="2" alignment="cc" text="+0" local="1 0 0 0 1 0 0 0 1 10 0 -1"/>
		</object>
	</resource>

	<!-- Shown under the "pb" anchor when the player buys the building: a star floats up. -->
	<resource name="buy_house_sfx" type="scene_resource">
		<object name="house_sfx" motion="yard_buildings.pose" color="0 1 1 1">
			<add_motion name="buy" first="90" last="110" length="1.2"/>
			<geometry name="star" model="yard_buildings.lux" shader="unlit" alpha_blend="true"/>
		</object>
	</resource>

	<!-- The wrench over a broken building: in, turning, out. -->
	<resource name="repair" type="scene_resource">
		<geometry name="repair" model="yard_buildings.repair_icon" shader="unlit" alpha_blend="true" motion="yard_buildings.pose">
			<add_motion name="appear" first="20" last="30" length="0.4"/>
			<add_motion name="working" first="120" last="130" length="1.0"/>
			<add_motion name="disappear" first="70" last="80" length="0.4"/>
		</geometry>
	</resource>

	<!-- Over a building that no road reaches. -->
	<resource name="no_road" type="scene_resource">
		<geometry name="sign" model="yard_buildings.no_road" shader="unlit"/>
	</resource>

	<!-- The offer popup of a building for sale: its price beside a coin. -->
	<resource name="sell_hint" type="scene_resource">
		<object name="hotel_button_popup">
			<geometry name="back" model="yard_buildings.caption" shader="unlit" alpha_blend="true" color="1 0.25 0.25 0.3"/>
			<geometry name="coin" model="yard_buildings.income_coin" shader="unlit" local="1 0 0 0 1 0 0 0 1 -44 0 -1"/>
			<text name="cost" model="yard_buildings.caption_small" font_id="0" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 8 0 -2"/>
		</object>
	</resource>
	<!-- The effects of a building's processes, made for a 2 x 2 building (80 x 80 units):
	     smoke while it is built, dust while it comes down, sparkles once it is finished. Each
	     is simulated and drawn in the space of the object it sits in, above the roofs. -->
	<resource name="building_effects" type="scene_resource">
		<object name="emitters" local="1 0 0 0 1 0 0 0 1 0 0 -9">
			<emitter name="smoke" emitter="smoke" sim_over_parent="1"/>
			<emitter name="dust" emitter="dust" sim_over_parent="1"/>
			<emitter name="sparkles" emitter="sparkles" sim_over_parent="1"/>
		</object>
	</resource>
</resources>
