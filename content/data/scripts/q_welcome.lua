-- The welcome quest: the first time the player reaches the island, the assistant joins the
-- panel and tells the story so far; once it is read the assistant's own quest takes over and
-- this one leaves. Its progress in the player's record: "" until the welcome is read, "read".

local QUEST = "q_welcome"

function on_init()
	char_enable("assistant", true)
	if quest_get_progress(QUEST) == "" then
		show_dialog("dlg_welcome", "OnWelcomeRead")
	end
end

function OnWelcomeRead()
	quest_progress(QUEST, "read")
	quest_display_dlg("assistant", "common", "assistant_first_steps")
	quest_add("q_assistant")
	quest_remove(QUEST)
end
