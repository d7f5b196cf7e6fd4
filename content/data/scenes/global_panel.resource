<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The strip over the island map and the research lab, in design pixels (1024 x 768, y up)
	     as the default camera shows it: the wealth, the income with the ring that fills over each
	     income period, the research points, the time to the wealth target, the research lab's
	     button, the menu button and four portrait frames. A bubble hangs below its speaker's
	     frame at "dialog_helper". The strip slides in from above. -->
	<resource name="global_panel" type="scene_resource">
		<object name="line" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 712 0">
			<add_motion name="appear" first="0" last="15" length="0.4"/>
			<add_motion name="disappear" first="60" last="75" length="0.4"/>
			<geometry name="back" model="panel.strip" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 10"/>
			<geometry name="money_icon" model="panel.coin" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 -470 16 0">
				<text name="money" model="menu.label" font_id="0" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 70 0 -1"/>
			</geometry>
			<geometry name="income_progress" model="panel.progress" shader="unlit" alpha_blend="true" local="0.75 0 0 0 0.75 0 0 0 1 -470 -22 0"/>
			<text name="income_label" model="menu.label" font_id="0" alignment="cc" text_id="panel_income" local="1 0 0 0 1 0 0 0 1 -405 -22 -1"/>
			<text name="income" model="menu.label" font_id="0" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 -335 -22 -1"/>
			<geometry name="research_icon" model="panel.star" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 -200 16 0"/>
			<text name="research_points" model="menu.label" font_id="0" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 -150 16 -1"/>
			<geometry name="time_icon" model="panel.clock" shader="unlit" alpha_blend="true" local="0.75 0 0 0 0.75 0 0 0 1 -200 -22 0"/>
			<text name="time" model="menu.label" font_id="0" alignment="cc" text="" local="1 0 0 0 1 0 0 0 1 -125 -22 -1"/>
			<!-- What one income period added, flying up out of the strip. -->
			<object name="dollar" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 -335 -64 -3">
				<add_motion name="map_income_sfx" first="0" last="75" length="1.6"/>
				<text name="money" model="menu.label" font_id="1" alignment="cc" text="" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
			</object>
			<object name="bonus" local="1 0 0 0 1 0 0 0 1 -20 0 0">
				<button name="research" marker="research_lab" model="menu.button_small" shader="unlit" alpha_blend="true" local="1.6 0 0 0 1.6 0 0 0 1 0 0 -2">
					<geometry name="icon" model="panel.star" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 0 0 -1"/>
				</button>
				<text name="caption" model="menu.label" font_id="0" alignment="cc" text_id="panel_research" local="1 0 0 0 1 0 0 0 1 75 0 -1"/>
			</object>
			<button name="menu" model="menu.button" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.8 0 0 0 1 160 0 -2">
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="panel_menu" local="1.8 0 0 0 1.125 0 0 0 1 0 0 -1"/>
			</button>
			<!-- The portrait frames, left to right; a bubble hangs below its frame. -->
			<object name="panel" local="1 0 0 0 1 0 0 0 1 0 0 0">
				<geometry name="character_1" model="panel.slot" shader="unlit" alpha_blend="true" local="0.9 0 0 0 0.9 0 0 0 1 250 0 1">
					<object name="dialog_helper" local="1 0 0 0 1 0 0 0 1 0 -150 0"/>
				</geometry>
				<geometry name="character_2" model="panel.slot" shader="unlit" alpha_blend="true" local="0.9 0 0 0 0.9 0 0 0 1 322 0 1">
					<object name="dialog_helper" local="1 0 0 0 1 0 0 0 1 0 -150 0"/>
				</geometry>
				<geometry name="character_3" model="panel.slot" shader="unlit" alpha_blend="true" local="0.9 0 0 0 0.9 0 0 0 1 394 0 1">
					<object name="dialog_helper" local="1 0 0 0 1 0 0 0 1 0 -150 0"/>
				</geometry>
				<geometry name="character_4" model="panel.slot" shader="unlit" alpha_blend="true" local="0.9 0 0 0 0.9 0 0 0 1 466 0 1">
					<object name="dialog_helper" local="1 0 0 0 1 0 0 0 1 0 -150 0"/>
				</geometry>
			</object>
		</object>
	</resource>

	<!-- The characters' portraits: the panel places each enabled one on a frame; a click on a
	     face tells the quests who was asked. -->
	<resource name="characters" type="scene_resource">
		<geometry name="guide" model="panel.portrait_1" shader="unlit" alpha_blend="true"/>
		<geometry name="cook" model="panel.portrait_2" shader="unlit" alpha_blend="true"/>
		<geometry name="diver" model="panel.portrait_3" shader="unlit" alpha_blend="true"/>
		<geometry name="assistant" model="panel.portrait_4" shader="unlit" alpha_blend="true"/>
	</resource>
</resources>
