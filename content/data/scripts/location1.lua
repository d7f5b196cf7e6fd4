-- The first location, Palm Bay: the player builds a hotel of their own and welcomes its
-- first four guests. The level completes as soon as both goals are met.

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
	set_task("t_hotels", "buildings", 1, 1, "goal_hotels")
	set_task("t_guests", "tourists", 4, 2, "goal_guests")
	-- The delivery pages' offers: materials, then workers (index, amount, price, seconds).
	if material_config then
		material_config(0, 10, 200, 20.0)
		material_config(1, 25, 450, 30.0)
		material_config(0, 15, 200, 15.0, true)
		material_config(1, 35, 450, 20.0, true)
		material_config(2, 60, 600, 10.0)
	end
	if worker_config then
		worker_config(0, 1, 150, 10.0)
		worker_config(1, 3, 400, 20.0)
	end
	start_random_at(60)
end

-- A short word from the assistant and the first guest, then the player builds.
function on_game_started()
	if show_dialog then
		show_dialog("dlg_palm_bay", "OnStoryRead")
	end
end

function OnStoryRead()
	log("location1: the story is read")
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
