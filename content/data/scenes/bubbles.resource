<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The quests' speech bubbles, in design pixels (1024 x 768, y up, 0 0 at the bottom left)
	     as the default camera shows them. Each shows its line in "back/message"; these have no
	     answer buttons ("back/b_1", "back/b_2", ...), so a click anywhere closes them. "common"
	     stands above the bottom edge; "common_r" and "common_l" speak for a portrait of the
	     panel, which places them at the portrait's "dialog_helper" below it: they hang to the
	     left ("common_r") or right of that point, the tailed body turned half round so that
	     its tail points up at the portrait. All stand in front of the level and its counters
	     and behind the level's windows. -->
	<resource name="common" type="scene_resource">
		<object name="back" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 150 -550">
			<add_motion name="appear" first="0" last="15" length="0.3"/>
			<add_motion name="disappear" first="60" last="75" length="0.3"/>
			<geometry name="body" model="bubble.body" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			<text name="message" model="bubble.text" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
		</object>
	</resource>
	<resource name="common_r" type="scene_resource">
		<object name="back" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 -140 30 0">
			<add_motion name="appear" first="0" last="15" length="0.3"/>
			<add_motion name="disappear" first="60" last="75" length="0.3"/>
			<geometry name="body" model="bubble.body_l" shader="unlit" alpha_blend="true" local="-1 0 0 0 -1 0 0 0 1 0 0 -1"/>
			<text name="message" model="bubble.text" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 -15 -2"/>
		</object>
	</resource>
	<resource name="common_l" type="scene_resource">
		<object name="back" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 140 30 0">
			<add_motion name="appear" first="0" last="15" length="0.3"/>
			<add_motion name="disappear" first="60" last="75" length="0.3"/>
			<geometry name="body" model="bubble.body_r" shader="unlit" alpha_blend="true" local="-1 0 0 0 -1 0 0 0 1 0 0 -1"/>
			<text name="message" model="bubble.text" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 -15 -2"/>
		</object>
	</resource>
</resources>
