-- Lagoon Point: a plot bought and built on, a hotel bought when it is offered; three hotels
-- and twelve guests at once. The shell pairs close the level.

local stage = "building"

local function Hotels()
	return building_count("hotel_button_0") + building_count("hotel_button_1") + building_count("hotel_button_2")
end

local function Progress()
	modify_task("t_hotels", Hotels())
	modify_task("t_guests", get_param("cur_tourist"))
	if stage == "building" and is_level_completed() then
		stage = "pairing"
		if show_game then show_game("cards_shells", "OnShellsPaired") else OnShellsPaired() end
	end
end

function Initialize()
	stage = "building"
	load_xml("location5")
	set_task("t_hotels", "buildings", 3, 1, "goal_hotels_lagoon")
	set_task("t_guests", "tourists", 12, 2, "goal_guests_lagoon")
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
	start_random_at(60)
end

function on_game_started()
end

function OnShellsPaired()
	stage = "done"
	level_complete()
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
