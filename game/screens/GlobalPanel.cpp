/*
 * Shows the current player's numbers and also runs the income clock: Tick adds time to the player
 * record, pays the income when a period ends and rewrites the texts whose values changed. Update
 * compares the cached income with a baseline and plays an effect when they differ. The portraits
 * are loaded once; ArrangeCharacters matches them to slots, and the list it builds is what
 * CharacterSide and ShowHelperBubble search, so it has to run before they can find a character.
 * Bubbles asked for while the panel is not working wait in a list that SelectState empties.
 */
#include "screens/GlobalPanel.h"

#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "framework/SceneLoading.h"
#include "framework/SceneManager.h"
#include "input/InputManager.h"
#include "profile/ProfileManager.h"
#include "script/ScriptObjectTable.h"
#include "sim/PlayerProgress.h"
#include "sim/QuestManager.h"
#include "sim/ScreenServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

constexpr int kClickButton = 0;
// Replaces the z of the slot, so the depth of a portrait does not depend on how the scene places
// its slots.
constexpr float kPortraitZ = -500.0f;
// In front of the level's counters, behind its windows.
constexpr float kBubbleZ = -550.0f;
// Positions 0, 1 and 2 give "_r"; position 3 and later ones give "_l".
constexpr int32_t kRightSideCount = 3;

// The record the panel shows: only while a named profile is current.
cPlayerProgress* ShownRecord()
{
    if (!cProfileManager::Exists() || cProfileManager::Instance()->GetCurrentProfileName().empty())
        return nullptr;
    return cPlayerProgress::Current();
}

} // namespace

// The base form gets no parent here. Construction happens on the loading thread, so the link to
// the parent goes through the scene manager's queue at the end.
cGlobalPanel::cGlobalPanel(const std::string& name, cGameObject* parent) : cGameForm(name, nullptr)
{
    // The panel stays until a screen hides it, whatever its working animation does.
    untrackedWorking = true;
    if (LoadSceneInto(*this, kScene)) {
        m_line = FindChild("line");
        if (m_line) {
            m_incomeText = m_line->FindByPath("income");
            m_wealthText = m_line->FindByPath("money_icon/money");
            m_timeText = m_line->FindByPath("time");
            m_researchText = m_line->FindByPath("research_points");
            // The scene numbers the slots from 1 while the list counts from 0: "character_1"
            // belongs to the first enabled character.
            if (cGameObject* slots = m_line->FindChild("panel"))
                slots->FindNumberedChildren(m_characterSlots, "character_", 1);
        }
    } else {
        LOG_ERROR("Global panel: no scene \"%s\"", kScene);
    }
    // Without a line the portraits still exist, hidden for want of slots.
    auto* characters = new cGameObject("chars", m_line ? m_line : this);
    if (!LoadSceneInto(*characters, kCharactersScene))
        LOG_ERROR("Global panel: no scene \"%s\"", kCharactersScene);
    // The list is taken once, and both the arranging and the click test walk it; a child added to
    // "chars" later would not be seen by either.
    m_portraits = characters->GetChildren();
    if (parent)
        cSceneManager::Instance()->QueueReparent(this, parent, {});
}

cGlobalPanel::~cGlobalPanel() = default;

// The caller's cache is compared and updated in one place, which spares the text object a rewrite
// every frame. The caches start at -1, so a first value of 0 is still written.
void cGlobalPanel::ShowNumber(cGameObject* text, int32_t value, int32_t& shown)
{
    if (value == shown)
        return;
    shown = value;
    SetObjectPropertyByName(text, "text", IntToText(value));
}

// Splits the time from the largest unit down and drops fractions. For 3725.5 seconds it takes 1
// hour, then 125.5 / 60 gives 2 minutes, and 5.5 leaves 5 seconds: "1:02:05".
std::string cGlobalPanel::ClockText(float remaining)
{
    // The target passed: nothing left to count down.
    const double seconds = std::max(0.0, double(remaining));
    const int64_t hours = int64_t(seconds / 3600.0);
    const int64_t minutes = int64_t((seconds - double(hours) * 3600.0) / 60.0);
    const int64_t rest = int64_t(seconds - double(hours) * 3600.0 - double(minutes) * 60.0);
    char text[48];
    // The casts match the "%lld" format, because int64_t is not the same type as long long on
    // every platform.
    std::snprintf(text, sizeof(text), "%lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(rest));
    return text;
}

void cGlobalPanel::Tick(float dt)
{
    cPlayerProgress* record = ShownRecord();
    if (!record)
        return;
    // The texts are written before the clock advances, so income paid in this call appears in the
    // wealth text on the next one.
    ShowNumber(m_researchText, record->researchPoints, m_shownResearch);
    ShowNumber(m_incomeText, record->income, m_shownIncome);
    ShowNumber(m_wealthText, record->wealth, m_shownWealth);
    UpdateClock(*record, dt);
}

// The timer lives in the player record and not in the panel, so a change of player also changes to
// that player's own point in the period.
void cGlobalPanel::UpdateClock(cPlayerProgress& record, float dt)
{
    record.incomeTimer += dt;
    if (record.incomeTimer > kIncomePeriod) {
        // Keeps the part beyond the period: a timer that reaches 30.2 restarts at about 0.2, so
        // uneven frames do not make the periods drift.
        record.incomeTimer = std::fmod(record.incomeTimer, kIncomePeriod);
        // Saturates: a long game never wraps the wealth round to a debt.
        const int64_t wealth = int64_t(record.wealth) + int64_t(record.income);
        // The sum is made in 64 bits and only then limited. A wealth of 2,147,483,000 with an
        // income of 1,000 stops at 2,147,483,647.
        record.wealth = int32_t(std::clamp<int64_t>(wealth, INT32_MIN, INT32_MAX));
        // Fired after the wealth has changed, so a handler that reads the record sees the new
        // amount.
        FireEvent("on_increase_income", this);
    }
    // Also keeps a zero income out of the division below. With a wealth of 9,999,000, an income of
    // 100 and 12 seconds on the timer, 1,000 missing takes 1,000 * 30 / 100 = 300 seconds, less 12
    // is 288, shown as "0:04:48".
    if (record.income != 0) {
        const float remaining =
            float(double(kWealthTarget - int64_t(record.wealth)) * kIncomePeriod / double(record.income)) -
            record.incomeTimer;
        if (remaining != m_shownTime) {
            m_shownTime = remaining;
            SetObjectPropertyByName(m_timeText, "text", ClockText(remaining));
        }
    } else if (m_shownTime != kNoTime) {
        // No income, no target time: another player's countdown must not stay frozen there.
        m_shownTime = kNoTime;
        SetObjectPropertyByName(m_timeText, "text", "");
    }
    // The phase is the elapsed share of the period: 7.5 of 30 seconds gives 0.25.
    VisualTree().SetNamedAnimationPhase("income", record.incomeTimer / kIncomePeriod);
}

void cGlobalPanel::Show()
{
    cGameForm::Show();
    // These two texts are written without a comparison, and the caches take the same values, so
    // ShowNumber has nothing to rewrite until the record changes.
    if (cPlayerProgress* record = ShownRecord()) {
        m_shownIncome = record->income;
        m_shownWealth = record->wealth;
        SetObjectPropertyByName(m_incomeText, "text", IntToText(m_shownIncome));
        SetObjectPropertyByName(m_wealthText, "text", IntToText(m_shownWealth));
    }
    // Paused at once: the clock drives its phase.
    VisualTree().PlayAnimation("income");
    VisualTree().PauseNamedAnimation("income");
    // Done again at each show, so characters enabled since the last one get their places.
    ArrangeCharacters();
}

void cGlobalPanel::Update(float dt)
{
    cGameForm::Update(dt);
    if (GetState() != STATE_WORKING)
        return;
    const cPlayerProgress* record = cPlayerProgress::Current();
    if (record != m_lastRecord) {
        // Another player: their income is no change to show.
        m_lastRecord = record;
        m_incomeBaseline = m_shownIncome;
        return;
    }
    // Going from 120 to 150 shows "30" once; the baseline then moves up to 150, which keeps the
    // effect from starting again on the next frame.
    if (m_shownIncome == m_incomeBaseline)
        return;
    SetObjectPropertyByName(FindByPath("line/dollar/money"), "text", IntToText(m_shownIncome - m_incomeBaseline));
    m_incomeBaseline = m_shownIncome;
    Motion().PlayMotion("map_income_sfx");
    VisualTree().PlayAnimation("map_income_sfx");
}

bool cGlobalPanel::HandleInput()
{
    // Portraits answer even while the quests hold the player's input.
    ClickPortraits();
    const cQuestManager* quests = cQuestManager::Get();
    if (quests && quests->IsInputBlocked())
        return true;
    // Asked only when there is no quest manager; with one, its own block decides. In both cases
    // true is returned without passing the input on to the form.
    if (!quests && ScreenServices().Quests().IsStoryDialogOpen())
        return true;
    return cGameForm::HandleInput();
}

void cGlobalPanel::ClickPortraits()
{
    if (!cInputManager::Instance()->GetMouse().WasPressed(kClickButton))
        return;
    for (cGameObject* portrait : m_portraits) {
        // A portrait without a slot is hidden but not moved, so it must be ruled out by visibility
        // before its old place is tested for a hit.
        if (!portrait->IsEnabled() || !portrait->IsVisible() ||
            !portrait->Transform().CollisionShape().HitTest(portrait->GetLocalMouseRay()))
            continue;
        if (cQuestManager* quests = cQuestManager::Get())
            quests->OnCharacterClick(portrait->GetName());
        // The first portrait hit ends the search, so one click reaches at most one character even
        // where portraits overlap.
        return;
    }
}

// Works in two passes: the first matches portraits to positions in the enabled list, the second
// moves them. The position in that list picks the slot. An enabled name without a portrait leaves
// a null entry, so the characters after it keep their own slots.
void cGlobalPanel::ArrangeCharacters()
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    static const std::vector<std::string> s_none;
    const std::vector<std::string>& enabled = record ? record->enabledCharacters : s_none;
    m_shownPortraits.assign(enabled.size(), nullptr);
    for (cGameObject* portrait : m_portraits) {
        const auto found = std::find(enabled.begin(), enabled.end(), portrait->GetName());
        const size_t index = size_t(found - enabled.begin());
        // Covers characters beyond the last slot as well. Their entries stay null, and with no
        // slots at all every portrait is hidden.
        if (found == enabled.end() || index >= m_characterSlots.size())
            portrait->SetVisible(false);
        else
            m_shownPortraits[index] = portrait;
    }
    // The index is unsigned, so it is tested before it is decremented; an empty list skips the
    // loop.
    for (size_t index = m_shownPortraits.size(); index-- > 0;) {
        cGameObject* portrait = m_shownPortraits[index];
        if (!portrait)
            continue;
        portrait->SetVisible(true);
        // The portraits hang under "chars" and not under the slots, so the slot's world matrix is
        // copied whole and only its z is replaced.
        cMatrix4 world = m_characterSlots[index]->Transform().GetWorldMatrix();
        cVector3 place = world.GetTranslation();
        place.z = kPortraitZ;
        world.SetTranslation(place);
        portrait->Transform().SetWorldMatrix(world);
    }
}

int32_t cGlobalPanel::ShownIndex(const std::string& character) const
{
    for (size_t index = 0; index < m_shownPortraits.size(); ++index)
        if (m_shownPortraits[index] && m_shownPortraits[index]->GetName() == character)
            return int32_t(index);
    return -1;
}

std::string cGlobalPanel::CharacterSide(const std::string& character) const
{
    const int32_t index = ShownIndex(character);
    if (index < 0)
        return std::string();
    return index < kRightSideCount ? "_r" : "_l";
}

void cGlobalPanel::ShowHelperBubble(cGameForm& bubble, const std::string& character)
{
    if (GetState() != STATE_WORKING) {
        // The name is stored and not the position, because the portraits may be arranged anew
        // before the bubble gets its turn.
        m_pendingBubbles.emplace_back(character, cScriptObjectTable::Get().IdOf(&bubble));
        return;
    }
    const int32_t index = ShownIndex(character);
    if (index < 0)
        return;
    if (bubble.IsVisible())
        bubble.SelectState(STATE_WORKING);
    else
        bubble.Show();
    // The index is in range here: ArrangeCharacters stores a portrait only at positions below the
    // number of slots.
    cGameObject* slot = m_characterSlots[size_t(index)];
    const cGameObject* helper = slot->FindChild("dialog_helper");
    cVector3 place = (helper ? helper : slot)->Transform().GetWorldMatrix().GetTranslation();
    place.z = kBubbleZ;
    // Starting from identity takes over the position alone, without the slot's rotation or scale.
    cMatrix4 world = cMatrix4::Identity;
    world.SetTranslation(place);
    bubble.Transform().SetWorldMatrix(world);
}

void cGlobalPanel::SelectState(uint32_t state)
{
    // The base call has to come first: ShowHelperBubble checks the state and would put the bubbles
    // back on the list if the panel were not working yet.
    cGameForm::SelectState(state);
    if (state != STATE_WORKING)
        return;
    // A bubble may ask again while these show: take the list first.
    const auto pending = std::exchange(m_pendingBubbles, {});
    for (const auto& [character, id] : pending)
        if (cGameForm* bubble = cScriptObjectTable::Get().Resolve<cGameForm>(id))
            ShowHelperBubble(*bubble, character);
}
