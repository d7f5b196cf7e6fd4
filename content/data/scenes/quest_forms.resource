<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The forms the main script adds for the quests. "build_button_arrow" rings the panel's
	     research button (the form is placed on it at z 0, behind the button and in front of
	     the strip) when the map sends the player to the lab for a location still closed. -->
	<resource name="build_button_arrow" type="scene_resource">
		<object name="ring" motion="ui.fade">
			<add_motion name="appear" first="0" last="15" length="0.3"/>
			<add_motion name="disappear" first="60" last="75" length="0.3"/>
			<geometry name="glow" model="map.glow" shader="unlit" alpha_blend="true" local="1.3 0 0 0 1.3 0 0 0 1 0 0 0"/>
		</object>
	</resource>

	<!-- The guide's request while its quest waits for the flag, placed on the flag by the quest
	     (at z 0): a glow round the flag's whole figure and the request on a note right of it,
	     in front of the level and behind the level's windows. -->
	<resource name="guide_flag_request" type="scene_resource">
		<object name="ring" motion="ui.fade">
			<add_motion name="appear" first="0" last="15" length="0.3"/>
			<add_motion name="disappear" first="60" last="75" length="0.3"/>
			<geometry name="glow" model="map.glow" shader="unlit" alpha_blend="true" local="0.8 0 0 0 0.8 0 0 0 1 6 12 -20"/>
			<geometry name="note" model="yard_buildings.panel" shader="unlit" local="0.72 0 0 0 0.3 0 0 0 1 96 12 -20">
				<text color="1 0.22 0.17 0.13" name="request" model="yard_buildings.caption" font_id="0" alignment="cc" text_id="guide_flag_request" local="1.3889 0 0 0 3.3333 0 0 0 1 0 0 -1"/>
			</geometry>
		</object>
	</resource>
</resources>
