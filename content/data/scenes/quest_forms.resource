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
</resources>
