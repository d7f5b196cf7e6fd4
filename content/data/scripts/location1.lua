-- The first location: two hotels of one's own and eight guests at once.

local completed = false

local function Progress()
	modify_task("t_hotels", building_count("hotel_button_0"))
	modify_task("t_guests", get_param("cur_tourist"))
	if is_level_completed() and not completed then
		completed = true
		level_complete()
	end
end

function Initialize()
	completed = false
	load_xml("location1")
	set_task("t_hotels", "goal_hotels", 2, 0, "")
	set_task("t_guests", "goal_guests", 8, 0, "")
	start_random_at(40)
end

function OnBuildComplete(building)
	Progress()
end

function OnTimer(dt)
	Progress()
end
