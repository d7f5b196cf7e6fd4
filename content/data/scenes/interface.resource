<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The in-level screen, in design pixels (1024 x 768, y up, 0 0 at the bottom left) as the
	     default camera shows it. The field takes 183..842 x 140..628: the build pages stand
	     below it (the shop's page, no tab, in the same place), their six tabs in a column
	     left of it under the goal places. Above it the medal line with its clocks, the
	     money, the income and its 30 s cycle, all below the global panel's strip. Every tab plays "button_click". -->
	<resource name="interface" type="scene_resource">
		<object name="line" local="1 0 0 0 1 0 0 0 1 150 640 -400">
			<geometry name="gold" model="panel.star" shader="unlit" alpha_blend="true" color="1 1 0.84 0.2" local="1 0 0 0 1 0 0 0 1 -110 0 -1"/>
			<geometry name="silver" model="panel.star" shader="unlit" alpha_blend="true" color="1 0.8 0.8 0.85" local="1 0 0 0 1 0 0 0 1 -110 0 -1"/>
			<geometry name="bronze" model="panel.star" shader="unlit" alpha_blend="true" color="1 0.8 0.5 0.25" local="1 0 0 0 1 0 0 0 1 -110 0 -1"/>
			<text name="cur_time" model="menu.label" font_id="29" alignment="cc" text="00:00" local="1 0 0 0 1 0 0 0 1 -40 0 -1"/>
			<text name="slash" model="menu.label" font_id="29" alignment="cc" text="/" local="1 0 0 0 1 0 0 0 1 10 0 -1"/>
			<text name="goal_time" model="menu.label" font_id="29" alignment="cc" text="00:00" local="1 0 0 0 1 0 0 0 1 60 0 -1"/>
			<text name="plus" model="menu.label" font_id="39" alignment="cc" text="+" visible="false" local="1.6 0 0 0 1.6 0 0 0 1 763 0 -1"/>
			<!-- Clear until the HUD fades it in while the resort loses income: right of the
			     income figure it warns about, large enough to be read. -->
			<text name="minus" model="menu.label" font_id="40" alignment="cc" text="-" color="0 1 1 1" motion="ui.fade" local="1.6 0 0 0 1.6 0 0 0 1 763 0 -1">
				<add_motion name="minus_show" first="0" last="15" length="0.3"/>
				<add_motion name="minus_hide" first="60" last="75" length="0.4"/>
			</text>
		</object>
		<geometry name="line_bound" model="panel.strip" shader="unlit" alpha_blend="true" visible="false" collision="panel.strip" local="0.3 0 0 0 0.5 0 0 0 1 150 640 -400"/>
		<geometry name="money_icon" model="panel.coin" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 700 640 -400">
			<text name="money" model="menu.label" font_id="29" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 60 0 -1"/>
		</geometry>
		<object name="income_progress" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 820 640 -400">
			<add_motion name="income" first="15" last="60" length="30"/>
			<geometry name="ring" model="panel.clock" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
		</object>
		<text name="income" model="menu.label" font_id="29" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 880 640 -401"/>
		<text name="small_money" model="menu.label" font_id="39" alignment="cc" text="" motion="ui.fade" visible="false" local="1 0 0 0 1 0 0 0 1 780 600 -403">
			<add_motion name="appear" first="0" last="15" length="0.3"/>
			<add_motion name="working" first="15" last="60" length="0.9"/>
			<add_motion name="disappear" first="60" last="75" length="0.4"/>
		</text>
		<!-- The three goal places, 45 apart for panels 43 high, and the button that opens the
		     goals window below them, clear of the medal line above and the tabs below. -->
		<object name="goal_1" local="1 0 0 0 1 0 0 0 1 108 594 -400"/>
		<object name="goal_2" local="1 0 0 0 1 0 0 0 1 108 549 -400"/>
		<object name="goal_3" local="1 0 0 0 1 0 0 0 1 108 504 -400"/>
		<button name="goals" model="menu.button" shader="unlit" alpha_blend="true" local="0.4 0 0 0 0.6 0 0 0 1 100 450 -402">
			<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="hud_goals" local="2.5 0 0 0 1.6667 0 0 0 1 0 0 -1"/>
		</button>
		<!-- The remove tool and the in-game options. -->
		<button name="remove" model="menu.button" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.8 0 0 0 1 880 30 -402">
			<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="hud_remove" local="1.6 0 0 0 1.25 0 0 0 1 0 0 -1"/>
		</button>
		<button name="menu" model="menu.button" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.8 0 0 0 1 970 640 -402">
			<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="panel_menu" local="1.8 0 0 0 1.125 0 0 0 1 0 0 -1"/>
		</button>
		<!-- The tabs: a face for each, with its counter. -->
		<button name="button_0" model="menu.button" shader="unlit" alpha_blend="true" click_snd="button_click" local="0.6 0 0 0 0.8 0 0 0 1 105 410 -402">
			<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="tab_hotels" local="1.6 0 0 0 1.25 0 0 0 1 0 0 -1"/>
		</button>
		<geometry name="back_0" model="panel.slot" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 22 410 -401">
			<object name="tourist" local="2 0 0 0 2 0 0 0 1 0 0 -1"><text name="tourist" model="menu.label" font_id="29" alignment="cc" text="0"/></object>
		</geometry>
		<button name="button_1" model="menu.button" shader="unlit" alpha_blend="true" click_snd="button_click" local="0.6 0 0 0 0.8 0 0 0 1 105 362 -402">
			<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="tab_rating" local="1.6 0 0 0 1.25 0 0 0 1 0 0 -1"/>
		</button>
		<geometry name="back_1" model="panel.slot" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 22 362 -401">
			<object name="bag_icon" local="2 0 0 0 2 0 0 0 1 0 0 -1"><text name="bag" model="menu.label" font_id="29" alignment="cc" text="0"/></object><object name="bag_animated" motion="ui.fade" local="2 0 0 0 2 0 0 0 1 0 0 -1"><add_motion name="tourist_in" first="0" last="15" length="0.3"/></object>
		</geometry>
		<button name="button_2" model="menu.button" shader="unlit" alpha_blend="true" click_snd="button_click" local="0.6 0 0 0 0.8 0 0 0 1 105 314 -402">
			<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="tab_income" local="1.6 0 0 0 1.25 0 0 0 1 0 0 -1"/>
		</button>
		<geometry name="back_2" model="panel.slot" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 22 314 -401">
		</geometry>
		<button name="button_3" model="menu.button" shader="unlit" alpha_blend="true" click_snd="button_click" local="0.6 0 0 0 0.8 0 0 0 1 105 266 -402">
			<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="tab_support" local="1.6 0 0 0 1.25 0 0 0 1 0 0 -1"/>
		</button>
		<geometry name="back_3" model="panel.slot" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 22 266 -401">
		</geometry>
		<button name="button_4" model="menu.button" shader="unlit" alpha_blend="true" click_snd="button_click" local="0.6 0 0 0 0.8 0 0 0 1 105 218 -402">
			<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="tab_materials" local="1.6 0 0 0 1.25 0 0 0 1 0 0 -1"/>
		</button>
		<geometry name="back_4" model="panel.slot" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 22 218 -401">
			<object name="material_icon" local="2 0 0 0 2 0 0 0 1 0 0 -1"><text name="material" model="menu.label" font_id="29" alignment="cc" text="0"/></object><text name="no_material" model="menu.label" font_id="31" alignment="cc" text="!" local="2 0 0 0 2 0 0 0 1 40 0 -1"/><geometry name="clock" model="panel.clock" shader="unlit" alpha_blend="true" motion="ui.fade" visible="false" local="1 0 0 0 1 0 0 0 1 308 0 -1"><add_motion name="build" first="0" last="60" length="1"/></geometry>
		</geometry>
		<button name="button_5" model="menu.button" shader="unlit" alpha_blend="true" click_snd="button_click" local="0.6 0 0 0 0.8 0 0 0 1 105 170 -402">
			<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="tab_workers" local="1.6 0 0 0 1.25 0 0 0 1 0 0 -1"/>
		</button>
		<geometry name="back_5" model="panel.slot" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 22 170 -401">
			<object name="worker_icon" local="1.5 0 0 0 1.5 0 0 0 1 0 0 -1"><text name="worker" model="menu.label" font_id="29" alignment="cc" text="0/0"/></object>
		</geometry>
		<!-- The pages: build buttons by family (their names are the building types), the deliveries and the shop. -->
		<building_page name="page_0" model="menu.panel" shader="unlit" alpha_blend="true" local="1.2 0 0 0 0.35 0 0 0 1 512 72 -400">
			<object name="build_info" ignore="true" visible="false" local="0.8333 0 0 0 2.8571 0 0 0 1 82 0 -2"><text name="name" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 20 -1"/><geometry name="income_icon" model="panel.coin" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 -82 -14 -1"/><text name="income" model="menu.label" font_id="29" alignment="lc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 114 -14 -1"/><geometry name="people_icon" model="lab.people" shader="unlit" alpha_blend="true" local="0.4 0 0 0 0.4 0 0 0 1 12 -14 -1"/><text name="tourist" model="menu.label" font_id="29" alignment="lc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 210 -14 -1"/></object>
			<object name="tourist_big_icon" ignore="true" local="0.8 0 0 0 2.8 0 0 0 1 190 0 -1"><text name="tourist" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="0"/></object>
			<button name="hotel_button_0" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -220 0 -1">
				<geometry name="icon" model="build_icons.hotel_button_0" shader="unlit" alpha_blend="true" local="0.66 0 0 0 0.8 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
			<button name="hotel_button_1" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -164 0 -1">
				<geometry name="icon" model="build_icons.hotel_button_1" shader="unlit" alpha_blend="true" local="0.66 0 0 0 0.8 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
			<button name="hotel_button_2" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -108 0 -1">
				<geometry name="icon" model="build_icons.hotel_button_2" shader="unlit" alpha_blend="true" local="0.66 0 0 0 0.8 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
			<button name="hotel_button_3" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -52 0 -1">
				<geometry name="icon" model="build_icons.hotel_button_3" shader="unlit" alpha_blend="true" local="0.66 0 0 0 0.8 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
		</building_page>
		<building_page name="page_1" model="menu.panel" shader="unlit" alpha_blend="true" local="1.2 0 0 0 0.35 0 0 0 1 512 72 -400">
			<object name="rating_info" ignore="true" visible="false" local="0.8333 0 0 0 2.8571 0 0 0 1 82 0 -2"><text name="name" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 20 -1"/><geometry name="people_icon" model="lab.people" shader="unlit" alpha_blend="true" local="0.4 0 0 0 0.4 0 0 0 1 -82 -14 -1"/><text name="bag" model="menu.label" font_id="29" alignment="lc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 114 -14 -1"/></object>
			<object name="bag_big_icon" ignore="true" local="0.8 0 0 0 2.8 0 0 0 1 190 0 -1"><text name="bag" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="0"/></object><object name="bag_animated" ignore="true" motion="ui.fade" local="0.8 0 0 0 2.8 0 0 0 1 190 0 -1"><add_motion name="tourist_in" first="0" last="15" length="0.3"/></object>
			<button name="raiting_button_0" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -220 0 -1">
				<geometry name="icon" model="build_icons.raiting_button_0" shader="unlit" alpha_blend="true" local="0.66 0 0 0 0.8 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
			<button name="raiting_button_1" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -164 0 -1">
				<geometry name="icon" model="build_icons.raiting_button_1" shader="unlit" alpha_blend="true" local="0.66 0 0 0 0.8 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
			<button name="raiting_button_2" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -108 0 -1">
				<geometry name="icon" model="build_icons.raiting_button_2" shader="unlit" alpha_blend="true" local="0.66 0 0 0 0.8 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
			<button name="raiting_button_3" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -52 0 -1">
				<geometry name="icon" model="panel.star" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
			<button name="raiting_button_4" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 4 0 -1">
				<geometry name="icon" model="panel.star" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
			<button name="raiting_button_5" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 60 0 -1">
				<geometry name="icon" model="panel.star" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
		</building_page>
		<building_page name="page_2" model="menu.panel" shader="unlit" alpha_blend="true" local="1.2 0 0 0 0.35 0 0 0 1 512 72 -400">
			<object name="income_info" ignore="true" visible="false" local="0.8333 0 0 0 2.8571 0 0 0 1 82 0 -2"><text name="name" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 20 -1"/><geometry name="income_icon" model="panel.coin" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 -82 -14 -1"/><text name="income" model="menu.label" font_id="29" alignment="lc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 114 -14 -1"/></object>
			<button name="income_button_0" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -220 0 -1">
				<geometry name="icon" model="build_icons.income_button_0" shader="unlit" alpha_blend="true" local="0.66 0 0 0 0.8 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
			<button name="income_button_1" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -164 0 -1">
				<geometry name="icon" model="build_icons.income_button_1" shader="unlit" alpha_blend="true" local="0.66 0 0 0 0.8 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
			<button name="income_button_2" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -108 0 -1">
				<geometry name="icon" model="build_icons.income_button_2" shader="unlit" alpha_blend="true" local="0.66 0 0 0 0.8 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
			<button name="income_button_3" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -52 0 -1">
				<geometry name="icon" model="panel.star" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
			<button name="income_button_4" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 4 0 -1">
				<geometry name="icon" model="panel.star" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
			<button name="income_button_5" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 60 0 -1">
				<geometry name="icon" model="panel.star" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
		</building_page>
		<building_page name="page_3" model="menu.panel" shader="unlit" alpha_blend="true" local="1.2 0 0 0 0.35 0 0 0 1 512 72 -400">
			<object name="support_info" ignore="true" visible="false" local="0.8333 0 0 0 2.8571 0 0 0 1 82 0 -2"><text name="name01" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 20 -1"/><text name="desc" model="yard_buildings.caption_wide" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 -14 -1"/></object>
			<button name="help_button_0" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -220 0 -1">
				<geometry name="icon" model="build_icons.help_button_0" shader="unlit" alpha_blend="true" local="0.66 0 0 0 0.8 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
			<button name="help_button_1" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -164 0 -1">
				<geometry name="icon" model="build_icons.help_button_1" shader="unlit" alpha_blend="true" local="0.66 0 0 0 0.8 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
			<button name="help_button_2" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -108 0 -1">
				<geometry name="icon" model="build_icons.help_button_2" shader="unlit" alpha_blend="true" local="0.66 0 0 0 0.8 0 0 0 1 0 0 -1"/>
				<geometry name="push" model="build_icons.push" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
				<geometry name="lock" model="build_icons.lock" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.48 0 0 0 1 12 -10 -3"/>
			</button>
		</building_page>
		<material_page name="page_4" model="menu.panel" shader="unlit" alpha_blend="true" local="1.2 0 0 0 0.35 0 0 0 1 512 72 -400">
			<object name="material_big_icon" local="0.8 0 0 0 2.8 0 0 0 1 190 0 -1"><text name="material" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="0"/></object>
			<text name="no_material" model="menu.label" font_id="31" alignment="cc" text_id="hud_no_material" local="0.8 0 0 0 2.8 0 0 0 1 130 110 -1"/>
			<button name="material_button_0" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -220 0 -1">
				<text name="lot" model="menu.label" font_id="29" alignment="cc" text="" local="0.6 0 0 0 0.72 0 0 0 1 0 8 -1"/>
				<text name="price" model="menu.label" font_id="29" alignment="cc" text="" local="0.6 0 0 0 0.72 0 0 0 1 0 -8 -1"/>
			</button>
			<button name="material_button_1" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -164 0 -1">
				<text name="lot" model="menu.label" font_id="29" alignment="cc" text="" local="0.6 0 0 0 0.72 0 0 0 1 0 8 -1"/>
				<text name="price" model="menu.label" font_id="29" alignment="cc" text="" local="0.6 0 0 0 0.72 0 0 0 1 0 -8 -1"/>
			</button>
			<button name="material_button_bonus" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -108 0 -1">
				<text name="lot" model="menu.label" font_id="29" alignment="cc" text="" local="0.6 0 0 0 0.72 0 0 0 1 0 8 -1"/>
				<text name="price" model="menu.label" font_id="29" alignment="cc" text="" local="0.6 0 0 0 0.72 0 0 0 1 0 -8 -1"/>
			</button>
			<geometry name="build_progress" model="panel.strip" shader="unlit" alpha_blend="true" motion="ui.fade" visible="false" local="0.2 0 0 0 0.6 0 0 0 1 100 -40 -1"><add_motion name="build" first="0" last="60" length="1"/></geometry>
			<geometry name="clock_big" model="panel.clock" shader="unlit" alpha_blend="true" motion="ui.fade" visible="false" local="0.8 0 0 0 2.8 0 0 0 1 -20 0 -1"><add_motion name="build" first="0" last="60" length="1"/></geometry>
		</material_page>
		<worker_page name="page_5" model="menu.panel" shader="unlit" alpha_blend="true" local="1.2 0 0 0 0.35 0 0 0 1 512 72 -400">
			<object name="worker_big_icon" local="0.8 0 0 0 2.8 0 0 0 1 190 0 -1"><text name="worker" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="0/0"/></object>
			<button name="worker_button_0" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -220 0 -1">
				<text name="lot" model="menu.label" font_id="29" alignment="cc" text="" local="0.6 0 0 0 0.72 0 0 0 1 0 8 -1"/>
				<text name="price" model="menu.label" font_id="29" alignment="cc" text="" local="0.6 0 0 0 0.72 0 0 0 1 0 -8 -1"/>
			</button>
			<button name="worker_button_1" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.2 0 0 0 3.4 0 0 0 1 -164 0 -1">
				<text name="lot" model="menu.label" font_id="29" alignment="cc" text="" local="0.6 0 0 0 0.72 0 0 0 1 0 8 -1"/>
				<text name="price" model="menu.label" font_id="29" alignment="cc" text="" local="0.6 0 0 0 0.72 0 0 0 1 0 -8 -1"/>
			</button>
			<geometry name="build_progress" model="panel.strip" shader="unlit" alpha_blend="true" motion="ui.fade" visible="false" local="0.2 0 0 0 0.6 0 0 0 1 100 -40 -1"><add_motion name="build" first="0" last="60" length="1"/></geometry>
		</worker_page>
		<construction_page name="page_6" model="menu.panel" shader="unlit" alpha_blend="true" local="1.2 0 0 0 0.35 0 0 0 1 512 72 -400">
			<object name="hotel_info" visible="false" local="0.8 0 0 0 2.8 0 0 0 1 -120 0 -1"><text name="name" color="1 0.22 0.17 0.13" model="menu.label" font_id="29" alignment="lc" text="" local="1 0 0 0 1 0 0 0 1 57.1 14 -1"/><geometry name="tourists_icon" model="lab.people" shader="unlit" alpha_blend="true" local="0.4 0 0 0 0.4 0 0 0 1 -110.4 -14 -1"/><text name="tourists" color="1 0.22 0.17 0.13" model="menu.label" font_id="31" alignment="lc" text="" local="1 0 0 0 1 0 0 0 1 86.3 -14 -1"/><geometry name="income_icon" model="panel.coin" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 0 14 -1"/><text name="cur_income" model="menu.label" font_id="39" alignment="lc" text="" local="0.88 0 0 0 0.88 0 0 0 1 175.1 14 -1"/><text name="upg_income" model="menu.label" font_id="39" alignment="lc" text="" local="0.88 0 0 0 0.88 0 0 0 1 175.1 -14 -1"><geometry name="icon" model="yard_buildings.level_marker" shader="unlit" alpha_blend="true" local="2.5 0 0 0 2.5 0 0 0 1 -198.9 0 0"/></text></object>
			<object name="rating_info" visible="false" local="0.8 0 0 0 2.8 0 0 0 1 -120 0 -1"><text name="name" color="1 0.22 0.17 0.13" model="menu.label" font_id="29" alignment="lc" text="" local="1 0 0 0 1 0 0 0 1 57.1 14 -1"/><text name="bag" color="1 0.22 0.17 0.13" model="menu.label" font_id="31" alignment="lc" text="" local="1 0 0 0 1 0 0 0 1 57.1 -14 -1"/></object>
			<object name="income_info" visible="false" local="0.8 0 0 0 2.8 0 0 0 1 -120 0 -1"><text name="name" color="1 0.22 0.17 0.13" model="menu.label" font_id="29" alignment="lc" text="" local="1 0 0 0 1 0 0 0 1 57.1 14 -1"/><text name="income" model="menu.label" font_id="39" alignment="lc" text="" local="0.88 0 0 0 0.88 0 0 0 1 35.5 -14 -1"/><text name="cur_tourists" color="1 0.22 0.17 0.13" model="menu.label" font_id="31" alignment="lc" text="" local="1 0 0 0 1 0 0 0 1 196.7 14 -1"/><text name="upg_txt" color="1 0.22 0.17 0.13" model="menu.label" font_id="29" alignment="lc" text_id="shop_upgrade_more" local="1 0 0 0 1 0 0 0 1 144.6 -14 -1"/></object>
			<object name="support_info" visible="false" local="0.8 0 0 0 2.8 0 0 0 1 -120 0 -1"><text name="name" color="1 0.22 0.17 0.13" model="menu.label" font_id="29" alignment="lc" text="" local="1 0 0 0 1 0 0 0 1 57.1 20 -1"/><text name="desc" color="1 0.22 0.17 0.13" model="yard_buildings.caption_wide" font_id="29" alignment="lc" text="" local="0.8333 0 0 0 0.8163 0 0 0 1 2.1 -16 -1"/></object>
			<object name="buy" visible="false" local="0.8 0 0 0 2.8 0 0 0 1 120 0 -1"><button name="buy" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.6 0 0 0 1.2 0 0 0 1 0 0 0"><text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="shop_buy" local="0.33 0 0 0 0.714 0 0 0 1 0 0 -1"/></button></object>
			<object name="building" visible="false" local="0.8 0 0 0 2.8 0 0 0 1 105 0 -1"><button name="upgrade" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.3 0 0 0 1.2 0 0 0 1 -100 0 0"><text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="shop_upgrade" local="0.326 0 0 0 0.612 0 0 0 1 0 0 -1"/></button><button name="sell" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.3 0 0 0 1.2 0 0 0 1 0 0 0"><text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="shop_sell" local="0.326 0 0 0 0.612 0 0 0 1 0 0 -1"/></button><button name="remove" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.3 0 0 0 1.2 0 0 0 1 100 0 0"><text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="shop_remove" local="0.326 0 0 0 0.612 0 0 0 1 0 0 -1"/></button></object>
			<object name="special" visible="false" local="0.8 0 0 0 2.8 0 0 0 1 120 0 -1"/>
		</construction_page>
	</resource>
</resources>
