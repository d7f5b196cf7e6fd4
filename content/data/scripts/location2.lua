-- The second location, on the bay: three hotels of one's own and twelve guests at once.
-- The level's own ice-cream stand turns materials into money, one batch at a time; a
-- postcard from the first location greets the player.

local STAND_CELL = 57
local BATCH_MATERIALS = 2
local BATCH_SECONDS = 5.0
local BATCH_MONEY = 300
-- Guests that stay at one count this long, short of the goal and with no sight built,
-- bring the guide's word that sights draw more of them; once a level.
local STALL_SECONDS = 60.0
local GUESTS_GOAL = 12
local SIGHT = "raiting_button_0"

local completed = false
local stallGuests = -1
local stallTime = 0.0
local sightHinted = false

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
	stallGuests = -1
	stallTime = 0.0
	sightHinted = false
	load_xml("location2")
	set_task("t_hotels", "buildings", 3, 2, "goal_hotels_bay")
	set_task("t_guests", "tourists", GUESTS_GOAL, 3, "goal_guests_bay")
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
	local stand = build_custom(STAND_CELL, "kiosk")
	custom_command(stand, "add_button", "kiosk_run", "OnKiosk", "CanKiosk", "kiosk_hint")
	custom_command(stand, "hint_update", "kiosk_run", "cost", "text", tostring(BATCH_MATERIALS))
	start_random_at(60)
	-- The guide walks the player through the bay where quests run.
	if quest_add then
		quest_add("q_guide")
	end
end

-- The flag the guide points at is on the field now; the guide speaks once the postcard
-- is read, so that no window covers the other.
local function MeetGuide()
	if quest_check then
		quest_check("q_guide")
	end
end

function on_game_started()
	if show_document then
		show_document("doc_postcard", "OnPostcardRead")
	else
		MeetGuide()
	end
end

function OnPostcardRead()
	log("location2: the postcard is read")
	MeetGuide()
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

-- Only once the guide's greeting is answered: the hint must not take its place.
local function HintSights(dt)
	local guests = get_param("cur_tourist")
	if guests ~= stallGuests then
		stallGuests = guests
		stallTime = 0.0
		return
	end
	stallTime = stallTime + dt
	if sightHinted or stallTime < STALL_SECONDS or guests >= GUESTS_GOAL or building_count(SIGHT) > 0 then
		return
	end
	if not quest_display_dlg or not quest_get_progress or quest_get_progress("q_guide") == "" then
		return
	end
	sightHinted = true
	quest_display_dlg("guide", "guide_bubble", "guide_sights_hint")
end

function OnTimer(dt)
	Progress()
	HintSights(dt)
end
