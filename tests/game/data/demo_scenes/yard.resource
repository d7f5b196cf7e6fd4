<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The yard: a level of 16 x 12 cells of 40 units, seen straight from above in design
	     pixels (x to the right, y up, 0 0 at the bottom left of the 1024 x 768 screen; heights
	     toward -z). The field spans x 192 to 832 and y 144 to 624: cell (column c, row r) has
	     its centre at (212 + 40 c, 604 - 40 r). Rows 10 and 11 are drawn as the sea. -->
	<resource name="yard" type="scene_resource">
		<camera name="view" ortho="true" zenable="false" local="1 0 0 0 1 0 0 0 1 0 0 -1800"/>
		<geometry name="lawn" model="yard_field.lawn" shader="unlit" sort="-30" local="1 0 0 0 1 0 0 0 1 512 384 40"/>
		<geometry name="rim" model="yard_field.rim" shader="unlit" sort="-29" local="1 0 0 0 1 0 0 0 1 512 384 30"/>
		<water2d name="water" model="yard_field.sea_water" shader="water" sort="-28" frames="16" frames_per_line="4" speed="2.4" local="1 0 0 0 1 0 0 0 1 512 384 25"/>
		<geometry name="sea" model="yard_field.sea" shader="unlit" sort="-28" local="1 0 0 0 1 0 0 0 1 512 384 20"/>
		<!-- The build overlay: shown by the field while the player places a building. -->
		<!-- The counters of the level, one line above the field. -->
		<text name="counters" model="ui.caption" font_id="0" alignment="cc" text="" local="1 0 0 0 1 0 0 0 1 512 680 -300"/>
		<geometry name="field" model="yard_field.overlay" shader="unlit" alpha_blend="true" width="16" height="12" local="1 0 0 0 1 0 0 0 1 512 384 0"/>
	</resource>
</resources>
