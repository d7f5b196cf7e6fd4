<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The screens around the demo, in design pixels (1024 x 768, y up, 0 0 at the bottom left)
	     as the default camera shows them; each page is centred on the screen. Pictures are unlit:
	     the island's light shines on the whole scene while the loading screen fades out over it. -->
	<resource name="logo_studio" type="scene_resource">
		<object name="page" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 384 0">
			<add_motion name="appear" first="0" last="15" length="0.6"/>
			<add_motion name="working" first="15" last="60" length="1.6"/>
			<add_motion name="disappear" first="60" last="75" length="0.6"/>
			<geometry name="logo" model="ui.emblem" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 50 0"/>
			<text name="studio" model="ui.caption" font_id="1" alignment="cc" text="Quillmoor Games" local="1 0 0 0 1 0 0 0 1 0 -130 0"/>
		</object>
	</resource>
	<resource name="logo_title" type="scene_resource">
		<object name="page" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 384 0">
			<add_motion name="appear" first="0" last="15" length="0.6"/>
			<add_motion name="working" first="15" last="60" length="1.6"/>
			<add_motion name="disappear" first="60" last="75" length="0.6"/>
			<geometry name="logo" model="ui.backdrop" shader="unlit"/>
			<text name="title" model="ui.caption" font_id="1" alignment="cc" text="Island Resorts" local="1 0 0 0 1 0 0 0 1 0 40 0"/>
			<text name="subtitle" model="ui.caption" font_id="0" alignment="cc" text="a holiday business simulation" local="1 0 0 0 1 0 0 0 1 0 -10 0"/>
		</object>
	</resource>
	<resource name="game_loading" type="scene_resource">
		<object name="page" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 384 0">
			<add_motion name="appear" first="0" last="15" length="0.4"/>
			<add_motion name="disappear" first="60" last="75" length="0.6"/>
			<geometry name="backdrop" model="ui.backdrop" shader="unlit" sort="200"/>
			<text name="title" model="ui.caption" font_id="1" alignment="cc" text="Island Resorts" sort="201" local="1 0 0 0 1 0 0 0 1 0 120 0"/>
			<text name="status" model="ui.caption" font_id="0" alignment="cc" text="Loading the island…" sort="201" local="1 0 0 0 1 0 0 0 1 0 -200 0"/>
			<geometry name="bar_back" model="ui.bar_back" shader="unlit" sort="201" local="1 0 0 0 1 0 0 0 1 -300 -250 0"/>
			<geometry name="bar_fill" model="ui.bar_fill" shader="unlit" motion="ui.grow" sort="202" local="1 0 0 0 1 0 0 0 1 -300 -250 0">
				<add_motion name="loading" first="0" last="60" length="2.0"/>
			</geometry>
		</object>
	</resource>
</resources>
