-- The guide's quest: a greeting in a bubble, then the player is sent to the flag by the
-- bay's beach; its progress is kept in the player's record ("", "flag", "done").

local QUEST = "q_guide"
local BUBBLE = "guide_bubble"
local FLAG = "guide_flag"
-- The flag ringed and the request beside it, for as long as the quest waits: a bubble
-- answered by a stray click must not leave the player with nothing to go on.
local REQUEST = "guide_flag_request"

local function WatchFlag()
	quest_progress(QUEST, "flag")
	show_form(REQUEST, FLAG)
	check_click(FLAG, "OnFlagClicked")
end

function on_init()
	add_dialog_form(BUBBLE)
	add_scene(REQUEST)
end

function OnHelloRead()
	WatchFlag()
end

function OnFlagClicked()
	hide_form(REQUEST)
	quest_progress(QUEST, "done")
	quest_display_dlg("guide", BUBBLE, "guide_thanks")
end

-- The second location asks once its field is shown and what opens it is read: the flag
-- stands there. A player who met the guide before is not greeted again.
function on_demand(quest)
	local progress = quest_get_progress(QUEST)
	if progress == "" then
		quest_display_dlg("guide", BUBBLE, "guide_hello", "OnHelloRead")
	elseif progress == "flag" then
		WatchFlag()
	end
end

-- The guide leaves the start of every level to the map.
function on_level_start(name)
	return false
end
