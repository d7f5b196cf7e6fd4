-- Sunset Island: four hotels, one of them bought when it is offered, one of them upgraded;
-- the sea air breaks hotels, which the player repairs. Twelve guests at once.

local completed = false

local function Hotels()
	return building_count("hotel_button_0") + building_count("hotel_button_1")
end

local function Progress()
	modify_task("t_hotels", Hotels())
	modify_task("t_upgraded", building_count("hotel_button_0", "upgrade", 1))
	modify_task("t_guests", get_param("cur_tourist"))
	if is_level_completed() and not completed then
		completed = true
		level_complete()
	end
end

function Initialize()
	completed = false
	load_xml("location4")
	set_task("t_hotels", "buildings", 4, 1, "goal_hotels_sunset")
	set_task("t_upgraded", "buildings", 1, 2, "goal_upgrade_sunset")
	set_task("t_guests", "tourists", 12, 3, "goal_guests_sunset")
	if material_config then
		material_config(0, 15, 250, 20.0)
		material_config(1, 30, 500, 30.0)
		material_config(0, 20, 250, 15.0, true)
		material_config(1, 40, 500, 20.0, true)
		material_config(2, 60, 600, 10.0)
	end
	if worker_config then
		worker_config(0, 1, 150, 10.0)
		worker_config(1, 3, 400, 20.0)
	end
	-- Breakdowns start early here: repairs are this level's lesson.
	start_random_at(40)
end

function on_game_started()
end

function OnBuildComplete(building)
	Progress()
end

function OnInsertTourist(hotel)
	Progress()
end

function OnTimer(dt)
	Progress()
end
