<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The first location: the yard's look (16 x 12 cells of 40 units, design pixels with
	     0 0 at the bottom left, cell (column c, row r) centred at (212 + 40 c, 604 - 40 r);
	     rows 10 and 11 drawn as the sea). Its layout comes from the description of the
	     same name, which its script loads. -->
	<resource name="location1" type="scene_resource">
		<camera name="view" ortho="true" zenable="false" local="1 0 0 0 1 0 0 0 1 0 0 -1800"/>
		<geometry name="lawn" model="yard_field.lawn" shader="unlit" sort="-30" local="1 0 0 0 1 0 0 0 1 512 384 40"/>
		<geometry name="rim" model="yard_field.rim" shader="unlit" sort="-29" local="1 0 0 0 1 0 0 0 1 512 384 30"/>
		<water2d name="water" model="yard_field.sea_water" shader="water" sort="-28" frames="16" frames_per_line="4" speed="2.4" local="1 0 0 0 1 0 0 0 1 512 384 25"/>
		<geometry name="sea" model="yard_field.sea" shader="unlit" sort="-28" local="1 0 0 0 1 0 0 0 1 512 384 20"/>
		<!-- The level's own motions, played over its subtree: a short beat that shows
		     nothing, so that starting, falling and appearing finish at once. -->
		<object name="beat" motion="ui.fade">
			<add_motion name="start" first="15" last="60" length="0.3"/>
			<add_motion name="fall" first="15" last="60" length="0.3"/>
			<add_motion name="appear" first="15" last="60" length="0.3"/>
		</object>
		<text name="counters" model="ui.caption" font_id="0" alignment="cc" text="" local="1 0 0 0 1 0 0 0 1 512 680 -300"/>
		<geometry name="field" model="yard_field.overlay" shader="unlit" alpha_blend="true" width="16" height="12" local="1 0 0 0 1 0 0 0 1 512 384 0"/>
	</resource>
</resources>
