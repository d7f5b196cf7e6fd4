-- Lighthouse Rock: everything at once. Four hotels (one bought when offered, one built on
-- the plot), one of them upgraded, a snack kiosk; the level's own ice-cream stand turns
-- materials into money.

local STAND_CELL = 57
local BATCH_MATERIALS = 2
local BATCH_SECONDS = 5.0
local BATCH_MONEY = 400

local completed = false

local function Hotels()
	return building_count("hotel_button_0") + building_count("hotel_button_1") + building_count("hotel_button_2")
		+ building_count("hotel_button_3")
end

local function Progress()
	modify_task("t_hotels", Hotels())
	modify_task("t_upgraded", building_count("hotel_button_0", "upgrade", 1))
	modify_task("t_income", building_count("income_button_0"))
	if is_level_completed() and not completed then
		completed = true
		level_complete()
	end
end

function Initialize()
	completed = false
	load_xml("location6")
	set_task("t_hotels", "buildings", 4, 1, "goal_hotels_rock")
	set_task("t_upgraded", "buildings", 1, 1, "goal_upgrade_rock")
	set_task("t_income", "buildings", 1, 2, "goal_kiosk_rock")
	local stand = build_custom(STAND_CELL, "kiosk")
	custom_command(stand, "add_button", "kiosk_run", "OnKiosk", "CanKiosk", "kiosk_hint")
	custom_command(stand, "hint_update", "kiosk_run", "cost", "text", tostring(BATCH_MATERIALS))
	if material_config then
		material_config(0, 20, 250, 20.0)
		material_config(1, 40, 500, 30.0)
		material_config(0, 25, 250, 15.0, true)
		material_config(1, 50, 500, 20.0, true)
		material_config(2, 80, 700, 10.0)
	end
	if worker_config then
		worker_config(0, 1, 150, 10.0)
		worker_config(1, 3, 400, 20.0)
	end
	start_random_at(60)
end

function on_game_started()
end

-- The stand's button: enabled while the materials last; the hint warns when they do not.
function CanKiosk(stand)
	local enough = get_param("materials") >= BATCH_MATERIALS
	custom_command(stand, "hint_icon", "kiosk_run", "no_material", not enough)
	return enough
end

function OnKiosk(stand)
	add_param("materials", -BATCH_MATERIALS)
	custom_command(stand, "run_job", "building_bars", 1, BATCH_SECONDS, "OnKioskDone")
end

function OnKioskDone(stand)
	add_param("money", BATCH_MONEY)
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
