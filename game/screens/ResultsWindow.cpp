/*
 * Presents a finished level's medal, play time, points and income, revealing them line by line.
 * Show reads the level info, HUD medal and player record once and resets the sequence, so
 * SetLevelInfo has to come before it. Update then moves the phase from 0 through 5 as each
 * animation ends, and ShowAll jumps to the last phase, either after the fifth line or on a click.
 * Only in that phase does OnOk fire its event and hide the window. The fireworks follow the same
 * phase number.
 */
#include "screens/ResultsWindow.h"

#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "framework/SceneLoading.h"
#include "framework/SceneManager.h"
#include "input/InputManager.h"
#include "sim/PlayerProgress.h"
#include "sim/ScreenServices.h"

#include <algorithm>
#include <string>

namespace {

const char* const kPanel = "window_results";
const char* const kOk = "window_results/ok";
const char* const kStart = "start";
const char* const kShowAll = "show_all";
// The flash over a medal picture, glinting as the full result stands.
const char* const kGlint = "glint";
constexpr float kHour = 3600.0f;
const char* const kFirework = "firework";

// The value texts the layout has directly in the window and the lines they move into.
const struct
{
    const char* name;
    const char* line;
} kValueLines[] = {
    {"time", "line_4"}, {"rp", "line_3"}, {"rp_sum", "line_5"}, {"money", "line_1"}, {"money_sum", "line_5"}, {"bonus", "line_2"},
};

// Pads a single digit with a zero: 7 becomes "07", while 12 stays as it is.
std::string TwoDigits(int32_t value)
{
    const std::string text = IntToText(value);
    return text.size() < 2 ? "0" + text : text;
}

// "mm:ss" of the play time; hidden from an hour on.
void SetPlayTimeText(cGameObject* text, float seconds)
{
    if (!text)
        return;
    const bool shown = seconds < kHour;
    text->SetVisible(shown);
    if (!shown)
        return;
    // Both casts cut off fractions, so the seconds stay below 60: 125.7 gives 2 minutes and 5
    // seconds, shown as "02:05".
    const int32_t minutes = int32_t(seconds / 60.0f);
    const int32_t rest = int32_t(seconds - float(minutes) * 60.0f);
    text->SetPropertyByName("text", TwoDigits(minutes) + ":" + TwoDigits(rest));
}

bool LeftButtonWentDown()
{
    return cInputManager::Exists() && cInputManager::Instance()->GetMouse().WasPressed(0);
}

} // namespace

// The base gets no parent even when one is given; joining it is queued as the last step, once the
// layout is loaded and rearranged.
cResultsWindow::cResultsWindow(const std::string& name, cGameObject* parent) : cModalForm(name, nullptr)
{
    // The window works until ok, whatever its working animation does.
    untrackedWorking = true;
    if (!LoadSceneInto(*this, kScene))
        LOG_ERROR("The results window has no scene \"%s\"", kScene);
    SetHandlerAtPath(kOk, "on_click", MakeDelegate(this, &cResultsWindow::OnOk));
    // The whole window gets its key first and the fireworks theirs afterwards; in the other order
    // the recursive call would overwrite the fireworks' key.
    SetSortKeyRecursive(kSortKey);
    if (cGameObject* fireworks = FindByPath("window_results/fireworks"))
        fireworks->SetSortKeyRecursive(kFireworksSortKey);
    s_current.store(this, std::memory_order_release);

    // The values keep where the layout put them on screen as they move into their lines.
    UpdateTransforms(true, true);
    cGameObject* panel = FindChild(kPanel);
    for (const auto& value : kValueLines) {
        cGameObject* text = FindChild(value.name);
        cGameObject* line = panel ? panel->FindChild(value.line) : nullptr;
        if (text && line)
            text->SetParent(line, true);
        else
            LOG_WARNING("The results layout lacks \"%s\" or its line \"%s\": it is left out", value.name, value.line);
    }
    if (panel) {
        // These lookups have to follow the move above, as a path such as "line_4/time" exists only
        // once the text sits in its line. Whatever the layout lacks stays null, and later uses
        // check for that.
        m_medals = {panel->FindChild("gold"), panel->FindChild("silver"), panel->FindChild("bronze"),
                    panel->FindChild("done")};
        m_time = panel->FindByPath("line_4/time");
        m_points = panel->FindByPath("line_3/rp");
        m_pointsSum = panel->FindByPath("line_5/rp_sum");
        m_money = panel->FindByPath("line_1/money");
        m_moneySum = panel->FindByPath("line_5/money_sum");
        m_bonus = panel->FindByPath("line_2/bonus");
        for (size_t i = 0; i < m_bursts.size(); ++i)
            m_bursts[i] = panel->FindByPath("fireworks/burst_" + std::to_string(i + 1));
    }
    if (parent)
        if (cSceneManager* manager = cSceneManager::Get())
            manager->QueueReparent(this, parent, cDelegateRef());
}

cResultsWindow::~cResultsWindow()
{
    cResultsWindow* self = this;
    // Clears the shared pointer only if it still names this window, so a window registered later
    // stays current. The exchange writes the value it found into its first argument, hence the
    // local copy.
    s_current.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

void cResultsWindow::Show()
{
    cModalForm::Show();
    const int32_t medal = ScreenServices().Hud().GetMedal();
    const int32_t result = ResultOfMedal(medal);
    // Same order as m_medals: the index pairs each picture with its medal, and the last picture
    // stands for no medal. At most one picture is visible.
    static constexpr int32_t kMedalOfPicture[] = {iLevelHudService::MEDAL_GOLD, iLevelHudService::MEDAL_SILVER,
                                                  iLevelHudService::MEDAL_BRONZE, iLevelHudService::MEDAL_NONE};
    for (size_t i = 0; i < m_medals.size(); ++i)
        if (m_medals[i])
            m_medals[i]->SetVisible(medal == kMedalOfPicture[i]);

    const cPlayerProgress* record = cPlayerProgress::Current();
    SetPlayTimeText(m_time, record ? record->levelTime : 0.0f);
    const std::string points = IntToText(m_info.ResearchPointsFor(result));
    SetValue(m_points, points);
    SetValue(m_pointsSum, points);
    // The common result is the income without a medal. With a base of 1000 and a total of 1300 the
    // lines read "1000", "+300" and "1300".
    const int32_t base = m_info.IncomeFor(cLevelInfo::RESULT_COMMON);
    const int32_t total = m_info.IncomeFor(result);
    SetValue(m_money, IntToText(base));
    SetValue(m_moneySum, IntToText(total));
    // Wide apart incomes of a damaged description must not overflow the difference.
    SetValue(m_bonus, std::string("+").append(std::to_string(int64_t(total) - int64_t(base))));

    // The window is used again for each level, so bursts left visible by the previous show are
    // hidden and the count starts from zero.
    m_burstsEarned = BurstsOfMedal(medal);
    m_burstsStarted = 0;
    for (cGameObject* burst : m_bursts)
        if (burst)
            burst->SetVisible(false);

    m_phase = 0;
    m_closing = false;
    Play(kStart);
}

size_t cResultsWindow::BurstsOfMedal(int32_t medal)
{
    switch (medal) {
    case iLevelHudService::MEDAL_GOLD: return 3;
    case iLevelHudService::MEDAL_SILVER: return 2;
    case iLevelHudService::MEDAL_BRONZE: return 1;
    default: return 0;
    }
}

void cResultsWindow::StartBursts(int32_t phase)
{
    // One burst per phase up to the number earned: silver starts one in phase 1, a second in phase
    // 2 and none in phase 3. The clamp to 0 keeps a negative phase from turning into a huge
    // unsigned number.
    const size_t upTo = std::min(m_burstsEarned, size_t(std::max(phase, 0)));
    for (; m_burstsStarted < upTo; ++m_burstsStarted) {
        cGameObject* burst = m_bursts[m_burstsStarted];
        // A missing burst still counts as started, so the ones after it keep their phase.
        if (!burst)
            continue;
        burst->SetVisible(true);
        burst->VisualTree().SetAnimationOption(kFirework, 1);
        burst->VisualTree().PlayAnimation(kFirework);
    }
}

bool cResultsWindow::HandleInput()
{
    // Clicks before the working state do not skip anything. ShowAll runs before the base sees the
    // same press, so the phase is already the last one when the base handles it.
    if (LeftButtonWentDown() && GetState() == STATE_WORKING)
        ShowAll();
    return cModalForm::HandleInput();
}

void cResultsWindow::Update(float dt)
{
    cModalForm::Update(dt);
    // The first line waits until the form has finished appearing and is working.
    if (m_phase == 0) {
        if (GetState() == STATE_WORKING) {
            Play("show_1");
            m_phase = 1;
            StartBursts(m_phase);
        }
    } else if (m_phase < kLastPhase) {
        // Phases 1 to 5 wait for "show_N" and then start the next line, the last "show_all".
        if (!IsPlaying("show_" + std::to_string(m_phase))) {
            // One phase at most per update: when "show_4" ends, "show_5" starts; when that ends, 5
            // + 1 is no longer below 6 and the full view follows.
            if (m_phase + 1 < kLastPhase) {
                Play("show_" + std::to_string(m_phase + 1));
                ++m_phase;
                StartBursts(m_phase);
            } else {
                ShowAll();
            }
        }
    }
}

void cResultsWindow::OnOk(cGameObject*)
{
    if (m_phase != kLastPhase || m_closing)
        return;
    // Set before the event fires, so a handler that leads back here finds the window closing and
    // the event is not sent twice.
    m_closing = true;
    FireEvent("on_close", this);
    Hide();
}

void cResultsWindow::ShowAll()
{
    Play(kShowAll);
    m_phase = kLastPhase;
    // Only the medal on show glints; the picture without medal has no glint.
    for (cGameObject* medal : m_medals)
        if (cGameObject* glint = medal && medal->IsVisible() ? medal->FindChild(kGlint) : nullptr)
            glint->SetPropertyByName("show_model", "true");
    // With the phase now at 6, every earned burst not yet started goes up; those already started
    // are not replayed.
    StartBursts(m_phase);
}

void cResultsWindow::Play(const std::string& name)
{
    Motion().PlayMotion(name);
    VisualTree().PlayAnimation(name);
}

bool cResultsWindow::IsPlaying(const std::string& name)
{
    // Play starts the name both as a motion and as an animation, so a line is finished only when
    // neither is running.
    return Motion().IsMotionPlaying(name) || VisualTree().IsAnimationPlaying(name);
}

void cResultsWindow::SetValue(cGameObject* text, const std::string& value)
{
    if (text)
        text->SetPropertyByName("text", value);
}
