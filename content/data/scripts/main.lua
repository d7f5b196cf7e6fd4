-- The game's main script, run once at the end of loading. Its top level only adds the
-- bubble layouts the quests speak through, the map's pointer to the research lab and the
-- income counter's tints (last, so that the functions stand even if one fails); everything
-- else runs when the game calls it.

-- Each time the player leaves the main menu for the island.
function main()
	log("main: the player goes to the island")
	-- The panel's research button is a bonus of the map: shown once applied.
	apply_bonus("research")
	apply_bonus("caption")
end

-- Once, for a new player: the welcome quest, which brings in the assistant on the island.
function on_start()
	quest_add("q_welcome")
end

add_dialog_form("common")
add_dialog_form("common_r")
add_dialog_form("common_l")
add_scene("build_button_arrow")
-- The income counter's tints (alpha, red, green, blue): the second while the resort loses
-- income for want of beds, the third otherwise; the first is kept for nothing. The in-level
-- screen owns the command: where it is not built there is nothing to tint.
if setupColor then
	setupColor("1 1 1 1", "1 1 0.35 0.3", "1 1 1 1")
end
