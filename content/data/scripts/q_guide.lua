-- The guide's quest: a greeting in a bubble, then the player is sent to the flag by the
-- bay's beach; its progress is kept in the player's record ("", "flag", "done").

local QUEST = "q_guide"
local BUBBLE = "guide_bubble"
local FLAG = "guide_flag"

local function WatchFlag()
	quest_progress(QUEST, "flag")
	check_click(FLAG, "OnFlagClicked")
end

function on_init()
	add_dialog_form(BUBBLE)
end

function OnHelloRead()
	WatchFlag()
end

function OnFlagClicked()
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
