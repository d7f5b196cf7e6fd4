<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The title screen and its windows, in design pixels (1024 x 768, y up, 0 0 at the bottom
	     left) as the default camera shows them. Buttons move over the states of the button
	     sheet and carry their caption as their first child; texts on the cream panels are dark.
	     A list row or the edit box shows the player's picture as the "logo" child, an icon
	     switcher of the pages "logo_1" to "logo_4". -->
	<resource name="mainmenu" type="scene_resource">
		<geometry name="backdrop" model="menu.backdrop" shader="unlit" local="1 0 0 0 1 0 0 0 1 512 384 20"/>
		<text name="title" model="menu.title" font_id="1" alignment="cc" text_id="game_title" motion="ui.fade" local="1.2 0 0 0 1.2 0 0 0 1 512 680 -1">
			<add_motion name="start" first="0" last="15" length="1.2"/>
		</text>
		<!-- The welcome line hangs under the text parent. -->
		<object name="text_parent" local="1 0 0 0 1 0 0 0 1 512 600 0">
			<text name="text_profile_welcome" model="menu.title" font_id="0" alignment="cc" text="" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
		</object>
		<!-- Every button of the menu, in the order Tab and the arrow keys step through them
		     (the mouse keeps lighting its own): faded in as the menu appears, out while the
		     game starts. -->
		<focus_group name="buttons" vertical="true" mouse="false" loop="true" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 440 0">
			<add_motion name="appear" first="0" last="15" length="0.5"/>
			<add_motion name="game_start" first="60" last="75" length="0.6"/>
			<button motion="ui.focus" name="text_profile_select" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 110 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="menu_profile" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="start" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="menu_start" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="options" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 -60 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="menu_options" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="quit" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 -120 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="menu_quit" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="jump" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 -356 -210 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="menu_jump" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="more_games" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 -356 -290 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="menu_more_games" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
				<text name="mark" model="menu.label" font_id="0" alignment="cc" text_id="menu_new" color="1 1 0.85 0.3" local="0.8 0 0 0 0.8 0 0 0 1 70 24 -2"/>
			</button>
			<button motion="ui.focus" name="credits" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 -356 -370 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="menu_credits" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="appstore" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 356 -290 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="0" alignment="cc" text_id="menu_appstore" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="rating" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 356 -360 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="menu_rating" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
		</focus_group>
		<!-- The game's own: the player's picture and name, the website badge (lit under the
		     mouse), the copyright line. -->
		<icon_switcher name="logo" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 140 690 -2">
			<add_motion name="appear" first="0" last="15" length="0.5"/>
			<add_motion name="working" first="15" last="60" length="1.0" loop="true"/>
			<add_motion name="show_male" first="0" last="15" length="0.4"/>
			<add_motion name="show_female" first="0" last="15" length="0.4"/>
			<geometry name="logo_1" model="menu.logo_1" shader="unlit" alpha_blend="true"/>
			<geometry name="logo_2" model="menu.logo_2" shader="unlit" alpha_blend="true" visible="false"/>
			<geometry name="logo_3" model="menu.logo_3" shader="unlit" alpha_blend="true" visible="false"/>
			<geometry name="logo_4" model="menu.logo_4" shader="unlit" alpha_blend="true" visible="false"/>
		</icon_switcher>
		<text name="name" model="menu.label" font_id="0" alignment="cc" text="" local="1 0 0 0 1 0 0 0 1 140 640 -2"/>
		<geometry name="logo_a" model="menu.website_a" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 930 710 -2"/>
		<geometry name="logo_na" model="menu.website_na" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 930 710 -2"/>
		<text name="copyright_kzt" model="menu.title" font_id="0" alignment="cc" text_id="copyright_kzt" visible="false" local="1 0 0 0 1 0 0 0 1 512 24 -2"/>
	</resource>

	<!-- In the low-detail mode the screen is drawn smaller: larger buttons and letters, the
	     captions a little smaller than the buttons grow so that the longest keep off their rims. -->
	<resource name="mainmenu_800x600" type="scene_resource">
		<geometry name="backdrop" model="menu.backdrop" shader="unlit" local="1 0 0 0 1 0 0 0 1 512 384 20"/>
		<text name="title" model="menu.title" font_id="1" alignment="cc" text_id="game_title" motion="ui.fade" local="1.4 0 0 0 1.4 0 0 0 1 512 680 -1">
			<add_motion name="start" first="0" last="15" length="1.2"/>
		</text>
		<!-- The welcome line hangs under the text parent. -->
		<object name="text_parent" local="1 0 0 0 1 0 0 0 1 512 600 0">
			<text name="text_profile_welcome" model="menu.title" font_id="1" alignment="cc" text="" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
		</object>
		<!-- Every button of the menu, in the order Tab and the arrow keys step through them
		     (the mouse keeps lighting its own): faded in as the menu appears, out while the
		     game starts. -->
		<focus_group name="buttons" vertical="true" mouse="false" loop="true" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 440 0">
			<add_motion name="appear" first="0" last="15" length="0.5"/>
			<add_motion name="game_start" first="60" last="75" length="0.6"/>
			<button motion="ui.focus" name="text_profile_select" model="menu.button" shader="unlit" alpha_blend="true" local="1.2 0 0 0 1.2 0 0 0 1 0 110 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="1" alignment="cc" text_id="menu_profile" local="0.75 0 0 0 0.75 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="start" model="menu.button" shader="unlit" alpha_blend="true" local="1.2 0 0 0 1.2 0 0 0 1 0 0 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="1" alignment="cc" text_id="menu_start" local="0.75 0 0 0 0.75 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="options" model="menu.button" shader="unlit" alpha_blend="true" local="1.2 0 0 0 1.2 0 0 0 1 0 -72 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="1" alignment="cc" text_id="menu_options" local="0.75 0 0 0 0.75 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="quit" model="menu.button" shader="unlit" alpha_blend="true" local="1.2 0 0 0 1.2 0 0 0 1 0 -144 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="1" alignment="cc" text_id="menu_quit" local="0.75 0 0 0 0.75 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="jump" model="menu.button" shader="unlit" alpha_blend="true" local="1.2 0 0 0 1.2 0 0 0 1 -340 -210 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="1" alignment="cc" text_id="menu_jump" local="0.75 0 0 0 0.75 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="more_games" model="menu.button" shader="unlit" alpha_blend="true" local="1.2 0 0 0 1.2 0 0 0 1 -340 -290 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="1" alignment="cc" text_id="menu_more_games" local="0.75 0 0 0 0.75 0 0 0 1 0 0 -1"/>
				<text name="mark" model="menu.label" font_id="0" alignment="cc" text_id="menu_new" color="1 1 0.85 0.3" local="0.8 0 0 0 0.8 0 0 0 1 70 24 -2"/>
			</button>
			<button motion="ui.focus" name="credits" model="menu.button" shader="unlit" alpha_blend="true" local="1.2 0 0 0 1.2 0 0 0 1 -340 -370 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="menu_credits" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="appstore" model="menu.button" shader="unlit" alpha_blend="true" local="1.2 0 0 0 1.2 0 0 0 1 340 -290 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="menu_appstore" local="0.75 0 0 0 0.75 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="rating" model="menu.button" shader="unlit" alpha_blend="true" local="1.2 0 0 0 1.2 0 0 0 1 340 -360 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="1" alignment="cc" text_id="menu_rating" local="0.75 0 0 0 0.75 0 0 0 1 0 0 -1"/>
			</button>
		</focus_group>
		<!-- The game's own: the player's picture and name, the website badge (lit under the
		     mouse), the copyright line. -->
		<icon_switcher name="logo" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 140 690 -2">
			<add_motion name="appear" first="0" last="15" length="0.5"/>
			<add_motion name="working" first="15" last="60" length="1.0" loop="true"/>
			<add_motion name="show_male" first="0" last="15" length="0.4"/>
			<add_motion name="show_female" first="0" last="15" length="0.4"/>
			<geometry name="logo_1" model="menu.logo_1" shader="unlit" alpha_blend="true"/>
			<geometry name="logo_2" model="menu.logo_2" shader="unlit" alpha_blend="true" visible="false"/>
			<geometry name="logo_3" model="menu.logo_3" shader="unlit" alpha_blend="true" visible="false"/>
			<geometry name="logo_4" model="menu.logo_4" shader="unlit" alpha_blend="true" visible="false"/>
		</icon_switcher>
		<text name="name" model="menu.label" font_id="0" alignment="cc" text="" local="1 0 0 0 1 0 0 0 1 140 640 -2"/>
		<geometry name="logo_a" model="menu.website_a" shader="unlit" alpha_blend="true" visible="false" local="1.2 0 0 0 1.2 0 0 0 1 930 710 -2"/>
		<geometry name="logo_na" model="menu.website_na" shader="unlit" alpha_blend="true" local="1.2 0 0 0 1.2 0 0 0 1 930 710 -2"/>
		<text name="copyright_kzt" model="menu.title" font_id="0" alignment="cc" text_id="copyright_kzt" visible="false" local="1 0 0 0 1 0 0 0 1 512 24 -2"/>
	</resource>

	<!-- The options: volumes, display and pointer, all written at once. The keyboard picks
	     only the close button: Enter clicks what it picks, which turns no box and moves no
	     slider, and the volume steps belong to their sliders. -->
	<resource name="options" type="scene_resource">
		<focus_group name="window_options" vertical="true" mouse="false" loop="true" local="1 0 0 0 1 0 0 0 1 512 384 -100">
			<geometry name="panel" not_focused="true" model="menu.panel" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
			<text name="title" not_focused="true" model="menu.title" font_id="1" alignment="cc" color="1 0.22 0.17 0.13" text_id="options_title" local="1 0 0 0 1 0 0 0 1 0 150 -2"/>
			<text name="label_sound" not_focused="true" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text_id="options_sound" local="1 0 0 0 1 0 0 0 1 -20 90 -2"/>
			<slider name="sound" not_focused="true" min="0" max="100" local="1 0 0 0 1 0 0 0 1 50 90 -2">
				<geometry name="track" model="menu.track" shader="unlit" object="tracker"/>
				<geometry name="knob" model="menu.knob" shader="unlit" alpha_blend="true" object="button" local="1 0 0 0 1 0 0 0 1 -113 0 -1"/>
				<button name="minus" model="menu.button_small" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 -150 0 -2">
					<text name="caption" model="menu.label" font_id="1" alignment="cc" text="–" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
				</button>
				<button name="plus" model="menu.button_small" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 150 0 -2">
					<text name="caption" model="menu.label" font_id="1" alignment="cc" text="+" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
				</button>
			</slider>
			<text name="label_music" not_focused="true" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text_id="options_music" local="1 0 0 0 1 0 0 0 1 -20 40 -2"/>
			<slider name="music" not_focused="true" min="0" max="100" local="1 0 0 0 1 0 0 0 1 50 40 -2">
				<geometry name="track" model="menu.track" shader="unlit" object="tracker"/>
				<geometry name="knob" model="menu.knob" shader="unlit" alpha_blend="true" object="button" local="1 0 0 0 1 0 0 0 1 -113 0 -1"/>
				<button name="minus" model="menu.button_small" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 -150 0 -2">
					<text name="caption" model="menu.label" font_id="1" alignment="cc" text="–" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
				</button>
				<button name="plus" model="menu.button_small" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 150 0 -2">
					<text name="caption" model="menu.label" font_id="1" alignment="cc" text="+" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
				</button>
			</slider>
			<checkbox name="fullscreen" not_focused="true" model="menu.check" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 -190 -20 -2"/>
			<text name="label_fullscreen" not_focused="true" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text_id="options_fullscreen" local="1 0 0 0 1 0 0 0 1 14 -20 -2"/>
			<checkbox name="system_cursor" not_focused="true" model="menu.check" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 -190 -60 -2"/>
			<text name="label_system_cursor" not_focused="true" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text_id="options_system_cursor" local="1 0 0 0 1 0 0 0 1 14 -60 -2"/>
			<checkbox name="low_quality" not_focused="true" model="menu.check" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 -190 -100 -2"/>
			<text name="label_low_quality" not_focused="true" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text_id="options_low_quality" local="1 0 0 0 1 0 0 0 1 14 -100 -2"/>
			<button motion="ui.focus" name="close" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 -150 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="close" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
		</focus_group>
	</resource>

	<!-- The players, and the saved games (the same scene, paged when they fill more rows). -->
	<resource name="profile_menu" type="scene_resource">
		<geometry name="panel" model="menu.panel" shader="unlit" alpha_blend="true" local="1 0 0 0 1.05 0 0 0 1 512 384 -100"/>
		<text name="title" model="menu.title" font_id="1" alignment="cc" color="1 0.22 0.17 0.13" text_id="profile_title" local="1 0 0 0 1 0 0 0 1 512 540 -102"/>
		<!-- The list: five rows, each with the player's picture, and its buttons. A row's
		     selection bar (behind it) and picture are its siblings: a child would take the row's
		     dark text colour. -->
		<geometry name="window_users" model="menu.list" shader="unlit" local="1 0 0 0 1 0 0 0 1 512 405 -102">
			<geometry name="user_text_0_selection" model="menu.row" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 72 -1"/>
			<menu_item name="user_text_0" model="menu.row" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 72 -2"/>
			<object name="user_text_0_picture" local="1 0 0 0 1 0 0 0 1 0 72 -2">
				<icon_switcher name="logo" local="0.6 0 0 0 0.6 0 0 0 1 160 0 -2" visible="false">
					<geometry name="logo_1" model="menu.logo_1" shader="unlit" alpha_blend="true"/>
					<geometry name="logo_2" model="menu.logo_2" shader="unlit" alpha_blend="true" visible="false"/>
					<geometry name="logo_3" model="menu.logo_3" shader="unlit" alpha_blend="true" visible="false"/>
					<geometry name="logo_4" model="menu.logo_4" shader="unlit" alpha_blend="true" visible="false"/>
				</icon_switcher>
			</object>
			<geometry name="user_text_1_selection" model="menu.row" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 36 -1"/>
			<menu_item name="user_text_1" model="menu.row" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 36 -2"/>
			<object name="user_text_1_picture" local="1 0 0 0 1 0 0 0 1 0 36 -2">
				<icon_switcher name="logo" local="0.6 0 0 0 0.6 0 0 0 1 160 0 -2" visible="false">
					<geometry name="logo_1" model="menu.logo_1" shader="unlit" alpha_blend="true"/>
					<geometry name="logo_2" model="menu.logo_2" shader="unlit" alpha_blend="true" visible="false"/>
					<geometry name="logo_3" model="menu.logo_3" shader="unlit" alpha_blend="true" visible="false"/>
					<geometry name="logo_4" model="menu.logo_4" shader="unlit" alpha_blend="true" visible="false"/>
				</icon_switcher>
			</object>
			<geometry name="user_text_2_selection" model="menu.row" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			<menu_item name="user_text_2" model="menu.row" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
			<object name="user_text_2_picture" local="1 0 0 0 1 0 0 0 1 0 0 -2">
				<icon_switcher name="logo" local="0.6 0 0 0 0.6 0 0 0 1 160 0 -2" visible="false">
					<geometry name="logo_1" model="menu.logo_1" shader="unlit" alpha_blend="true"/>
					<geometry name="logo_2" model="menu.logo_2" shader="unlit" alpha_blend="true" visible="false"/>
					<geometry name="logo_3" model="menu.logo_3" shader="unlit" alpha_blend="true" visible="false"/>
					<geometry name="logo_4" model="menu.logo_4" shader="unlit" alpha_blend="true" visible="false"/>
				</icon_switcher>
			</object>
			<geometry name="user_text_3_selection" model="menu.row" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 -36 -1"/>
			<menu_item name="user_text_3" model="menu.row" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 -36 -2"/>
			<object name="user_text_3_picture" local="1 0 0 0 1 0 0 0 1 0 -36 -2">
				<icon_switcher name="logo" local="0.6 0 0 0 0.6 0 0 0 1 160 0 -2" visible="false">
					<geometry name="logo_1" model="menu.logo_1" shader="unlit" alpha_blend="true"/>
					<geometry name="logo_2" model="menu.logo_2" shader="unlit" alpha_blend="true" visible="false"/>
					<geometry name="logo_3" model="menu.logo_3" shader="unlit" alpha_blend="true" visible="false"/>
					<geometry name="logo_4" model="menu.logo_4" shader="unlit" alpha_blend="true" visible="false"/>
				</icon_switcher>
			</object>
			<geometry name="user_text_4_selection" model="menu.row" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 -72 -1"/>
			<menu_item name="user_text_4" model="menu.row" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 -72 -2"/>
			<object name="user_text_4_picture" local="1 0 0 0 1 0 0 0 1 0 -72 -2">
				<icon_switcher name="logo" local="0.6 0 0 0 0.6 0 0 0 1 160 0 -2" visible="false">
					<geometry name="logo_1" model="menu.logo_1" shader="unlit" alpha_blend="true"/>
					<geometry name="logo_2" model="menu.logo_2" shader="unlit" alpha_blend="true" visible="false"/>
					<geometry name="logo_3" model="menu.logo_3" shader="unlit" alpha_blend="true" visible="false"/>
					<geometry name="logo_4" model="menu.logo_4" shader="unlit" alpha_blend="true" visible="false"/>
				</icon_switcher>
			</object>
			<button name="create" model="menu.button" shader="unlit" alpha_blend="true" local="0.46 0 0 0 0.62 0 0 0 1 -144 -135 -2">
				<text name="caption" model="menu.label" font_id="0" alignment="cc" text_id="create" local="2.17391 0 0 0 1.6129 0 0 0 1 0 0 -1"/>
			</button>
			<button name="rename" model="menu.button" shader="unlit" alpha_blend="true" local="0.46 0 0 0 0.62 0 0 0 1 -48 -135 -2">
				<text name="caption" model="menu.label" font_id="0" alignment="cc" text_id="rename" local="2.17391 0 0 0 1.6129 0 0 0 1 0 0 -1"/>
			</button>
			<button name="delete" model="menu.button" shader="unlit" alpha_blend="true" local="0.46 0 0 0 0.62 0 0 0 1 48 -135 -2">
				<text name="caption" model="menu.label" font_id="0" alignment="cc" text_id="delete" local="2.17391 0 0 0 1.6129 0 0 0 1 0 0 -1"/>
			</button>
			<button name="ok" model="menu.button" shader="unlit" alpha_blend="true" local="0.46 0 0 0 0.62 0 0 0 1 144 -135 -2">
				<text name="caption" model="menu.label" font_id="0" alignment="cc" text_id="ok" local="2.17391 0 0 0 1.6129 0 0 0 1 0 0 -1"/>
			</button>
		</geometry>
	</resource>

	<!-- Asking to rate the game. -->
	<resource name="window_rating" type="scene_resource">
		<object name="window" local="1 0 0 0 1 0 0 0 1 512 384 -100">
			<geometry name="panel" model="menu.panel" shader="unlit" alpha_blend="true" local="1 0 0 0 0.7 0 0 0 1 0 0 0"/>
			<text name="title" model="menu.title" font_id="1" alignment="cc" color="1 0.22 0.17 0.13" text_id="rating_title" local="1 0 0 0 1 0 0 0 1 0 80 -2"/>
			<text name="text" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text_id="rating_text" local="1 0 0 0 1 0 0 0 1 0 16 -2"/>
			<button name="rate_now" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 -115 -70 -2">
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="rate_now" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
			<button name="cancel" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 115 -70 -2">
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="rate_later" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
		</object>
	</resource>

	<!-- The shared message boxes, in front of every window. -->
	<resource name="mb_ok" type="scene_resource">
		<focus_group name="window_profile_small" mouse="false" loop="true" local="1 0 0 0 1 0 0 0 1 512 384 -900">
			<geometry name="panel" not_focused="true" model="menu.panel" shader="unlit" alpha_blend="true" local="1.1 0 0 0 0.55 0 0 0 1 0 0 0"/>
			<text name="text_title" not_focused="true" model="menu.title" font_id="1" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 60 -2"/>
			<text name="text_window" not_focused="true" model="menu.title" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 12 -2"/>
			<button motion="ui.focus" name="ok" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 0 -55 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="ok" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
		</focus_group>
	</resource>
	<resource name="mb_yn" type="scene_resource">
		<focus_group name="window_profile_small" mouse="false" loop="true" local="1 0 0 0 1 0 0 0 1 512 384 -900">
			<geometry name="panel" not_focused="true" model="menu.panel" shader="unlit" alpha_blend="true" local="1.1 0 0 0 0.55 0 0 0 1 0 0 0"/>
			<text name="text_title" not_focused="true" model="menu.title" font_id="1" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 60 -2"/>
			<text name="text_window" not_focused="true" model="menu.title" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 12 -2"/>
			<button motion="ui.focus" name="yes" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 -115 -55 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="yes" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="no" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 115 -55 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="no" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
		</focus_group>
	</resource>
	<!-- The name prompt. The keyboard picks OK and Cancel only: the picture's arrows belong to
	     their switcher, and Enter would not turn the box. -->
	<resource name="edit_box" type="scene_resource">
		<focus_group name="window_profile_small_q" mouse="false" loop="true" local="1 0 0 0 1 0 0 0 1 512 384 -900">
			<geometry name="panel" not_focused="true" model="menu.panel" shader="unlit" alpha_blend="true" local="1 0 0 0 0.8 0 0 0 1 0 0 0"/>
			<text name="text_title" not_focused="true" model="menu.title" font_id="1" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 110 -2"/>
			<text name="text_window" not_focused="true" model="menu.title" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 0 70 -2"/>
			<geometry name="field" not_focused="true" model="menu.field" shader="unlit" local="1 0 0 0 1 0 0 0 1 0 20 -2"/>
			<editbox name="edit_box" not_focused="true" model="menu.field" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" max_length="16" sound="key_type" refused_sound="key_refused" text="" local="1 0 0 0 1 0 0 0 1 0 20 -3"/>
			<checkbox name="male" not_focused="true" model="menu.check" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 -200 -40 -2"/>
			<text name="label_male" not_focused="true" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text_id="profile_male" local="1 0 0 0 1 0 0 0 1 4 -40 -2"/>
			<text name="label_logo" not_focused="true" model="menu.label" font_id="0" alignment="rc" color="1 0.22 0.17 0.13" text_id="profile_picture" local="1 0 0 0 1 0 0 0 1 -110 -40 -2"/>
			<icon_switcher name="logo" not_focused="true" local="0.8 0 0 0 0.8 0 0 0 1 150 -40 -2">
				<geometry name="logo_1" model="menu.logo_1" shader="unlit" alpha_blend="true"/>
				<geometry name="logo_2" model="menu.logo_2" shader="unlit" alpha_blend="true" visible="false"/>
				<geometry name="logo_3" model="menu.logo_3" shader="unlit" alpha_blend="true" visible="false"/>
				<geometry name="logo_4" model="menu.logo_4" shader="unlit" alpha_blend="true" visible="false"/>
				<button name="prev" model="menu.button_small" shader="unlit" alpha_blend="true" local="0.875 0 0 0 0.875 0 0 0 1 -62 0 -2">
					<text name="caption" model="menu.label" font_id="1" alignment="cc" text="&lt;" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
				</button>
				<button name="next" model="menu.button_small" shader="unlit" alpha_blend="true" local="0.875 0 0 0 0.875 0 0 0 1 62 0 -2">
					<text name="caption" model="menu.label" font_id="1" alignment="cc" text="&#x3E;" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
				</button>
			</icon_switcher>
			<button motion="ui.focus" name="ok" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 -115 -100 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="ok" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
			<button motion="ui.focus" name="cancel" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 115 -100 -2">
				<add_motion name="normal" first="0" last="0" length="0.1"/>
				<add_motion name="focused" first="0" last="6" length="0.12"/>
				<add_motion name="pushed" first="6" last="10" length="0.12"/>
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="cancel" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</button>
		</focus_group>
	</resource>
</resources>
