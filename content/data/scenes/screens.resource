<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The screens around the game, in design pixels (1024 x 768, y up, 0 0 at the bottom left)
	     as the default camera shows them; each page is centred on the screen. Pictures are unlit:
	     the island's light shines on the whole scene while the loading screen fades out over it. -->
	<resource name="quillmoors_logo" type="scene_resource">
		<object name="page" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 384 0">
			<add_motion name="appear" first="0" last="15" length="0.6"/>
			<add_motion name="working" first="15" last="60" length="1.6"/>
			<add_motion name="disappear" first="60" last="75" length="0.6"/>
			<geometry name="logo" model="ui.emblem" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 50 0"/>
			<text name="studio" model="ui.caption" font_id="1" alignment="cc" text="Quillmoor Games" local="1 0 0 0 1 0 0 0 1 0 -130 0"/>
		</object>
	</resource>
	<!-- The publisher's logo follows the studio's, laid out alike. -->
	<resource name="tessaly_logo_splash" type="scene_resource">
		<object name="page" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 384 0">
			<add_motion name="appear" first="0" last="15" length="0.6"/>
			<add_motion name="working" first="15" last="60" length="1.6"/>
			<add_motion name="disappear" first="60" last="75" length="0.6"/>
			<geometry name="logo" model="ui.publisher_emblem" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 50 0"/>
			<text name="publisher" model="ui.caption" font_id="1" alignment="cc" text="Tessaly" local="1 0 0 0 1 0 0 0 1 0 -130 0"/>
			<text name="presents" model="ui.caption" font_id="0" alignment="cc" text="presents" local="1 0 0 0 1 0 0 0 1 0 -170 0"/>
		</object>
	</resource>
	<!-- A splash picture of the package: its "logo" takes the texture "splash1" or "splash2". -->
	<resource name="default_logo" type="scene_resource">
		<object name="page" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 384 0">
			<add_motion name="appear" first="0" last="15" length="0.6"/>
			<add_motion name="working" first="15" last="60" length="1.6"/>
			<add_motion name="disappear" first="60" last="75" length="0.6"/>
			<geometry name="logo" model="ui.backdrop" shader="unlit"/>
		</object>
	</resource>
	<!-- The shade between two screens: it darkens the screen going and clears over the one coming.
	     Its motion sits on a plain parent: on the picture itself the fade's white keys would
	     show the picture instead of black. -->
	<resource name="shadow" type="scene_resource">
		<object name="shade" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 384 -950">
			<add_motion name="appear" first="0" last="15" length="0.3"/>
			<add_motion name="disappear" first="60" last="75" length="0.3"/>
			<geometry name="black" model="ui.backdrop" shader="unlit" alpha_blend="true" color="1 0 0 0" sort="900"/>
		</object>
	</resource>
	<resource name="game_loading" type="scene_resource">
		<object name="page" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 384 0">
			<add_motion name="appear" first="0" last="15" length="0.4"/>
			<add_motion name="disappear" first="60" last="75" length="0.6"/>
			<geometry name="backdrop" model="ui.backdrop" shader="unlit" sort="200"/>
			<text name="title" model="ui.caption" font_id="1" alignment="cc" text_id="game_title" sort="201" local="1 0 0 0 1 0 0 0 1 0 120 0"/>
			<text name="status" model="ui.caption" font_id="0" alignment="cc" text="Loading the island…" sort="201" local="1 0 0 0 1 0 0 0 1 0 -200 0"/>
			<geometry name="bar_back" model="ui.bar_back" shader="unlit" sort="201" local="1 0 0 0 1 0 0 0 1 -300 -250 0"/>
			<geometry name="bar_fill" model="ui.bar_fill" shader="unlit" motion="ui.grow" sort="202" local="1 0 0 0 1 0 0 0 1 -300 -250 0">
				<add_motion name="loading" first="0" last="60" length="2.0"/>
			</geometry>
		</object>
	</resource>
	<!-- The credits over the main menu; a press anywhere or Escape closes them, as their last
	     line says. -->
	<resource name="credits_kzt" type="scene_resource">
		<object name="page" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 384 -920">
			<add_motion name="appear" first="0" last="15" length="0.3"/>
			<add_motion name="disappear" first="60" last="75" length="0.3"/>
			<geometry name="scroll" model="menu.credits" shader="unlit" alpha_blend="true"/>
			<text name="title" model="menu.title" font_id="1" alignment="cc" text_id="credits_title" local="1 0 0 0 1 0 0 0 1 0 220 -2"/>
			<text name="design" model="menu.label" font_id="0" alignment="cc" text_id="credits_design" local="1 0 0 0 1 0 0 0 1 0 140 -2"/>
			<text name="design_names" model="menu.label" font_id="2" alignment="cc" text_id="credits_design_names" local="1 0 0 0 1 0 0 0 1 0 105 -2"/>
			<text name="code" model="menu.label" font_id="0" alignment="cc" text_id="credits_code" local="1 0 0 0 1 0 0 0 1 0 50 -2"/>
			<text name="code_names" model="menu.label" font_id="2" alignment="cc" text_id="credits_code_names" local="1 0 0 0 1 0 0 0 1 0 15 -2"/>
			<text name="art" model="menu.label" font_id="0" alignment="cc" text_id="credits_art" local="1 0 0 0 1 0 0 0 1 0 -40 -2"/>
			<text name="art_names" model="menu.label" font_id="2" alignment="cc" text_id="credits_art_names" local="1 0 0 0 1 0 0 0 1 0 -75 -2"/>
			<text name="thanks" model="menu.label" font_id="0" alignment="cc" text_id="credits_thanks" local="1 0 0 0 1 0 0 0 1 0 -160 -2"/>
			<text name="close" model="menu.label" font_id="2" alignment="cc" text_id="credits_close" local="0.8 0 0 0 0.8 0 0 0 1 0 -215 -2"/>
		</object>
	</resource>
</resources>
