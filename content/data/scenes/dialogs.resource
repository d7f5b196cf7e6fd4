<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- Story dialogs, named as their dialogs in "strings": a panel along the bottom of the
	     screen and one child per speaker, each with its portrait and its "text"; a speaker
	     fades in on "show" and out on "hide", and is unseen before its first line. Each
	     speaker wears the face the panel shows for them, with their name under it. -->
	<resource name="dlg_welcome" type="scene_resource">
		<object name="page" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 150 0">
			<add_motion name="start" first="0" last="15" length="0.4"/>
			<add_motion name="arrive" first="0" last="15" length="0.8"/>
			<geometry name="panel" model="menu.panel" shader="unlit" alpha_blend="true" sort="300" local="1.8 0 0 0 0.6 0 0 0 1 0 0 0"/>
		</object>
		<object name="assistant" motion="ui.fade" color="0 1 1 1" local="1 0 0 0 1 0 0 0 1 512 150 0">
			<add_motion name="show" first="0" last="15" length="0.4"/>
			<add_motion name="hide" first="60" last="75" length="0.3"/>
			<geometry name="portrait" model="panel.portrait_4" shader="unlit" alpha_blend="true" sort="301" local="1.3 0 0 0 1.3 0 0 0 1 -340 10 0"/>
			<text name="name" model="menu.label" font_id="0" alignment="cc" text_id="dialog_speaker_assistant" color="1 0.22 0.17 0.13" sort="302" local="1 0 0 0 1 0 0 0 1 -340 -55 0"/>
			<text name="text" model="menu.title" font_id="0" alignment="cc" text="" color="1 0.3 0.18 0.08" sort="302" local="1 0 0 0 1 0 0 0 1 40 0 0"/>
		</object>
		<object name="guest" motion="ui.fade" color="0 1 1 1" local="1 0 0 0 1 0 0 0 1 512 150 0">
			<add_motion name="show" first="0" last="15" length="0.4"/>
			<add_motion name="hide" first="60" last="75" length="0.3"/>
			<geometry name="portrait" model="panel.portrait_1" shader="unlit" alpha_blend="true" sort="301" local="1.3 0 0 0 1.3 0 0 0 1 340 10 0"/>
			<text name="name" model="menu.label" font_id="0" alignment="cc" text_id="dialog_speaker_guest" color="1 0.22 0.17 0.13" sort="302" local="1 0 0 0 1 0 0 0 1 340 -55 0"/>
			<text name="text" model="menu.title" font_id="0" alignment="cc" text="" color="1 0.3 0.18 0.08" sort="302" local="1 0 0 0 1 0 0 0 1 -40 0 0"/>
		</object>
	</resource>
	<resource name="dlg_palm_bay" type="scene_resource">
		<object name="page" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 150 0">
			<add_motion name="start" first="0" last="15" length="0.4"/>
			<add_motion name="arrive" first="0" last="15" length="0.8"/>
			<geometry name="panel" model="menu.panel" shader="unlit" alpha_blend="true" sort="300" local="1.8 0 0 0 0.6 0 0 0 1 0 0 0"/>
		</object>
		<object name="assistant" motion="ui.fade" color="0 1 1 1" local="1 0 0 0 1 0 0 0 1 512 150 0">
			<add_motion name="show" first="0" last="15" length="0.4"/>
			<add_motion name="hide" first="60" last="75" length="0.3"/>
			<geometry name="portrait" model="panel.portrait_4" shader="unlit" alpha_blend="true" sort="301" local="1.3 0 0 0 1.3 0 0 0 1 -340 10 0"/>
			<text name="name" model="menu.label" font_id="0" alignment="cc" text_id="dialog_speaker_assistant" color="1 0.22 0.17 0.13" sort="302" local="1 0 0 0 1 0 0 0 1 -340 -55 0"/>
			<text name="text" model="menu.title" font_id="0" alignment="cc" text="" color="1 0.3 0.18 0.08" sort="302" local="1 0 0 0 1 0 0 0 1 40 0 0"/>
		</object>
		<object name="guest" motion="ui.fade" color="0 1 1 1" local="1 0 0 0 1 0 0 0 1 512 150 0">
			<add_motion name="show" first="0" last="15" length="0.4"/>
			<add_motion name="hide" first="60" last="75" length="0.3"/>
			<geometry name="portrait" model="panel.portrait_1" shader="unlit" alpha_blend="true" sort="301" local="1.3 0 0 0 1.3 0 0 0 1 340 10 0"/>
			<text name="name" model="menu.label" font_id="0" alignment="cc" text_id="dialog_speaker_guest" color="1 0.22 0.17 0.13" sort="302" local="1 0 0 0 1 0 0 0 1 340 -55 0"/>
			<text name="text" model="menu.title" font_id="0" alignment="cc" text="" color="1 0.3 0.18 0.08" sort="302" local="1 0 0 0 1 0 0 0 1 -40 0 0"/>
		</object>
	</resource>
</resources>
