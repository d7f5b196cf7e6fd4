-- The assistant's quest: after each location won for the first time the assistant says so
-- and points to what comes next; a click on the assistant's portrait repeats the latest
-- advice. Its progress in the player's record: the locations congratulated, each in
-- brackets, in the order they were won.

local QUEST = "q_assistant"

local function Congratulated()
	return quest_get_progress(QUEST)
end

local function IsCongratulated(location)
	return string.find(Congratulated(), "[" .. location .. "]", 1, true) ~= nil
end

-- The location the player won last, or nil before the first.
local function LastWon()
	return string.match(Congratulated(), "%[([^%]]+)%]$")
end

-- The way on from a location that the player may have opened before winning it (a sea route
-- bought, a building improved in the lab), and the assistant's word once it is open: where
-- to go, instead of what to do first.
local WAY_ON = {
	location2 = {"route_1", "assistant_next_location2_open"},
	location4 = {"route_2", "assistant_next_location4_open"},
	location5 = {"hotel_button_0#2", "assistant_next_location5_open"},
}

-- The advice after the location, as things stand when it is given.
local function Advice(location)
	local way = WAY_ON[location]
	if way and quest_get_param("blueprints", way[1]) > 0 then
		return way[2]
	end
	return "assistant_next_" .. location
end

function on_init()
	char_quest("assistant", QUEST)
end

-- Called for every location the player leaves, won or not, with the location a script
-- started in its place (empty when none did): then what comes next is under way already,
-- and the win is only noted.
function on_level_complete(location, played)
	local number = tonumber(string.match(location, "^location(%d+)$"))
	if not number or not is_level_completed or not is_level_completed(number) or IsCongratulated(location) then
		return
	end
	quest_progress(QUEST, Congratulated() .. "[" .. location .. "]")
	if played == nil or played == "" then
		quest_display_dlg("assistant", "common", Advice(location))
	end
end

function on_character_click(character)
	local last = LastWon()
	quest_display_dlg("assistant", "common", last and Advice(last) or "assistant_first_steps")
end
