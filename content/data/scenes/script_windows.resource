<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The windows scripts open, in design pixels (1024 x 768, y up, 0 0 at the bottom left) as
	     the default camera shows them, above the level (sort 500 and up). Motions sit on plain
	     parents, so that their colour keys fade what lies below without tinting it. -->

	<!-- A postcard: a press outside the card or on "ok" puts it away. -->
	<resource name="doc_postcard" type="scene_resource">
		<object name="dim" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 384 -900">
			<add_motion name="appear" first="0" last="15" length="0.3"/>
			<add_motion name="disappear" first="60" last="75" length="0.3"/>
			<geometry name="shade" model="ui.backdrop" shader="unlit" alpha_blend="true" color="0.55 0 0 0" sort="500"/>
		</object>
		<!-- The page: its own shape is the inside of the card. -->
		<geometry name="back" model="minigames.postcard" shader="unlit" alpha_blend="true" motion="ui.fade" sort="501" local="1 0 0 0 1 0 0 0 1 512 384 -910">
			<add_motion name="appear" first="0" last="15" length="0.3"/>
			<add_motion name="disappear" first="60" last="75" length="0.3"/>
			<text name="title" model="menu.label" font_id="1" alignment="cc" text_id="doc_postcard_title" color="1 0.55 0.2 0.15" sort="503" local="0.8 0 0 0 0.8 0 0 0 1 90 135 -1"/>
			<text name="line_1" model="menu.label" font_id="0" alignment="cc" text_id="doc_postcard_line_1" color="1 0.25 0.22 0.3" sort="503" local="0.8 0 0 0 0.8 0 0 0 1 150 72 -1"/>
			<text name="line_2" model="menu.label" font_id="0" alignment="cc" text_id="doc_postcard_line_2" color="1 0.25 0.22 0.3" sort="503" local="0.8 0 0 0 0.8 0 0 0 1 150 26 -1"/>
			<text name="line_3" model="menu.label" font_id="0" alignment="cc" text_id="doc_postcard_line_3" color="1 0.25 0.22 0.3" sort="503" local="0.8 0 0 0 0.8 0 0 0 1 150 -21 -1"/>
			<text name="line_4" model="menu.label" font_id="0" alignment="cc" text_id="doc_postcard_line_4" color="1 0.25 0.22 0.3" sort="503" local="0.8 0 0 0 0.8 0 0 0 1 150 -68 -1"/>
			<button name="ok" model="menu.button" shader="unlit" alpha_blend="true" sort="504" local="0.75 0 0 0 0.75 0 0 0 1 150 -140 -2"><text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="ok" sort="505" local="1 0 0 0 1 0 0 0 1 0 0 -1"/></button>
		</geometry>
	</resource>

	<!-- The beach search: eight finds in the picture, their silhouettes in the inventory below
	     it; each slot's "item" is the find's icon that flies in. -->
	<resource name="ispy_beach" type="scene_resource">
		<geometry name="back" model="minigames.beach" shader="unlit" motion="ui.fade" sort="510" local="1 0 0 0 1 0 0 0 1 512 420 -900">
			<add_motion name="appear" first="0" last="15" length="0.3"/>
			<add_motion name="disappear" first="60" last="75" length="0.3"/>
			<geometry name="shell" model="minigames.find_0" shader="unlit" alpha_blend="true" sort="511" local="1 0 0 0 1 0 0 0 1 -300 -150 -1"/>
			<geometry name="starfish" model="minigames.find_1" shader="unlit" alpha_blend="true" sort="511" local="1 0 0 0 1 0 0 0 1 250 -190 -1"/>
			<geometry name="crab" model="minigames.find_2" shader="unlit" alpha_blend="true" sort="511" local="1 0 0 0 1 0 0 0 1 -90 -230 -1"/>
			<geometry name="bucket" model="minigames.find_3" shader="unlit" alpha_blend="true" sort="511" local="1 0 0 0 1 0 0 0 1 330 60 -1"/>
			<geometry name="ball" model="minigames.find_4" shader="unlit" alpha_blend="true" sort="511" local="1 0 0 0 1 0 0 0 1 -240 10 -1"/>
			<geometry name="fish" model="minigames.find_5" shader="unlit" alpha_blend="true" sort="511" local="1 0 0 0 1 0 0 0 1 60 150 -1"/>
			<geometry name="sun" model="minigames.find_6" shader="unlit" alpha_blend="true" sort="511" local="1 0 0 0 1 0 0 0 1 160 240 -1"/>
			<geometry name="bottle" model="minigames.find_7" shader="unlit" alpha_blend="true" sort="511" local="1 0 0 0 1 0 0 0 1 20 -120 -1"/>
			<object name="interface">
				<geometry name="bar" model="menu.panel" shader="unlit" alpha_blend="true" sort="512" local="1.84 0 0 0 0.26 0 0 0 1 -6 -365 -2"/>
				<object name="inventory" local="1 0 0 0 1 0 0 0 1 -125 -365 -3">
					<object name="shell" local="1 0 0 0 1 0 0 0 1 -245 0 0"><geometry name="contour" model="minigames.contour_0" shader="unlit" alpha_blend="true" sort="513"/><geometry name="item" model="minigames.find_0" shader="unlit" alpha_blend="true" sort="520" visible="false"/></object>
					<object name="starfish" local="1 0 0 0 1 0 0 0 1 -175 0 0"><geometry name="contour" model="minigames.contour_1" shader="unlit" alpha_blend="true" sort="513"/><geometry name="item" model="minigames.find_1" shader="unlit" alpha_blend="true" sort="520" visible="false"/></object>
					<object name="crab" local="1 0 0 0 1 0 0 0 1 -105 0 0"><geometry name="contour" model="minigames.contour_2" shader="unlit" alpha_blend="true" sort="513"/><geometry name="item" model="minigames.find_2" shader="unlit" alpha_blend="true" sort="520" visible="false"/></object>
					<object name="bucket" local="1 0 0 0 1 0 0 0 1 -35 0 0"><geometry name="contour" model="minigames.contour_3" shader="unlit" alpha_blend="true" sort="513"/><geometry name="item" model="minigames.find_3" shader="unlit" alpha_blend="true" sort="520" visible="false"/></object>
					<object name="ball" local="1 0 0 0 1 0 0 0 1 35 0 0"><geometry name="contour" model="minigames.contour_4" shader="unlit" alpha_blend="true" sort="513"/><geometry name="item" model="minigames.find_4" shader="unlit" alpha_blend="true" sort="520" visible="false"/></object>
					<object name="fish" local="1 0 0 0 1 0 0 0 1 105 0 0"><geometry name="contour" model="minigames.contour_5" shader="unlit" alpha_blend="true" sort="513"/><geometry name="item" model="minigames.find_5" shader="unlit" alpha_blend="true" sort="520" visible="false"/></object>
					<object name="sun" local="1 0 0 0 1 0 0 0 1 175 0 0"><geometry name="contour" model="minigames.contour_6" shader="unlit" alpha_blend="true" sort="513"/><geometry name="item" model="minigames.find_6" shader="unlit" alpha_blend="true" sort="520" visible="false"/></object>
					<object name="bottle" local="1 0 0 0 1 0 0 0 1 245 0 0"><geometry name="contour" model="minigames.contour_7" shader="unlit" alpha_blend="true" sort="513"/><geometry name="item" model="minigames.find_7" shader="unlit" alpha_blend="true" sort="520" visible="false"/></object>
				</object>
				<button name="skip" model="menu.button" shader="unlit" alpha_blend="true" sort="514" local="0.6 0 0 0 0.6 0 0 0 1 330 -345 -2"><text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="minigame_skip" sort="515" local="1 0 0 0 1 0 0 0 1 0 0 -1"/></button>
				<button name="menu" model="menu.button" shader="unlit" alpha_blend="true" sort="514" local="0.6 0 0 0 0.6 0 0 0 1 330 -388 -2"><text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="minigame_menu" sort="515" local="1 0 0 0 1 0 0 0 1 0 0 -1"/></button>
			</object>
		</geometry>
		<!-- Unseen until "win" fades it in and out. -->
		<object name="banner" color="0 1 1 1" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 400 -960">
			<add_motion name="win" first="0" last="75" length="1.6"/>
			<text name="well_done" model="menu.title" font_id="1" alignment="cc" text_id="minigame_win" color="1 0.55 0.2 0.15" sort="530" local="1.6 0 0 0 1.6 0 0 0 1 0 0 0"/>
		</object>
	</resource>
	<!-- The glint of a find, played where it was found. -->
	<resource name="ispy_sfx" type="scene_resource">
		<object name="glint" color="0 1 1 1" motion="ui.fade">
			<add_motion name="ispy_sfx" first="0" last="75" length="0.45"/>
			<geometry name="sparkle" model="minigames.sparkle" shader="unlit" alpha_blend="true" sort="560"/>
		</object>
	</resource>

	<!-- Six pairs of cards face down: a card draws its back, its face is the child of its own
	     name ("card" names the face) and shows on "turn_1", which holds it up for a moment
	     after it has faded in so that a pair that differs can be read; "hide" takes a pair away. -->
	<resource name="cards_shells" type="scene_resource">
		<object name="dim" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 384 -900">
			<add_motion name="appear" first="0" last="15" length="0.3"/>
			<add_motion name="disappear" first="60" last="75" length="0.3"/>
			<geometry name="shade" model="ui.backdrop" shader="unlit" alpha_blend="true" color="0.55 0 0 0" sort="540"/>
		</object>
		<geometry name="back" model="menu.panel" shader="unlit" alpha_blend="true" motion="ui.fade" sort="541" local="1.35 0 0 0 0.95 0 0 0 1 512 400 -905">
			<add_motion name="appear" first="0" last="15" length="0.3"/>
			<add_motion name="disappear" first="60" last="75" length="0.3"/>
			<object name="interface" local="0.740741 0 0 0 1.05263 0 0 0 1 0 0 0">
				<button name="skip" model="menu.button" shader="unlit" alpha_blend="true" sort="544" local="0.6 0 0 0 0.6 0 0 0 1 120 -215 -2"><text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="minigame_skip" sort="545" local="1 0 0 0 1 0 0 0 1 0 0 -1"/></button>
				<button name="menu" model="menu.button" shader="unlit" alpha_blend="true" sort="544" local="0.6 0 0 0 0.6 0 0 0 1 -120 -215 -2"><text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="minigame_menu" sort="545" local="1 0 0 0 1 0 0 0 1 0 0 -1"/></button>
			</object>
		</geometry>
		<geometry name="card_21" model="minigames.card_back" shader="unlit" alpha_blend="true" motion="ui.fade" sort="542" local="1 0 0 0 1 0 0 0 1 262 495 -910">
			<add_motion name="hide" first="60" last="75" length="0.4"/>
			<geometry name="card_21" card="fish" model="minigames.face_5" shader="unlit" alpha_blend="true" color="0 1 1 1" motion="ui.fade" sort="543" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="turn_1" first="0" last="45" length="1.05"/>
				<add_motion name="turn_2" first="60" last="75" length="0.35"/>
			</geometry>
		</geometry>
		<geometry name="card_11" model="minigames.card_back" shader="unlit" alpha_blend="true" motion="ui.fade" sort="542" local="1 0 0 0 1 0 0 0 1 362 495 -910">
			<add_motion name="hide" first="60" last="75" length="0.4"/>
			<geometry name="card_11" card="shell" model="minigames.face_1" shader="unlit" alpha_blend="true" color="0 1 1 1" motion="ui.fade" sort="543" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="turn_1" first="0" last="45" length="1.05"/>
				<add_motion name="turn_2" first="60" last="75" length="0.35"/>
			</geometry>
		</geometry>
		<geometry name="card_33" model="minigames.card_back" shader="unlit" alpha_blend="true" motion="ui.fade" sort="542" local="1 0 0 0 1 0 0 0 1 462 495 -910">
			<add_motion name="hide" first="60" last="75" length="0.4"/>
			<geometry name="card_33" card="sun" model="minigames.face_6" shader="unlit" alpha_blend="true" color="0 1 1 1" motion="ui.fade" sort="543" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="turn_1" first="0" last="45" length="1.05"/>
				<add_motion name="turn_2" first="60" last="75" length="0.35"/>
			</geometry>
		</geometry>
		<geometry name="card_13" model="minigames.card_back" shader="unlit" alpha_blend="true" motion="ui.fade" sort="542" local="1 0 0 0 1 0 0 0 1 562 495 -910">
			<add_motion name="hide" first="60" last="75" length="0.4"/>
			<geometry name="card_13" card="crab" model="minigames.face_3" shader="unlit" alpha_blend="true" color="0 1 1 1" motion="ui.fade" sort="543" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="turn_1" first="0" last="45" length="1.05"/>
				<add_motion name="turn_2" first="60" last="75" length="0.35"/>
			</geometry>
		</geometry>
		<geometry name="card_32" model="minigames.card_back" shader="unlit" alpha_blend="true" motion="ui.fade" sort="542" local="1 0 0 0 1 0 0 0 1 662 495 -910">
			<add_motion name="hide" first="60" last="75" length="0.4"/>
			<geometry name="card_32" card="ball" model="minigames.face_4" shader="unlit" alpha_blend="true" color="0 1 1 1" motion="ui.fade" sort="543" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="turn_1" first="0" last="45" length="1.05"/>
				<add_motion name="turn_2" first="60" last="75" length="0.35"/>
			</geometry>
		</geometry>
		<geometry name="card_24" model="minigames.card_back" shader="unlit" alpha_blend="true" motion="ui.fade" sort="542" local="1 0 0 0 1 0 0 0 1 762 495 -910">
			<add_motion name="hide" first="60" last="75" length="0.4"/>
			<geometry name="card_24" card="crab" model="minigames.face_3" shader="unlit" alpha_blend="true" color="0 1 1 1" motion="ui.fade" sort="543" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="turn_1" first="0" last="45" length="1.05"/>
				<add_motion name="turn_2" first="60" last="75" length="0.35"/>
			</geometry>
		</geometry>
		<geometry name="card_12" model="minigames.card_back" shader="unlit" alpha_blend="true" motion="ui.fade" sort="542" local="1 0 0 0 1 0 0 0 1 262 345 -910">
			<add_motion name="hide" first="60" last="75" length="0.4"/>
			<geometry name="card_12" card="starfish" model="minigames.face_2" shader="unlit" alpha_blend="true" color="0 1 1 1" motion="ui.fade" sort="543" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="turn_1" first="0" last="45" length="1.05"/>
				<add_motion name="turn_2" first="60" last="75" length="0.35"/>
			</geometry>
		</geometry>
		<geometry name="card_31" model="minigames.card_back" shader="unlit" alpha_blend="true" motion="ui.fade" sort="542" local="1 0 0 0 1 0 0 0 1 362 345 -910">
			<add_motion name="hide" first="60" last="75" length="0.4"/>
			<geometry name="card_31" card="starfish" model="minigames.face_2" shader="unlit" alpha_blend="true" color="0 1 1 1" motion="ui.fade" sort="543" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="turn_1" first="0" last="45" length="1.05"/>
				<add_motion name="turn_2" first="60" last="75" length="0.35"/>
			</geometry>
		</geometry>
		<geometry name="card_14" model="minigames.card_back" shader="unlit" alpha_blend="true" motion="ui.fade" sort="542" local="1 0 0 0 1 0 0 0 1 462 345 -910">
			<add_motion name="hide" first="60" last="75" length="0.4"/>
			<geometry name="card_14" card="ball" model="minigames.face_4" shader="unlit" alpha_blend="true" color="0 1 1 1" motion="ui.fade" sort="543" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="turn_1" first="0" last="45" length="1.05"/>
				<add_motion name="turn_2" first="60" last="75" length="0.35"/>
			</geometry>
		</geometry>
		<geometry name="card_22" model="minigames.card_back" shader="unlit" alpha_blend="true" motion="ui.fade" sort="542" local="1 0 0 0 1 0 0 0 1 562 345 -910">
			<add_motion name="hide" first="60" last="75" length="0.4"/>
			<geometry name="card_22" card="sun" model="minigames.face_6" shader="unlit" alpha_blend="true" color="0 1 1 1" motion="ui.fade" sort="543" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="turn_1" first="0" last="45" length="1.05"/>
				<add_motion name="turn_2" first="60" last="75" length="0.35"/>
			</geometry>
		</geometry>
		<geometry name="card_34" model="minigames.card_back" shader="unlit" alpha_blend="true" motion="ui.fade" sort="542" local="1 0 0 0 1 0 0 0 1 662 345 -910">
			<add_motion name="hide" first="60" last="75" length="0.4"/>
			<geometry name="card_34" card="fish" model="minigames.face_5" shader="unlit" alpha_blend="true" color="0 1 1 1" motion="ui.fade" sort="543" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="turn_1" first="0" last="45" length="1.05"/>
				<add_motion name="turn_2" first="60" last="75" length="0.35"/>
			</geometry>
		</geometry>
		<geometry name="card_23" model="minigames.card_back" shader="unlit" alpha_blend="true" motion="ui.fade" sort="542" local="1 0 0 0 1 0 0 0 1 762 345 -910">
			<add_motion name="hide" first="60" last="75" length="0.4"/>
			<geometry name="card_23" card="shell" model="minigames.face_1" shader="unlit" alpha_blend="true" color="0 1 1 1" motion="ui.fade" sort="543" local="1 0 0 0 1 0 0 0 1 0 0 -1">
				<add_motion name="turn_1" first="0" last="45" length="1.05"/>
				<add_motion name="turn_2" first="60" last="75" length="0.35"/>
			</geometry>
		</geometry>
		<!-- Unseen until "win" fades it in and out. -->
		<object name="banner" color="0 1 1 1" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 400 -960">
			<add_motion name="win" first="0" last="75" length="1.6"/>
			<text name="well_done" model="menu.title" font_id="1" alignment="cc" text_id="minigame_win" color="1 0.55 0.2 0.15" sort="550" local="1.6 0 0 0 1.6 0 0 0 1 0 0 0"/>
		</object>
	</resource>
	<!-- The glint a pair leaves with. -->
	<resource name="minigame_1_sfx" type="scene_resource">
		<object name="glint" color="0 1 1 1" motion="ui.fade">
			<add_motion name="hide" first="0" last="75" length="0.4"/>
			<geometry name="sparkle" model="minigames.sparkle" shader="unlit" alpha_blend="true" sort="545" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
		</object>
	</resource>
</resources>
