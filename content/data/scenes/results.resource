<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The results of a completed level over the resort, in design pixels (1024 x 768, y up).
	     The values stand directly in the window where they show; the window moves each into its
	     line, which fades in after the one before ("show_1" to "show_5") or at once ("show_all"). -->
	<resource name="level_done" type="scene_resource">
		<object name="window_results" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 384 -600">
			<add_motion name="appear" first="0" last="15" length="0.3"/>
			<add_motion name="disappear" first="60" last="75" length="0.3"/>
			<!-- Behind the panel, for a won level: one burst for bronze, two for silver, three for
			     gold, joining one after another as the lines come in. They sort with the level
			     (the window sets that), at a depth in front of its buildings and walkers and
			     behind the screen's counters. -->
			<object name="fireworks" local="1 0 0 0 1 0 0 0 1 0 0 250">
				<object name="burst_1" local="1 0 0 0 1 0 0 0 1 0 270 0">
					<emitter name="firework" emitter="firework" sim_over_parent="1"/>
				</object>
				<object name="burst_2" local="1 0 0 0 1 0 0 0 1 -330 200 0">
					<emitter name="firework" emitter="firework" sim_over_parent="1"/>
				</object>
				<object name="burst_3" local="1 0 0 0 1 0 0 0 1 330 220 0">
					<emitter name="firework" emitter="firework" sim_over_parent="1"/>
				</object>
			</object>
			<geometry name="panel" model="menu.panel" shader="unlit" alpha_blend="true" local="1 0 0 0 1.05 0 0 0 1 0 0 0"/>
			<text name="title" model="menu.title" font_id="1" alignment="cc" color="1 0.22 0.17 0.13" text_id="results_title" local="1 0 0 0 1 0 0 0 1 0 158 -2"/>
			<!-- The medal beside the title: a gold coin, a silver star, a bronze coin, or the guide's
			     flag; each names itself under the title (its text undoes the picture's scale). A
			     medal's "glint" flashes on its upper right once every line shows. -->
			<geometry name="gold" model="panel.coin" shader="unlit" alpha_blend="true" local="1.4 0 0 0 1.4 0 0 0 1 -195 158 -2">
				<text name="medal" model="menu.label" font_id="0" alignment="cc" color="1 0.6 0.42 0.02" text_id="results_medal_gold" local="0.714286 0 0 0 0.714286 0 0 0 1 139.286 -22.857 0"/>
				<flash name="glint" model="minigames.sparkle" alpha_blend="true" intensive="true" manual="true" visible_time="0.5" local="0.6 0 0 0 0.6 0 0 0 1 14 14 -1"/>
			</geometry>
			<geometry name="silver" model="panel.star" shader="unlit" alpha_blend="true" local="1.4 0 0 0 1.4 0 0 0 1 -195 158 -2">
				<text name="medal" model="menu.label" font_id="0" alignment="cc" color="1 0.35 0.37 0.42" text_id="results_medal_silver" local="0.714286 0 0 0 0.714286 0 0 0 1 139.286 -22.857 0"/>
				<flash name="glint" model="minigames.sparkle" alpha_blend="true" intensive="true" manual="true" visible_time="0.5" local="0.6 0 0 0 0.6 0 0 0 1 14 14 -1"/>
			</geometry>
			<geometry name="bronze" model="panel.coin" shader="unlit" alpha_blend="true" color="1 0.8 0.5 0.3" local="1.4 0 0 0 1.4 0 0 0 1 -195 158 -2">
				<text name="medal" model="menu.label" font_id="0" alignment="cc" color="1 0.55 0.3 0.1" text_id="results_medal_bronze" local="0.714286 0 0 0 0.714286 0 0 0 1 139.286 -22.857 0"/>
				<flash name="glint" model="minigames.sparkle" alpha_blend="true" intensive="true" manual="true" visible_time="0.5" local="0.6 0 0 0 0.6 0 0 0 1 14 14 -1"/>
			</geometry>
			<geometry name="done" model="yard_buildings.guide_flag" shader="unlit" alpha_blend="true" local="1.4 0 0 0 1.4 0 0 0 1 -195 158 -2">
				<text name="medal" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text_id="results_medal_none" local="0.714286 0 0 0 0.714286 0 0 0 1 139.286 -22.857 0"/>
			</geometry>
			<object name="line_1" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 0 95 -2">
				<add_motion name="start" first="0" last="0" length="0.01"/>
				<add_motion name="show_1" first="0" last="15" length="0.4"/>
				<add_motion name="show_all" first="15" last="15" length="0.01"/>
				<text name="label" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text_id="results_income" local="1 0 0 0 1 0 0 0 1 -20 0 0"/>
			</object>
			<object name="line_2" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 0 60 -2">
				<add_motion name="start" first="0" last="0" length="0.01"/>
				<add_motion name="show_2" first="0" last="15" length="0.4"/>
				<add_motion name="show_all" first="15" last="15" length="0.01"/>
				<text name="label" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text_id="results_bonus" local="1 0 0 0 1 0 0 0 1 -20 0 0"/>
			</object>
			<object name="line_3" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 0 25 -2">
				<add_motion name="start" first="0" last="0" length="0.01"/>
				<add_motion name="show_3" first="0" last="15" length="0.4"/>
				<add_motion name="show_all" first="15" last="15" length="0.01"/>
				<text name="label" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text_id="results_points" local="1 0 0 0 1 0 0 0 1 -20 0 0"/>
			</object>
			<object name="line_4" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 0 -10 -2">
				<add_motion name="start" first="0" last="0" length="0.01"/>
				<add_motion name="show_4" first="0" last="15" length="0.4"/>
				<add_motion name="show_all" first="15" last="15" length="0.01"/>
				<text name="label" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text_id="results_time" local="1 0 0 0 1 0 0 0 1 -20 0 0"/>
			</object>
			<object name="line_5" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 0 -60 -2">
				<add_motion name="start" first="0" last="0" length="0.01"/>
				<add_motion name="show_5" first="0" last="15" length="0.4"/>
				<add_motion name="show_all" first="15" last="15" length="0.01"/>
				<text name="label" model="menu.label" font_id="1" alignment="lc" color="1 0.22 0.17 0.13" text_id="results_total" local="1 0 0 0 1 0 0 0 1 -20 0 0"/>
				<geometry name="star" model="panel.star" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 78 0 -1"/>
				<geometry name="coin" model="panel.coin" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 208 0 -1"/>
			</object>
			<button name="ok" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 -140 -2">
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="ok" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
		</object>
		<!-- The values, right-aligned at the right of the panel (the star's and the coin's sums on the total line). -->
		<text name="money" model="menu.label" font_id="0" alignment="rc" color="1 0.22 0.17 0.13" text="0" local="1 0 0 0 1 0 0 0 1 530 479 -603"/>
		<text name="bonus" model="menu.label" font_id="0" alignment="rc" color="1 0.22 0.17 0.13" text="+0" local="1 0 0 0 1 0 0 0 1 530 444 -603"/>
		<text name="rp" model="menu.label" font_id="0" alignment="rc" color="1 0.22 0.17 0.13" text="0" local="1 0 0 0 1 0 0 0 1 530 409 -603"/>
		<text name="time" model="menu.label" font_id="0" alignment="rc" color="1 0.22 0.17 0.13" text="00:00" local="1 0 0 0 1 0 0 0 1 530 374 -603"/>
		<text name="rp_sum" model="menu.label" font_id="1" alignment="rc" color="1 0.22 0.17 0.13" text="0" local="1 0 0 0 1 0 0 0 1 392 324 -603"/>
		<text name="money_sum" model="menu.label" font_id="1" alignment="rc" color="1 0.22 0.17 0.13" text="0" local="1 0 0 0 1 0 0 0 1 522 324 -603"/>
	</resource>

	<!-- The figure a tourist meter draws once per tourist: a small guest seen from above. -->
	<resource name="no_tourist" type="scene_resource">
		<geometry name="tourist" model="yard_people.guest" shader="unlit" alpha_blend="true"/>
	</resource>
</resources>
