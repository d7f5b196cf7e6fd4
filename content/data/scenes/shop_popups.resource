<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The hover popups of the shop's option buttons and of the build buttons, seen like the
	     yard (x to the right, y up, design pixels). A popup measures its first child, so each
	     starts with its panel; a figure the player cannot pay turns to font 31, the big one,
	     so rows stand far enough apart for it and the signs stand right of the figures. Texts
	     keep a scale of one: a scaled text draws its letters scaled.
	     The shop's popups are shown where they stand: each stands above its button on the
	     shop's page (upgrade 550, sell and buy 656, demolish 762, all at 72 and 47 high). -->

	<!-- What the building offered for sale costs. -->
	<resource name="buy_popup" type="scene_resource">
		<object name="hotel_button_popup" local="1 0 0 0 1 0 0 0 1 656 120 0">
			<geometry name="back" model="yard_buildings.panel" shader="unlit" local="0.6 0 0 0 0.4 0 0 0 1 0 0 0"/>
			<geometry name="coin" model="yard_buildings.income_coin" shader="unlit" local="1 0 0 0 1 0 0 0 1 -36 0 -1"/>
			<text color="1 0.22 0.17 0.13" name="cost" model="yard_buildings.caption_small" font_id="29" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 10 0 -2"/>
		</object>
	</resource>

	<!-- What selling the building brings. -->
	<resource name="sell_popup" type="scene_resource">
		<object name="hotel_button_popup" local="1 0 0 0 1 0 0 0 1 656 120 0">
			<geometry name="back" model="yard_buildings.panel" shader="unlit" local="0.6 0 0 0 0.4 0 0 0 1 0 0 0"/>
			<geometry name="coin" model="yard_buildings.income_coin" shader="unlit" local="1 0 0 0 1 0 0 0 1 -36 0 -1"/>
			<text color="1 0.22 0.17 0.13" name="cost" model="yard_buildings.caption_small" font_id="29" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 10 0 -2"/>
		</object>
	</resource>

	<!-- The materials a demolition takes. -->
	<resource name="demolish_popup" type="scene_resource">
		<object name="hotel_button_popup" local="1 0 0 0 1 0 0 0 1 762 120 0">
			<geometry name="back" model="yard_buildings.panel" shader="unlit" local="0.6 0 0 0 0.4 0 0 0 1 0 0 0"/>
			<geometry name="coin" model="yard_buildings.repair_icon" shader="unlit" local="1 0 0 0 1 0 0 0 1 -36 0 -1"/>
			<text color="1 0.22 0.17 0.13" name="cost" model="yard_buildings.caption_small" font_id="29" alignment="cc" text="0" local="1 0 0 0 1 0 0 0 1 10 0 -2"/>
		</object>
	</resource>

	<!-- The next upgrade level's materials ("m") and workers ("w"), with a sign for each the
	     player is short of. -->
	<resource name="upgrade" type="scene_resource">
		<object name="hotel_button_popup" local="1 0 0 0 1 0 0 0 1 550 142 0">
			<geometry name="back" model="yard_buildings.panel" shader="unlit" local="0.9 0 0 0 0.9 0 0 0 1 0 0 0"/>
			<text color="1 0.22 0.17 0.13" name="label_m" model="yard_buildings.caption_small" font_id="0" alignment="lc" text_id="popup_materials" local="1 0 0 0 1 0 0 0 1 -28 18 -1"/>
			<text color="1 0.22 0.17 0.13" name="m" model="yard_buildings.caption_small" font_id="29" alignment="rc" text="0" local="1 0 0 0 1 0 0 0 1 10 18 -2"/>
			<geometry name="no_material" model="yard_buildings.no_road" shader="unlit" visible="false" local="0.6 0 0 0 0.6 0 0 0 1 60 18 -3"/>
			<text color="1 0.22 0.17 0.13" name="label_w" model="yard_buildings.caption_small" font_id="0" alignment="lc" text_id="popup_workers" local="1 0 0 0 1 0 0 0 1 -28 -18 -1"/>
			<text color="1 0.22 0.17 0.13" name="w" model="yard_buildings.caption_small" font_id="29" alignment="rc" text="0" local="1 0 0 0 1 0 0 0 1 10 -18 -2"/>
			<geometry name="no_worker" model="yard_buildings.no_road" shader="unlit" visible="false" local="0.6 0 0 0 0.6 0 0 0 1 60 -18 -3"/>
		</object>
	</resource>

	<!-- A build button's needs: the type's name, its materials ("m") and workers ("w"), with a
	     sign for each the player is short of. The panel is stretched to take the widest name
	     in its border; the texts and signs are scaled back so that they keep their size. -->
	<resource name="button_popup" type="scene_resource">
		<geometry name="back" model="yard_buildings.panel" shader="unlit" local="1.2 0 0 0 1.1 0 0 0 1 0 0 0">
			<text color="1 0.22 0.17 0.13" name="name" model="yard_buildings.caption_wide" font_id="2" alignment="cc" text_id="hotel_button_0" local="0.6667 0 0 0 0.7273 0 0 0 1 0 31 -1"/>
			<text color="1 0.22 0.17 0.13" name="label_m" model="yard_buildings.caption_small" font_id="0" alignment="lc" text_id="popup_materials" local="0.8333 0 0 0 0.9091 0 0 0 1 -30 3.6 -1"/>
			<text color="1 0.22 0.17 0.13" name="m" model="yard_buildings.caption_small" font_id="29" alignment="rc" text="0" local="0.8333 0 0 0 0.9091 0 0 0 1 11.6667 3.6 -2"/>
			<geometry name="no_material" model="yard_buildings.no_road" shader="unlit" visible="false" local="0.5 0 0 0 0.5455 0 0 0 1 55 3.6 -3"/>
			<text color="1 0.22 0.17 0.13" name="label_w" model="yard_buildings.caption_small" font_id="0" alignment="lc" text_id="popup_workers" local="0.8333 0 0 0 0.9091 0 0 0 1 -30 -25.5 -1"/>
			<text color="1 0.22 0.17 0.13" name="w" model="yard_buildings.caption_small" font_id="29" alignment="rc" text="0" local="0.8333 0 0 0 0.9091 0 0 0 1 11.6667 -25.5 -2"/>
			<geometry name="no_worker" model="yard_buildings.no_road" shader="unlit" visible="false" local="0.5 0 0 0 0.5455 0 0 0 1 55 -25.5 -3"/>
		</geometry>
	</resource>
</resources>
