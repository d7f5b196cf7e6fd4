<?xml version="1.0" encoding="UTF-8"?>
<resources>
	<!-- The research lab, in design pixels (1024 x 768, y up) as the default camera shows it: one
	     button per research on the framed ground (named after its research, with its price in
	     "cost", the tick "done" and the kind of its hover popup in "hint") in three rows (upgrades
	     and guests, building and materials, the bonus perks), the research points,
	     the running research's picture, name, clock and ring, the finish button "buy" and the
	     four hover popups' layouts. The lab stands 700 in front of the map. -->
	<resource name="research_lab" type="scene_resource">
		<geometry name="ground" model="menu.backdrop" shader="unlit" local="1 0 0 0 1 0 0 0 1 512 384 20"/>
		<geometry name="frame" model="menu.panel" shader="unlit" alpha_blend="true" local="1.85 0 0 0 1.6 0 0 0 1 512 410 10"/>
		<text name="title" model="menu.title" font_id="1" alignment="cc" color="1 0.22 0.17 0.13" text_id="research_title" local="1 0 0 0 1 0 0 0 1 512 648 -2"/>
		<object name="back" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 0 0 0">
			<add_motion name="appear" first="0" last="15" length="0.4"/>
			<add_motion name="disappear" first="60" last="75" length="0.4"/>
			<button name="hotel_button_0#2" hint="hotel" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.6 0 0 0 2.6 0 0 0 1 162 578 -2">
				<geometry name="icon" model="lab.hotel" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 0 3 -1"/>
				<text name="cost" model="menu.label" font_id="0" alignment="cc" text="" local="0.35 0 0 0 0.35 0 0 0 1 0 -15 -1"/>
				<geometry name="done" model="lab.done" shader="unlit" alpha_blend="true" visible="false" local="0.3 0 0 0 0.3 0 0 0 1 12 -12 -1"/>
			</button>
			<button name="hotel_button_0#3" hint="hotel" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.6 0 0 0 2.6 0 0 0 1 302 578 -2">
				<geometry name="icon" model="lab.hotel" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 0 3 -1"/>
				<text name="cost" model="menu.label" font_id="0" alignment="cc" text="" local="0.35 0 0 0 0.35 0 0 0 1 0 -15 -1"/>
				<geometry name="done" model="lab.done" shader="unlit" alpha_blend="true" visible="false" local="0.3 0 0 0 0.3 0 0 0 1 12 -12 -1"/>
			</button>
			<button name="str_1" hint="bonus" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.6 0 0 0 2.6 0 0 0 1 162 468 -2">
				<geometry name="icon" model="lab.bonus" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 0 3 -1"/>
				<text name="cost" model="menu.label" font_id="0" alignment="cc" text="" local="0.35 0 0 0 0.35 0 0 0 1 0 -15 -1"/>
				<geometry name="done" model="lab.done" shader="unlit" alpha_blend="true" visible="false" local="0.3 0 0 0 0.3 0 0 0 1 12 -12 -1"/>
			</button>
			<button name="str_2" hint="bonus" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.6 0 0 0 2.6 0 0 0 1 302 468 -2">
				<geometry name="icon" model="lab.bonus" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 0 3 -1"/>
				<text name="cost" model="menu.label" font_id="0" alignment="cc" text="" local="0.35 0 0 0 0.35 0 0 0 1 0 -15 -1"/>
				<geometry name="done" model="lab.done" shader="unlit" alpha_blend="true" visible="false" local="0.3 0 0 0 0.3 0 0 0 1 12 -12 -1"/>
			</button>
			<button name="str_3" hint="bonus" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.6 0 0 0 2.6 0 0 0 1 442 468 -2">
				<geometry name="icon" model="lab.bonus" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 0 3 -1"/>
				<text name="cost" model="menu.label" font_id="0" alignment="cc" text="" local="0.35 0 0 0 0.35 0 0 0 1 0 -15 -1"/>
				<geometry name="done" model="lab.done" shader="unlit" alpha_blend="true" visible="false" local="0.3 0 0 0 0.3 0 0 0 1 12 -12 -1"/>
			</button>
			<button name="mat_1" hint="bonus" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.6 0 0 0 2.6 0 0 0 1 582 468 -2">
				<geometry name="icon" model="lab.material" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 0 3 -1"/>
				<text name="cost" model="menu.label" font_id="0" alignment="cc" text="" local="0.35 0 0 0 0.35 0 0 0 1 0 -15 -1"/>
				<geometry name="done" model="lab.done" shader="unlit" alpha_blend="true" visible="false" local="0.3 0 0 0 0.3 0 0 0 1 12 -12 -1"/>
			</button>
			<button name="mat_2" hint="bonus" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.6 0 0 0 2.6 0 0 0 1 722 468 -2">
				<geometry name="icon" model="lab.material" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 0 3 -1"/>
				<text name="cost" model="menu.label" font_id="0" alignment="cc" text="" local="0.35 0 0 0 0.35 0 0 0 1 0 -15 -1"/>
				<geometry name="done" model="lab.done" shader="unlit" alpha_blend="true" visible="false" local="0.3 0 0 0 0.3 0 0 0 1 12 -12 -1"/>
			</button>
			<button name="mat_3" hint="bonus" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.6 0 0 0 2.6 0 0 0 1 862 468 -2">
				<geometry name="icon" model="lab.material" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 0 3 -1"/>
				<text name="cost" model="menu.label" font_id="0" alignment="cc" text="" local="0.35 0 0 0 0.35 0 0 0 1 0 -15 -1"/>
				<geometry name="done" model="lab.done" shader="unlit" alpha_blend="true" visible="false" local="0.3 0 0 0 0.3 0 0 0 1 12 -12 -1"/>
			</button>
			<button name="tour_1" hint="bonus" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.6 0 0 0 2.6 0 0 0 1 582 578 -2">
				<geometry name="icon" model="lab.postcard" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 0 3 -1"/>
				<text name="cost" model="menu.label" font_id="0" alignment="cc" text="" local="0.35 0 0 0 0.35 0 0 0 1 0 -15 -1"/>
				<geometry name="done" model="lab.done" shader="unlit" alpha_blend="true" visible="false" local="0.3 0 0 0 0.3 0 0 0 1 12 -12 -1"/>
			</button>
			<button name="tour_2" hint="bonus" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.6 0 0 0 2.6 0 0 0 1 722 578 -2">
				<geometry name="icon" model="lab.bonus" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 0 3 -1"/>
				<text name="cost" model="menu.label" font_id="0" alignment="cc" text="" local="0.35 0 0 0 0.35 0 0 0 1 0 -15 -1"/>
				<geometry name="done" model="lab.done" shader="unlit" alpha_blend="true" visible="false" local="0.3 0 0 0 0.3 0 0 0 1 12 -12 -1"/>
			</button>
			<button name="tour_3" hint="bonus" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.6 0 0 0 2.6 0 0 0 1 862 578 -2">
				<geometry name="icon" model="lab.bonus" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 0 3 -1"/>
				<text name="cost" model="menu.label" font_id="0" alignment="cc" text="" local="0.35 0 0 0 0.35 0 0 0 1 0 -15 -1"/>
				<geometry name="done" model="lab.done" shader="unlit" alpha_blend="true" visible="false" local="0.3 0 0 0 0.3 0 0 0 1 12 -12 -1"/>
			</button>
			<button name="dop_1" hint="bonus" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.6 0 0 0 2.6 0 0 0 1 162 360 -2">
				<geometry name="icon" model="lab.income" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 0 3 -1"/>
				<text name="cost" model="menu.label" font_id="0" alignment="cc" text="" local="0.35 0 0 0 0.35 0 0 0 1 0 -15 -1"/>
				<geometry name="done" model="lab.done" shader="unlit" alpha_blend="true" visible="false" local="0.3 0 0 0 0.3 0 0 0 1 12 -12 -1"/>
			</button>
			<button name="dop_2" hint="bonus" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.6 0 0 0 2.6 0 0 0 1 302 360 -2">
				<geometry name="icon" model="lab.people" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 0 3 -1"/>
				<text name="cost" model="menu.label" font_id="0" alignment="cc" text="" local="0.35 0 0 0 0.35 0 0 0 1 0 -15 -1"/>
				<geometry name="done" model="lab.done" shader="unlit" alpha_blend="true" visible="false" local="0.3 0 0 0 0.3 0 0 0 1 12 -12 -1"/>
			</button>
			<button name="dop_3" hint="bonus" model="menu.button_small" shader="unlit" alpha_blend="true" local="2.6 0 0 0 2.6 0 0 0 1 442 360 -2">
				<geometry name="icon" model="lab.time" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 0 3 -1"/>
				<text name="cost" model="menu.label" font_id="0" alignment="cc" text="" local="0.35 0 0 0 0.35 0 0 0 1 0 -15 -1"/>
				<geometry name="done" model="lab.done" shader="unlit" alpha_blend="true" visible="false" local="0.3 0 0 0 0.3 0 0 0 1 12 -12 -1"/>
			</button>
			<geometry name="rp_icon" model="panel.star" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 160 255 -2"/>
			<text name="rp" model="menu.label" font_id="1" alignment="lc" color="1 0.22 0.17 0.13" text="0" local="1 0 0 0 1 0 0 0 1 365 255 -2"/>
			<geometry name="research_progress" model="panel.progress" shader="unlit" alpha_blend="true" visible="false" local="1.6 0 0 0 1.6 0 0 0 1 540 255 -2"/>
			<object name="left" visible="false" local="1 0 0 0 1 0 0 0 1 660 275 -2">
				<text name="label" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text_id="research_left" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
			</object>
			<text name="time" model="menu.label" font_id="1" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 660 240 -2"/>
			<text name="name" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="1 0 0 0 1 0 0 0 1 540 205 -2"/>
			<button name="back" model="menu.button" shader="unlit" alpha_blend="true" local="1 0 0 0 1 0 0 0 1 235 192 -2">
				<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="research_back" local="0.85 0 0 0 0.85 0 0 0 1 0 0 -1"/>
			</button>
		</object>
		<button name="buy" model="menu.button" shader="unlit" alpha_blend="true" visible="false" local="1 0 0 0 1 0 0 0 1 815 255 -2">
			<text name="caption" model="menu.label" font_id="2" alignment="cc" text_id="research_finish" local="0.85 0 0 0 0.85 0 0 0 1 0 0 -1"/>
		</button>
		<!-- The running research's picture, one per timed research. -->
		<object name="pictures" local="1 0 0 0 1 0 0 0 1 420 255 -2">
			<geometry name="hotel_button_0#2" model="lab.hotel" shader="unlit" alpha_blend="true" visible="false"/>
			<geometry name="hotel_button_0#3" model="lab.hotel" shader="unlit" alpha_blend="true" visible="false"/>
			<geometry name="str_1" model="lab.bonus" shader="unlit" alpha_blend="true" visible="false"/>
			<geometry name="str_2" model="lab.bonus" shader="unlit" alpha_blend="true" visible="false"/>
			<geometry name="str_3" model="lab.bonus" shader="unlit" alpha_blend="true" visible="false"/>
			<geometry name="mat_1" model="lab.material" shader="unlit" alpha_blend="true" visible="false"/>
			<geometry name="mat_2" model="lab.material" shader="unlit" alpha_blend="true" visible="false"/>
			<geometry name="mat_3" model="lab.material" shader="unlit" alpha_blend="true" visible="false"/>
			<geometry name="tour_1" model="lab.postcard" shader="unlit" alpha_blend="true" visible="false"/>
			<geometry name="tour_2" model="lab.bonus" shader="unlit" alpha_blend="true" visible="false"/>
			<geometry name="tour_3" model="lab.bonus" shader="unlit" alpha_blend="true" visible="false"/>
			<geometry name="dop_1" model="lab.income" shader="unlit" alpha_blend="true" visible="false"/>
			<geometry name="dop_2" model="lab.people" shader="unlit" alpha_blend="true" visible="false"/>
			<geometry name="dop_3" model="lab.time" shader="unlit" alpha_blend="true" visible="false"/>
		</object>
		<object name="bonus_info" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 86 -20">
			<add_motion name="appear" first="0" last="15" length="0.2"/>
			<add_motion name="disappear" first="60" last="75" length="0.2"/>
			<geometry name="panel" model="menu.panel" shader="unlit" alpha_blend="true" local="1.3 0 0 0 0.4 0 0 0 1 0 0 1"/>
			<text name="name" model="menu.label_wide" font_id="1" alignment="cc" color="1 0.22 0.17 0.13" text="" local="0.8 0 0 0 0.8 0 0 0 1 0 44 0"/>
			<text name="desc" model="menu.label_wide" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="0.9 0 0 0 0.9 0 0 0 1 0 14 0"/>
			<geometry name="cost_icon" model="panel.star" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 -260 -44 0"/>
			<text name="cost" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="0.9 0 0 0 0.9 0 0 0 1 -78 -44 0"/>
			<text name="text_time" model="menu.label" font_id="0" alignment="rc" color="1 0.22 0.17 0.13" text_id="research_time" local="0.9 0 0 0 0.9 0 0 0 1 8 -44 0"/>
			<text name="time" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="0.9 0 0 0 0.9 0 0 0 1 342 -44 0"/>
			<text name="research_process" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text_id="research_in_progress" visible="false" local="0.9 0 0 0 0.9 0 0 0 1 150 -44 0"/>
			<text name="another_research" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text_id="research_another" visible="false" local="0.9 0 0 0 0.9 0 0 0 1 150 -44 0"/>
		</object>
		<object name="hotel_info" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 86 -20">
			<add_motion name="appear" first="0" last="15" length="0.2"/>
			<add_motion name="disappear" first="60" last="75" length="0.2"/>
			<geometry name="panel" model="menu.panel" shader="unlit" alpha_blend="true" local="1.3 0 0 0 0.4 0 0 0 1 0 0 1"/>
			<text name="name" model="menu.label_wide" font_id="1" alignment="cc" color="1 0.22 0.17 0.13" text="" local="0.8 0 0 0 0.8 0 0 0 1 0 44 0"/>
			<text name="desc" model="menu.label_wide" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="0.9 0 0 0 0.9 0 0 0 1 0 14 0"/>
			<geometry name="coin" model="panel.coin" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 -200 -14 0"/>
			<text name="income" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="0.9 0 0 0 0.9 0 0 0 1 -18 -14 0"/>
			<geometry name="people" model="lab.hotel" shader="unlit" alpha_blend="true" local="0.4 0 0 0 0.4 0 0 0 1 60 -14 0"/>
			<text name="tourists" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="0.9 0 0 0 0.9 0 0 0 1 247 -14 0"/>
			<geometry name="cost_icon" model="panel.star" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 -260 -44 0"/>
			<text name="cost" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="0.9 0 0 0 0.9 0 0 0 1 -78 -44 0"/>
			<text name="text_time" model="menu.label" font_id="0" alignment="rc" color="1 0.22 0.17 0.13" text_id="research_time" local="0.9 0 0 0 0.9 0 0 0 1 8 -44 0"/>
			<text name="time" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="0.9 0 0 0 0.9 0 0 0 1 342 -44 0"/>
			<text name="research_process" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text_id="research_in_progress" visible="false" local="0.9 0 0 0 0.9 0 0 0 1 150 -44 0"/>
			<text name="another_research" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text_id="research_another" visible="false" local="0.9 0 0 0 0.9 0 0 0 1 150 -44 0"/>
		</object>
		<object name="income_info" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 86 -20">
			<add_motion name="appear" first="0" last="15" length="0.2"/>
			<add_motion name="disappear" first="60" last="75" length="0.2"/>
			<geometry name="panel" model="menu.panel" shader="unlit" alpha_blend="true" local="1.3 0 0 0 0.4 0 0 0 1 0 0 1"/>
			<text name="name" model="menu.label_wide" font_id="1" alignment="cc" color="1 0.22 0.17 0.13" text="" local="0.8 0 0 0 0.8 0 0 0 1 0 44 0"/>
			<text name="desc" model="menu.label_wide" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="0.9 0 0 0 0.9 0 0 0 1 0 14 0"/>
			<geometry name="coin" model="panel.coin" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.5 0 0 0 1 -200 -14 0"/>
			<text name="income" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="0.9 0 0 0 0.9 0 0 0 1 -18 -14 0"/>
			<geometry name="cost_icon" model="panel.star" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 -260 -44 0"/>
			<text name="cost" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="0.9 0 0 0 0.9 0 0 0 1 -78 -44 0"/>
			<text name="text_time" model="menu.label" font_id="0" alignment="rc" color="1 0.22 0.17 0.13" text_id="research_time" local="0.9 0 0 0 0.9 0 0 0 1 8 -44 0"/>
			<text name="time" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="0.9 0 0 0 0.9 0 0 0 1 342 -44 0"/>
			<text name="research_process" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text_id="research_in_progress" visible="false" local="0.9 0 0 0 0.9 0 0 0 1 150 -44 0"/>
			<text name="another_research" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text_id="research_another" visible="false" local="0.9 0 0 0 0.9 0 0 0 1 150 -44 0"/>
		</object>
		<object name="raiting_info" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 512 86 -20">
			<add_motion name="appear" first="0" last="15" length="0.2"/>
			<add_motion name="disappear" first="60" last="75" length="0.2"/>
			<geometry name="panel" model="menu.panel" shader="unlit" alpha_blend="true" local="1.3 0 0 0 0.4 0 0 0 1 0 0 1"/>
			<text name="name" model="menu.label_wide" font_id="1" alignment="cc" color="1 0.22 0.17 0.13" text="" local="0.8 0 0 0 0.8 0 0 0 1 0 44 0"/>
			<text name="desc" model="menu.label_wide" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text="" local="0.9 0 0 0 0.9 0 0 0 1 0 14 0"/>
			<geometry name="flower" model="lab.rating" shader="unlit" alpha_blend="true" local="0.4 0 0 0 0.4 0 0 0 1 -200 -14 0"/>
			<text name="bag" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="0.9 0 0 0 0.9 0 0 0 1 -18 -14 0"/>
			<geometry name="cost_icon" model="panel.star" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 -260 -44 0"/>
			<text name="cost" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="0.9 0 0 0 0.9 0 0 0 1 -78 -44 0"/>
			<text name="text_time" model="menu.label" font_id="0" alignment="rc" color="1 0.22 0.17 0.13" text_id="research_time" local="0.9 0 0 0 0.9 0 0 0 1 8 -44 0"/>
			<text name="time" model="menu.label" font_id="0" alignment="lc" color="1 0.22 0.17 0.13" text="" local="0.9 0 0 0 0.9 0 0 0 1 342 -44 0"/>
			<text name="research_process" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text_id="research_in_progress" visible="false" local="0.9 0 0 0 0.9 0 0 0 1 150 -44 0"/>
			<text name="another_research" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text_id="research_another" visible="false" local="0.9 0 0 0 0.9 0 0 0 1 150 -44 0"/>
		</object>
	</resource>
	<!-- What the lab adds to its items: the flash of a purchase and, on items with a popup, the
	     marks of a research too dear ("no_stars") and of one that can start ("available"). -->
	<resource name="research_sfx" type="scene_resource">
		<geometry name="flash" model="lab.avail" shader="unlit" alpha_blend="true" motion="ui.fade" color="0 1 1 1" local="0.9 0 0 0 0.9 0 0 0 1 0 0 -3">
			<add_motion name="research_buy" first="0" last="75" length="0.8"/>
		</geometry>
	</resource>
	<resource name="no_stars" type="scene_resource">
		<geometry name="mark" model="lab.no_stars" shader="unlit" alpha_blend="true" local="0.3 0 0 0 0.3 0 0 0 1 -12 12 -2"/>
	</resource>
	<resource name="no_stars_big" type="scene_resource">
		<geometry name="mark" model="lab.no_stars" shader="unlit" alpha_blend="true" local="0.4 0 0 0 0.4 0 0 0 1 -12 12 -2"/>
	</resource>
	<resource name="research_available_sfx" type="scene_resource">
		<geometry name="halo" model="lab.avail" shader="unlit" alpha_blend="true" local="0.7 0 0 0 0.7 0 0 0 1 0 0 1"/>
	</resource>
	<resource name="research_available_big_sfx" type="scene_resource">
		<geometry name="halo" model="lab.avail" shader="unlit" alpha_blend="true" local="0.8 0 0 0 0.8 0 0 0 1 0 0 1"/>
	</resource>
	<!-- The finish button's hint: the time and the price of finishing at once. -->
	<resource name="research_buy_bubble" type="scene_resource">
		<object name="research" motion="ui.fade" local="1 0 0 0 1 0 0 0 1 0 20 -30">
			<add_motion name="appear" first="0" last="15" length="0.2"/>
			<add_motion name="disappear" first="60" last="75" length="0.2"/>
			<geometry name="panel" model="menu.panel" shader="unlit" alpha_blend="true" local="0.5 0 0 0 0.22 0 0 0 1 0 0 1"/>
			<text name="label" model="menu.label" font_id="0" alignment="cc" color="1 0.22 0.17 0.13" text_id="research_finish_price" local="0.8 0 0 0 0.8 0 0 0 1 0 18 0"/>
			<geometry name="star" model="panel.star" shader="unlit" alpha_blend="true" local="0.6 0 0 0 0.6 0 0 0 1 -40 -18 0"/>
			<text name="money" model="menu.label" font_id="29" alignment="lc" color="1 0.22 0.17 0.13" text="" local="0.8 0 0 0 0.8 0 0 0 1 124 -18 0"/>
			<geometry name="no_money" model="lab.no_stars" shader="unlit" alpha_blend="true" visible="false" local="0.4 0 0 0 0.4 0 0 0 1 90 -18 0"/>
		</object>
	</resource>
</resources>
