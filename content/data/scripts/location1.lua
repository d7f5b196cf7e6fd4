-- The first location: two hotels of one's own and eight guests at once. A postcard greets
-- the player, the beach search follows the first task and the shell pairs the second;
-- the level completes once the pairs are done. Without the game's windows (a bare
-- simulation) the story moves straight on.

local stage = "building"

local function Progress()
	local hotels = building_count("hotel_button_0")
	modify_task("t_hotels", hotels)
	modify_task("t_guests", get_param("cur_tourist"))
	if stage == "building" and (hotels >= 2 or is_level_completed()) then
		stage = "searching"
		if show_ispy then show_ispy("ispy_beach", "OnBeachSearched") else OnBeachSearched() end
	end
	if stage == "hosting" and is_level_completed() then
		stage = "pairing"
		if show_game then show_game("cards_shells", "OnShellsPaired") else OnShellsPaired() end
	end
end

function Initialize()
	stage = "building"
	load_xml("location1")
	set_task("t_hotels", "buildings", 2, 1, "goal_hotels")
	set_task("t_guests", "tourists", 8, 2, "goal_guests")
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
	start_random_at(40)
end

function on_game_started()
	if show_document then show_document("doc_postcard", "OnPostcardRead") end
end

function OnPostcardRead()
	log("location1: the postcard is read")
end

function OnBeachSearched()
	stage = "hosting"
	Progress()
end

function OnShellsPaired()
	stage = "done"
	level_complete()
end

function OnBuildComplete(building)
	Progress()
end

function OnTimer(dt)
	Progress()
end
