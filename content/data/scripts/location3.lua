-- Coral Cove: a second hotel, a snack kiosk that earns from the guests around it and
-- twelve guests at once. A search on the beach opens the level.

local completed = false

local function Hotels()
	return building_count("hotel_button_0") + building_count("hotel_button_1")
end

local function Progress()
	modify_task("t_hotels", Hotels())
	modify_task("t_income", building_count("income_button_0"))
	modify_task("t_guests", get_param("cur_tourist"))
	if is_level_completed() and not completed then
		completed = true
		level_complete()
	end
end

function Initialize()
	completed = false
	load_xml("location3")
	set_task("t_hotels", "buildings", 2, 1, "goal_hotels_cove")
	set_task("t_income", "buildings", 1, 2, "goal_kiosk_cove")
	set_task("t_guests", "tourists", 8, 3, "goal_guests_cove")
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
	start_random_at(90)
end

function on_game_started()
	if show_ispy then
		show_ispy("ispy_beach", "OnBeachSearched")
	end
end

function OnBeachSearched()
	log("location3: the beach is searched")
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
