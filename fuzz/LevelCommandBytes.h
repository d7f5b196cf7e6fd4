// The byte form the level command target reads and the seed writer writes: the research
// points of the level's four results (little-endian int32 each), then a sequence of
// steps, each an opcode byte followed by what it takes. A step calls one level command
// with up to five arguments, or changes the world around the commands (a building goes,
// the results or the newest dialog are closed, the level is replaced or stops being
// current). Bytes missing at the end read as 0.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace level_command_bytes {

// In registration order: opcode i < kCommands.size() calls command i.
inline constexpr std::array<const char*, 19> kCommands{
    "build_custom",    "custom_command", "building_count",     "upgrade",        "get_loc_var",
    "set_loc_var",     "load_xml",       "set_building_param", "level_complete", "stop_level",
    "start_animation", "break_building", "set_sound_effect",   "display_dlg",    "start_random_at",
    "set_fall",        "allow_demolish", "allow_drow",         "play_time"};

enum eStep : uint8_t
{
    STEP_DELETE_BUILDING = kCommands.size(), // then a byte: which building of those placed
    STEP_CLOSE_RESULTS,
    STEP_CLOSE_DIALOG,
    STEP_REPLACE_LEVEL, // then the new level's four research points
    STEP_FORGET_LEVEL,
    // ---- The quests ----
    STEP_QUEST_COMMAND, // then a byte: which of kQuestCommands, then a quest call form
    STEP_QUEST_UPDATE,  // then a byte: the time step in tenths of a second; odd also ends the level
    STEP_QUEST_CLICK,   // a press and release on the marked object, the quests updated between
    STEP_QUEST_PRESS,   // the first button of the quests' bubble "fuzz_talk"
    STEP_QUEST_EVENT,   // then a byte: one of eQuestEvent
    // ---- end of the quests ----
    STEP_KINDS
};

// ---- The quests ----
inline constexpr std::array<const char*, 19> kQuestCommands{
    "add_dialog_form", "add_scene",         "quest_add",    "quest_check",     "quest_get_progress",
    "quest_progress",  "quest_remove",      "quest_startup", "quest_get_param", "quest_display_dlg",
    "dlg_manual_stop", "dlg_close",         "show_form",    "hide_form",       "check_click",
    "allow_control",   "char_enable",       "char_quest",   "release_build"};

// A quest call form: the argument count (modulo kMaxArguments + 1), then per argument a byte:
// below kQuestGenericArgument one of kQuestTexts (modulo), else an argument as level calls
// take them (its kind byte and its bytes).
inline constexpr uint8_t kQuestGenericArgument = 0x80;
inline constexpr std::array<const char*, 10> kQuestTexts{
    "fuzz_quest", "fuzz_talk", "fuzz_note", "fuzz_spot", "guide", "OnSpot", "OnTalk", "blueprints", "_r", ""};

enum eQuestEvent : uint8_t
{
    QUEST_EVENT_LEVEL_START,
    QUEST_EVENT_CHARACTER_CLICK,
    QUEST_EVENT_RELOAD,
    QUEST_EVENT_HIDE_ALL,
    QUEST_EVENT_DELETE_SPOT,
    QUEST_EVENT_DELETE_FORMS,
    QUEST_EVENT_KINDS
};
// ---- end of the quests ----

// Call steps: the opcode, then the argument count (modulo kMaxArguments + 1), then each
// argument as its kind byte and its bytes.
inline constexpr uint8_t kMaxArguments = 5;

enum eArgument : uint8_t
{
    ARG_NIL,
    ARG_BOOL,   // one byte: odd is true
    ARG_SMALL,  // one signed byte
    ARG_WORD,   // four bytes, little-endian int32
    ARG_NUMBER, // eight bytes of a double, as they lie
    ARG_TEXT,   // a length byte and that many bytes; length 255 is a long text of the next byte
    ARG_KNOWN,  // one byte: a name the game uses
    ARG_OBJECT, // one byte: an id of the level, a building (live or gone) or none
    ARG_KINDS
};

inline constexpr size_t kLongText = 4096;

inline constexpr std::array<const char*, 10> kKnownTexts{"hotel",       "kiosk", "player_own", "upgrade", "fuzz_tip",
                                                         "OnTipClosed", "surf",  "min_cost",   "",        "fuzz_bay"};

// Builds inputs step by step.
class cLevelCommandWriter
{
public:
    // The research points that start the input and follow each level replacement.
    cLevelCommandWriter& Points(int32_t common, int32_t bronze, int32_t silver, int32_t gold)
    {
        for (int32_t points : {common, bronze, silver, gold})
            Raw(points);
        return *this;
    }
    cLevelCommandWriter& Step(eStep step, uint8_t argument = 0)
    {
        m_bytes.push_back(step);
        if (step == STEP_DELETE_BUILDING || step == STEP_QUEST_UPDATE || step == STEP_QUEST_EVENT)
            m_bytes.push_back(argument);
        return *this;
    }
    cLevelCommandWriter& Call(const char* command, uint8_t arguments)
    {
        for (size_t index = 0; index < kCommands.size(); ++index)
            if (std::strcmp(kCommands[index], command) == 0)
                m_bytes.push_back(uint8_t(index));
        m_bytes.push_back(arguments);
        return *this;
    }
    cLevelCommandWriter& Bool(bool value) { return Kind(ARG_BOOL).Byte(value ? 1 : 0); }
    cLevelCommandWriter& Word(int32_t value) { return Kind(ARG_WORD).Raw(value); }
    cLevelCommandWriter& Number(double value)
    {
        uint8_t raw[sizeof value];
        std::memcpy(raw, &value, sizeof value);
        Kind(ARG_NUMBER);
        m_bytes.insert(m_bytes.end(), raw, raw + sizeof raw);
        return *this;
    }
    cLevelCommandWriter& Text(const std::string& text)
    {
        Kind(ARG_TEXT).Byte(uint8_t(text.size() < 255 ? text.size() : 254));
        m_bytes.insert(m_bytes.end(), text.begin(), text.begin() + std::min<size_t>(text.size(), 254));
        return *this;
    }
    cLevelCommandWriter& Known(uint8_t index) { return Kind(ARG_KNOWN).Byte(index); }
    cLevelCommandWriter& Object(uint8_t index) { return Kind(ARG_OBJECT).Byte(index); }
    cLevelCommandWriter& Nil() { return Kind(ARG_NIL); }
    // ---- The quests: a quest command's call, then its arguments, each a quest text or,
    // after Generic, an argument of the level calls' kinds ----
    cLevelCommandWriter& QuestCall(const char* command, uint8_t arguments)
    {
        m_bytes.push_back(STEP_QUEST_COMMAND);
        for (size_t index = 0; index < kQuestCommands.size(); ++index)
            if (std::strcmp(kQuestCommands[index], command) == 0)
                m_bytes.push_back(uint8_t(index));
        m_bytes.push_back(arguments);
        return *this;
    }
    cLevelCommandWriter& QuestText(uint8_t index) { return Byte(index); }
    cLevelCommandWriter& Generic() { return Byte(kQuestGenericArgument); }
    // ---- end of the quests ----

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    cLevelCommandWriter& Kind(eArgument kind) { return Byte(kind); }
    cLevelCommandWriter& Raw(int32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            Byte(uint8_t(uint32_t(value) >> shift));
        return *this;
    }
    cLevelCommandWriter& Byte(uint8_t value)
    {
        m_bytes.push_back(value);
        return *this;
    }

    std::vector<uint8_t> m_bytes;
};

} // namespace level_command_bytes
