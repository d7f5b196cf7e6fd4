<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<resource name="font_gain" type="font" space="9" scale="1.0">
		<texture name="font_gain_glyphs"/>
		<symbol char="48" rect="0 0 16 32" left="1" right="1"/>
		<symbol char="49" rect="17 0 32 32" left="2" right="1"/>
		<symbol char="50" rect="33 0 47 32" left="2" right="2"/>
		<symbol char="51" rect="48 0 64 32" left="1" right="1"/>
		<symbol char="52" rect="65 0 81 32" left="1" right="1"/>
		<symbol char="53" rect="82 0 97 32" left="2" right="1"/>
		<symbol char="54" rect="98 0 114 32" left="1" right="1"/>
		<symbol char="55" rect="115 0 131 32" left="1" right="1"/>
		<symbol char="56" rect="132 0 148 32" left="1" right="1"/>
		<symbol char="57" rect="149 0 165 32" left="1" right="1"/>
		<symbol char="43" rect="166 0 184 32" left="2" right="2"/>
		<symbol char="45" rect="185 0 194 32" left="1" right="1"/>
		<symbol char="46" rect="195 0 201 32" left="2" right="2"/>
		<symbol char="44" rect="202 0 209 32" left="1" right="2"/>
		<symbol char="47" rect="210 0 220 32" left="0" right="0"/>
	</resource>
</resources>
