<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- What every level has around its field (design pixels, 0 0 at the bottom left; the
	     field and its rim take x 182 to 842, y 134 to 634): palms, trees, bushes, a bench and a
	     lamp on the lawn to the right, a few more below the tabs and above the field, all clear
	     of the field, the tabs, the menu button and the counters. -->
	<resource name="stuff" type="scene_resource">
		<geometry name="palm_1" model="yard_field.palm" shader="unlit" sort="-27" local="1.1 0 0 0 1.1 0 0 0 1 935 585 10"/>
		<geometry name="tree_1" model="yard_field.tree" shader="unlit" sort="-27" local="1 0 0 0 1 0 0 0 1 992 515 10"/>
		<geometry name="bush_1" model="yard_field.bush" shader="unlit" sort="-27" local="0.9 0 0 0 0.9 0 0 0 1 880 470 10"/>
		<geometry name="lamp_1" model="yard_field.lamp" shader="unlit" sort="-27" local="1.2 0 0 0 1.2 0 0 0 1 905 420 10"/>
		<geometry name="bench_1" model="yard_field.bench" shader="unlit" sort="-27" local="1.3 0 0 0 1.3 0 0 0 1 958 420 10"/>
		<geometry name="tree_2" model="yard_field.tree" shader="unlit" sort="-27" local="0.9 0 0 0 0.9 0 0 0 1 922 335 10"/>
		<geometry name="flowers_1" model="yard_buildings.decor_garden" shader="unlit" sort="-27" local="2 0 0 0 2 0 0 0 1 975 345 10"/>
		<geometry name="palm_2" model="yard_field.palm" shader="unlit" sort="-27" local="1 0 0 0 1 0 0 0 1 992 250 10"/>
		<geometry name="bush_2" model="yard_field.bush" shader="unlit" sort="-27" local="0.8 0 0 0 0.8 0 0 0 1 895 235 10"/>
		<geometry name="palm_3" model="yard_field.palm" shader="unlit" sort="-27" local="0.9 0 0 0 0.9 0 0 0 1 880 160 10"/>
		<geometry name="palm_4" model="yard_field.palm" shader="unlit" sort="-27" local="1 0 0 0 1 0 0 0 1 62 92 10"/>
		<geometry name="bush_3" model="yard_field.bush" shader="unlit" sort="-27" local="1 0 0 0 1 0 0 0 1 150 36 10"/>
		<geometry name="tree_3" model="yard_field.tree" shader="unlit" sort="-27" local="1 0 0 0 1 0 0 0 1 28 18 10"/>
		<geometry name="tree_4" model="yard_field.tree" shader="unlit" sort="-27" local="1.1 0 0 0 1.1 0 0 0 1 120 725 10"/>
		<geometry name="bush_4" model="yard_field.bush" shader="unlit" sort="-27" local="0.9 0 0 0 0.9 0 0 0 1 235 700 10"/>
		<geometry name="palm_5" model="yard_field.palm" shader="unlit" sort="-27" local="1 0 0 0 1 0 0 0 1 810 720 10"/>
		<geometry name="tree_5" model="yard_field.tree" shader="unlit" sort="-27" local="0.9 0 0 0 0.9 0 0 0 1 930 735 10"/>
	</resource>
</resources>
