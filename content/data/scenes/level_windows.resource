<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The level's goals and its pause window, in design pixels (1024 x 768, y up) as the
	     default camera shows them. A goal shows one icon, named by the task's icon key
	     ("money", "tourists", "buildings"), its count as "current / target" (the long form
	     takes targets above 99), one to three stars, and a check once done. -->

	<!-- One goal panel, placed by the screen's "goal_1".."goal_3"; a click on its back opens
	     the goals window. The back is one cell of the icon sheet, so it is an anim_button: a
	     plain button would move its picture half the sheet over on hover. -->
	<resource name="goals" type="scene_resource">
		<anim_button name="goal_back" model="panel.slot" shader="unlit" alpha_blend="true" local="1.7 0 0 0 0.56 0 0 0 1 4 0 0"/>
		<geometry name="goal_done_back" model="panel.slot" shader="unlit" alpha_blend="true" color="1 0.6 1 0.6" visible="false" local="1.7 0 0 0 0.56 0 0 0 1 4 0 0"/>
		<geometry name="goal_done_check" model="menu.tick" shader="unlit" alpha_blend="true" visible="false" local="0.8 0 0 0 0.8 0 0 0 1 30 0 -2"/>
		<!-- The count reads "4 / 12": the current value ends before the slash and the target starts
		     after it, each aligned in a frame 40 wide (menu.button_small). -->
		<text name="cur" model="menu.button_small" font_id="29" alignment="rc" text="" local="1 0 0 0 1 0 0 0 1 -6 0 -2"/>
		<text name="slash" model="menu.label" font_id="29" alignment="cc" text="/" local="1 0 0 0 1 0 0 0 1 20 0 -2"/>
		<text name="need" model="menu.button_small" font_id="29" alignment="lc" text="" local="1 0 0 0 1 0 0 0 1 46 0 -2"/>
		<text name="long_cur" model="menu.button_small" font_id="29" alignment="rc" text="" local="0.8 0 0 0 0.8 0 0 0 1 -2 0 -2"/>
		<text name="long_slash" model="menu.label" font_id="29" alignment="cc" text="/" local="0.8 0 0 0 0.8 0 0 0 1 20 0 -2"/>
		<text name="long_need" model="menu.button_small" font_id="29" alignment="lc" text="" local="0.8 0 0 0 0.8 0 0 0 1 42 0 -2"/>
		<geometry name="star_1" model="panel.star" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.4 0 0 0 1 -20 -18 -2"/>
		<object name="star_2" visible="false" local="1 0 0 0 1 0 0 0 1 -20 -18 -2">
			<geometry name="first" model="panel.star" shader="unlit" alpha_blend="true" local="0.4 0 0 0 0.4 0 0 0 1 -6 0 0"/>
			<geometry name="second" model="panel.star" shader="unlit" alpha_blend="true" local="0.4 0 0 0 0.4 0 0 0 1 6 0 0"/>
		</object>
		<object name="star_3" visible="false" local="1 0 0 0 1 0 0 0 1 -20 -18 -2">
			<geometry name="first" model="panel.star" shader="unlit" alpha_blend="true" local="0.4 0 0 0 0.4 0 0 0 1 -12 0 0"/>
			<geometry name="second" model="panel.star" shader="unlit" alpha_blend="true" local="0.4 0 0 0 0.4 0 0 0 1 0 0 0"/>
			<geometry name="third" model="panel.star" shader="unlit" alpha_blend="true" local="0.4 0 0 0 0.4 0 0 0 1 12 0 0"/>
		</object>
		<geometry name="money" model="panel.coin" shader="unlit" alpha_blend="true" visible="false" local="0.7 0 0 0 0.7 0 0 0 1 -34 0 -2"/>
		<geometry name="tourists" model="panel.portrait_1" shader="unlit" alpha_blend="true" visible="false" local="0.35 0 0 0 0.35 0 0 0 1 -34 0 -2"/>
		<geometry name="buildings" model="panel.star" shader="unlit" alpha_blend="true" visible="false" local="0.7 0 0 0 0.7 0 0 0 1 -34 0 -2"/>
	</resource>

	<!-- The goals window: the three tasks with their lines, the medal time limits, and what
	     each result earns in money and research points. "blank" covers the rewards while a
	     script hides them. "preview", a photo in a frame on the upper right corner, shows
	     the resort as it stands. -->
	<resource name="window_goals" type="scene_resource">
		<object name="window_goal" local="1 0 0 0 1 0 0 0 1 512 384 -600">
			<geometry name="panel" model="menu.panel" shader="unlit" alpha_blend="true" local="1.1 0 0 0 1.05 0 0 0 1 0 0 0"/>
			<text name="title" model="menu.title" font_id="1" alignment="cc" color="1 0.22 0.17 0.13" text_id="goals_title" local="1 0 0 0 1 0 0 0 1 0 160 -2"/>
			<geometry name="preview_frame" model="menu.panel" shader="unlit" alpha_blend="true" local="0.32919 0.02302 0 -0.02511 0.35912 0 0 0 1 255 165 -2.5"/>
			<level_preview name="preview" model="panel.photo" local="0.13966 0.009766 0 -0.009766 0.13966 0 0 0 1 255 165 -3"/>
			<object name="task_1" local="1 0 0 0 1 0 0 0 1 -170 120 -2">
				<object name="goal_icon">
					<geometry name="goal_back" model="panel.slot" shader="unlit" alpha_blend="true" local="1.7 0 0 0 0.7 0 0 0 1 4 0 0"/>
					<geometry name="goal_done_back" model="panel.slot" shader="unlit" alpha_blend="true" color="1 0.6 1 0.6" visible="false" local="1.7 0 0 0 0.7 0 0 0 1 4 0 0"/>
					<geometry name="goal_done_check" model="menu.tick" shader="unlit" alpha_blend="true" visible="false" local="0.8 0 0 0 0.8 0 0 0 1 30 0 -2"/>
					<text name="cur" model="menu.button_small" font_id="29" alignment="rc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 -10 0 -2"/>
					<text name="slash" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="/" local="1 0 0 0 1 0 0 0 1 20 0 -2"/>
					<text name="need" model="menu.button_small" font_id="29" alignment="lc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 50 0 -2"/>
					<text name="long_cur" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="" local="0.8 0 0 0 0.8 0 0 0 1 -2 0 -2"/>
					<text name="long_slash" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="/" local="0.8 0 0 0 0.8 0 0 0 1 20 0 -2"/>
					<text name="long_need" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="" local="0.8 0 0 0 0.8 0 0 0 1 42 0 -2"/>
					<geometry name="star_1" model="panel.star" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.4 0 0 0 1 -20 -18 -2"/>
					<geometry name="star_2" model="panel.star" shader="unlit" alpha_blend="true" visible="false" local="0.5 0 0 0 0.5 0 0 0 1 -20 -18 -2"/>
					<geometry name="star_3" model="panel.star" shader="unlit" alpha_blend="true" visible="false" local="0.6 0 0 0 0.6 0 0 0 1 -20 -18 -2"/>
					<geometry name="money" model="panel.coin" shader="unlit" alpha_blend="true" visible="false" local="0.7 0 0 0 0.7 0 0 0 1 -34 0 -2"/>
					<geometry name="tourists" model="panel.portrait_1" shader="unlit" alpha_blend="true" visible="false" local="0.35 0 0 0 0.35 0 0 0 1 -34 0 -2"/>
					<geometry name="buildings" model="panel.star" shader="unlit" alpha_blend="true" visible="false" local="0.7 0 0 0 0.7 0 0 0 1 -34 0 -2"/>
				</object>
				<text name="goal" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 270 0 -2"/>
			</object>
			<object name="task_2" local="1 0 0 0 1 0 0 0 1 -170 70 -2">
				<object name="goal_icon">
					<geometry name="goal_back" model="panel.slot" shader="unlit" alpha_blend="true" local="1.7 0 0 0 0.7 0 0 0 1 4 0 0"/>
					<geometry name="goal_done_back" model="panel.slot" shader="unlit" alpha_blend="true" color="1 0.6 1 0.6" visible="false" local="1.7 0 0 0 0.7 0 0 0 1 4 0 0"/>
					<geometry name="goal_done_check" model="menu.tick" shader="unlit" alpha_blend="true" visible="false" local="0.8 0 0 0 0.8 0 0 0 1 30 0 -2"/>
					<text name="cur" model="menu.button_small" font_id="29" alignment="rc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 -10 0 -2"/>
					<text name="slash" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="/" local="1 0 0 0 1 0 0 0 1 20 0 -2"/>
					<text name="need" model="menu.button_small" font_id="29" alignment="lc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 50 0 -2"/>
					<text name="long_cur" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="" local="0.8 0 0 0 0.8 0 0 0 1 -2 0 -2"/>
					<text name="long_slash" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="/" local="0.8 0 0 0 0.8 0 0 0 1 20 0 -2"/>
					<text name="long_need" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="" local="0.8 0 0 0 0.8 0 0 0 1 42 0 -2"/>
					<geometry name="star_1" model="panel.star" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.4 0 0 0 1 -20 -18 -2"/>
					<geometry name="star_2" model="panel.star" shader="unlit" alpha_blend="true" visible="false" local="0.5 0 0 0 0.5 0 0 0 1 -20 -18 -2"/>
					<geometry name="star_3" model="panel.star" shader="unlit" alpha_blend="true" visible="false" local="0.6 0 0 0 0.6 0 0 0 1 -20 -18 -2"/>
					<geometry name="money" model="panel.coin" shader="unlit" alpha_blend="true" visible="false" local="0.7 0 0 0 0.7 0 0 0 1 -34 0 -2"/>
					<geometry name="tourists" model="panel.portrait_1" shader="unlit" alpha_blend="true" visible="false" local="0.35 0 0 0 0.35 0 0 0 1 -34 0 -2"/>
					<geometry name="buildings" model="panel.star" shader="unlit" alpha_blend="true" visible="false" local="0.7 0 0 0 0.7 0 0 0 1 -34 0 -2"/>
				</object>
				<text name="goal" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 270 0 -2"/>
			</object>
			<object name="task_3" local="1 0 0 0 1 0 0 0 1 -170 20 -2">
				<object name="goal_icon">
					<geometry name="goal_back" model="panel.slot" shader="unlit" alpha_blend="true" local="1.7 0 0 0 0.7 0 0 0 1 4 0 0"/>
					<geometry name="goal_done_back" model="panel.slot" shader="unlit" alpha_blend="true" color="1 0.6 1 0.6" visible="false" local="1.7 0 0 0 0.7 0 0 0 1 4 0 0"/>
					<geometry name="goal_done_check" model="menu.tick" shader="unlit" alpha_blend="true" visible="false" local="0.8 0 0 0 0.8 0 0 0 1 30 0 -2"/>
					<text name="cur" model="menu.button_small" font_id="29" alignment="rc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 -10 0 -2"/>
					<text name="slash" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="/" local="1 0 0 0 1 0 0 0 1 20 0 -2"/>
					<text name="need" model="menu.button_small" font_id="29" alignment="lc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 50 0 -2"/>
					<text name="long_cur" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="" local="0.8 0 0 0 0.8 0 0 0 1 -2 0 -2"/>
					<text name="long_slash" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="/" local="0.8 0 0 0 0.8 0 0 0 1 20 0 -2"/>
					<text name="long_need" model="menu.label" font_id="29" alignment="cc" color="1 0.22 0.17 0.13" text="" local="0.8 0 0 0 0.8 0 0 0 1 42 0 -2"/>
					<geometry name="star_1" model="panel.star" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.4 0 0 0 1 -20 -18 -2"/>
					<geometry name="star_2" model="panel.star" shader="unlit" alpha_blend="true" visible="false" local="0.5 0 0 0 0.5 0 0 0 1 -20 -18 -2"/>
					<geometry name="star_3" model="panel.star" shader="unlit" alpha_blend="true" visible="false" local="0.6 0 0 0 0.6 0 0 0 1 -20 -18 -2"/>
					<geometry name="money" model="panel.coin" shader="unlit" alpha_blend="true" visible="false" local="0.7 0 0 0 0.7 0 0 0 1 -34 0 -2"/>
					<geometry name="tourists" model="panel.portrait_1" shader="unlit" alpha_blend="true" visible="false" local="0.35 0 0 0 0.35 0 0 0 1 -34 0 -2"/>
					<geometry name="buildings" model="panel.star" shader="unlit" alpha_blend="true" visible="false" local="0.7 0 0 0 0.7 0 0 0 1 -34 0 -2"/>
				</object>
				<text name="goal" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 270 0 -2"/>
			</object>
			<text name="label_time" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text_id="goals_time" local="1 0 0 0 1 0 0 0 1 -55 -45 -2"/>
			<text name="label_money" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text_id="goals_money" local="1 0 0 0 1 0 0 0 1 -55 -80 -2"/>
			<text name="label_rp" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text_id="goals_research" local="1 0 0 0 1 0 0 0 1 -55 -115 -2"/>
			<text name="label_gold" model="menu.label" font_id="0" alignment="cc" color="1 0.55 0.42 0.05" text_id="goals_gold" local="1 0 0 0 1 0 0 0 1 -20 -10 -2"/>
			<text name="label_silver" model="menu.label" font_id="0" alignment="cc" color="1 0.45 0.45 0.5" text_id="goals_silver" local="1 0 0 0 1 0 0 0 1 60 -10 -2"/>
			<text name="label_bronze" model="menu.label" font_id="0" alignment="cc" color="1 0.5 0.3 0.15" text_id="goals_bronze" local="1 0 0 0 1 0 0 0 1 140 -10 -2"/>
			<text name="label_common" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text_id="goals_common" local="1 0 0 0 1 0 0 0 1 220 -10 -2"/>
			<text name="gold_time" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 -20 -45 -2"/>
			<text name="silver_time" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 60 -45 -2"/>
			<text name="bronze_time" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 140 -45 -2"/>
			<text name="gold_money" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 -20 -80 -2"/>
			<text name="silver_money" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 60 -80 -2"/>
			<text name="bronze_money" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 140 -80 -2"/>
			<text name="common_money" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 220 -80 -2"/>
			<text name="gold_rp" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 -20 -115 -2"/>
			<text name="silver_rp" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 60 -115 -2"/>
			<text name="bronze_rp" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 140 -115 -2"/>
			<text name="common_rp" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 220 -115 -2"/>
			<geometry name="blank" model="menu.panel" shader="unlit" alpha_blend="true" visible="false" local="0.6 0 0 0 0.22 0 0 0 1 100 -97 -4"/>
			<button name="ok" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 -165 -2">
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="ok" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
		</object>
	</resource>

	<!-- The pause window of a level. -->
	<resource name="in_game_options" type="scene_resource">
		<focus_group name="window_options" vertical="true" mouse="false" loop="true" local="1 0 0 0 1 0 0 0 1 512 384 -700">
			<geometry name="panel" not_focused="true" model="menu.panel" shader="unlit" alpha_blend="true" local="0.8 0 0 0 1 0 0 0 1 0 0 0"/>
			<text name="title" not_focused="true" model="menu.title" font_id="1" alignment="cc" color="1 0.22 0.17 0.13" text_id="pause_title" local="1 0 0 0 1 0 0 0 1 0 150 -2"/>
			<button motion="ui.focus" name="restart" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 90 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="pause_restart" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="map" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 35 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="pause_map" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="to_main_menu" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 -20 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="pause_main_menu" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="options" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 -75 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="menu_options" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="close" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 -140 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="close" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
		</focus_group>
	</resource>
</resources>
