/*
 * Runs the counters, signs and payout of a level in play. Init must come first, as it finds the
 * objects the other methods write to. The Add methods change the progress record or the HUD's own
 * sums, and those for money, materials and workers also raise a flag the screen collects through
 * TakeRefreshRequest. Update, called each frame, steps the flying money text, pays the income
 * whenever its cycle has played out, and sets signs, medals and clocks from the current figures.
 * Reset zeroes what is shown, and Refresh fills it again from the record.
 */
#include "screens/LevelHud.h"

#include "screens/GameScreen.h"

#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "sim/PlayerProgress.h"
#include "sim/ShortageWarning.h"

#include <algorithm>
#include <limits>

namespace {

constexpr const char* kIncome = "income";
// In the order of eMedal less one, which UpdateMedalLine relies on: index 0 is MEDAL_GOLD.
constexpr const char* kMedalPaths[] = {"line/gold", "line/silver", "line/bronze"};

// Callers add in 64 bits and narrow here: 2147483600 + 100 stays at 2147483647 rather than
// overflowing.
int32_t Saturated(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Starts both the motion and the animation of that name, so the scene may build an effect from
// either; IsPlaying likewise waits for both to end.
void Play(cGameObject* object, const std::string& name)
{
    if (!object)
        return;
    object->Motion().PlayMotion(name);
    object->VisualTree().PlayAnimation(name);
}

bool IsPlaying(cGameObject* object, const std::string& name)
{
    return object && (object->Motion().IsMotionPlaying(name) || object->VisualTree().IsAnimationPlaying(name));
}

bool IsAnythingPlaying(cGameObject* object)
{
    return object->Motion().IsAnyMotionPlaying() || object->VisualTree().IsAnyAnimationPlaying();
}

// A hide under way jumps to its end.
void EndHide(cGameObject* sign, const std::string& hidden)
{
    if (!sign)
        return;
    // Acts only if the hide is the current motion or animation, so a sign that was not being
    // hidden keeps its state.
    if (sign->Motion().GetMotionName() == hidden)
        sign->Motion().SetMotionTime(hidden, sign->Motion().GetMaxNamedMotionLength(hidden));
    if (sign->VisualTree().GetAnimationName() == hidden)
        sign->VisualTree().SetAnimationPhase(1.0f);
}

void SetText(cGameObject* object, const std::string& text)
{
    if (object)
        object->SetPropertyByName("text", text);
}

std::string TwoDigits(int32_t value)
{
    // Pads 5 to "05"; a value of 100 or more keeps all its digits.
    std::string text = IntToText(value);
    return text.size() < 2 ? "0" + text : text;
}

} // namespace

std::string ClockText(float seconds)
{
    // Both casts cut the fraction off: 125.7 s gives 2 minutes, then 5.7 s left, and reads
    // "02:05".
    const int32_t minutes = int32_t(seconds / 60.0f);
    const int32_t secs = int32_t(seconds - float(minutes) * 60.0f);
    return TwoDigits(minutes) + ":" + TwoDigits(secs);
}

void SetClockText(cGameObject* object, float seconds, bool force)
{
    if (!object)
        return;
    // Forced, 3600 s reads "60:00", as there is no hours field.
    if (seconds < 3600.0f || force) {
        object->SetVisible(true);
        object->SetPropertyByName("text", ClockText(seconds));
    } else {
        object->SetVisible(false);
    }
}

cLevelHud::cLevelHud(cGameScreen& screen) : m_screen(screen), m_pool(screen)
{
    m_payoutSound.SetByName(kPayoutSound);
    // The pool reports its totals back through this listener, which is what writes the worker
    // counters. It holds this HUD's address, so the HUD must stay where it was built.
    m_pool.SetTotalsListener([this](int32_t total, int32_t busy) { ShowWorkers(total, busy); });
}

void cLevelHud::Init()
{
    // Every object is looked up once here; one the scene lacks is named in the log and
    // its counter stays dark.
    auto find = [this](const char* path) {
        cGameObject* object = m_screen.FindByPath(path);
        if (!object)
            LOG_MESSAGE("The in-level screen has no \"%s\": that part of the HUD is not shown", path);
        return object;
    };
    m_smallMoney = find("small_money");
    m_money = find("money_icon/money");
    m_workerTexts = {find("back_5/worker_icon/worker"), find("page_5/worker_big_icon/worker")};
    m_materialTexts = {find("back_4/material_icon/material"), find("page_4/material_big_icon/material")};
    m_incomeCycle = find("income_progress");
    m_income = find(kIncome);
    m_touristTexts = {find("back_0/tourist/tourist"), find("page_0/tourist_big_icon/tourist")};
    m_bagTexts = {find("back_1/bag_icon/bag"), find("page_1/bag_big_icon/bag")};
    for (size_t i = 0; i < m_medals.size(); ++i)
        m_medals[i] = find(kMedalPaths[i]);
    m_elapsedClock = find("line/cur_time");
    m_limitClock = find("line/goal_time");
    m_noMaterialSigns = {find("back_4/no_material"), find("page_4/no_material")};
    m_bagAnimations = {find("back_1/bag_animated"), find("page_1/bag_animated")};
    m_plus = find("line/plus");
    m_minus = find("line/minus");
    // Played from the start and left to Update, which only switches the signs' visibility.
    for (cGameObject* sign : m_noMaterialSigns)
        Play(sign, "no_material");
}

void cLevelHud::StartIncome()
{
    Play(m_incomeCycle, kIncome);
}

bool cLevelHud::TakeRefreshRequest()
{
    // Reading clears the flag, so several changes between two calls make one refresh.
    const bool requested = m_refreshRequest;
    m_refreshRequest = false;
    return requested;
}

void cLevelHud::Update(float)
{
    // One play per housed tourist, the next only when the first bag has come to rest. That bag
    // sets the pace for both; without it the count is never worked off.
    if (m_pendingBagPlays > 0 && m_bagAnimations[0] && !IsAnythingPlaying(m_bagAnimations[0])) {
        --m_pendingBagPlays;
        for (cGameObject* bag : m_bagAnimations)
            Play(bag, "tourist_in");
    }
    UpdateMoneyText();
    if (m_income)
        m_income->SetVisible(!m_screen.frozen);
    const cPlayerProgress* record = cPlayerProgress::Current();
    for (cGameObject* sign : m_noMaterialSigns)
        if (sign)
            sign->SetVisible(record && record->levelMaterials <= 0);
    // A previous income of 0 marks a level just starting to earn: going from 0 to 50 does not ask
    // for the minus sign, going from 50 to 40 does.
    if (m_previousIncome > 0 && incomeSum != m_previousIncome)
        UpdateMinusState();
    m_previousIncome = incomeSum;
    ShowLostIncome();
    UpdatePayout();
    const int32_t medal = GetMedal();
    UpdateMedalLine(medal);
    for (cGameObject* text : m_touristTexts)
        SetText(text, IntToText(housedTourists));
    const float elapsed = record ? record->levelTime : 0.0f;
    if (m_elapsedClock) {
        m_elapsedClock->SetVisible(elapsed < 3600.0f);
        if (elapsed < 3600.0f)
            SetText(m_elapsedClock, ClockText(elapsed));
    }
    // The clock shows the limit of the medal still in reach: silver, 2, reads medalTimes[1]. With
    // none left, kNoMedalTime makes SetClockText hide it.
    const float limit = medal == MEDAL_NONE ? kNoMedalTime : medalTimes[size_t(medal - 1)];
    SetClockText(m_limitClock, limit, false);
}

void cLevelHud::UpdateMoneyText()
{
    static constexpr const char* kSteps[] = {"", "appear", "working", "disappear"};
    // The state doubles as the index of the step now playing, so nothing moves on until that step
    // ends. The idle test comes first and keeps the empty name from being asked for.
    if (m_moneyTextState == MONEY_IDLE || !m_smallMoney || IsPlaying(m_smallMoney, kSteps[m_moneyTextState]))
        return;
    if (m_moneyTextState == MONEY_DISAPPEARING) {
        m_smallMoney->SetVisible(false);
        m_moneyTextState = MONEY_IDLE;
        return;
    }
    // Appearing leads to working and working to disappearing; the last step has returned above, so
    // the index stays within kSteps.
    ++m_moneyTextState;
    Play(m_smallMoney, kSteps[m_moneyTextState]);
}

void cLevelHud::UpdatePayout()
{
    // The cycle itself is the clock: while any part of it plays, the period is still running. A
    // screen without the object pays no income.
    if (!m_incomeCycle || IsAnythingPlaying(m_incomeCycle))
        return;
    // Nothing plays: the period is over, unless the cycle cannot time one at all.
    Play(m_incomeCycle, kIncome);
    // The longer of the two counts, so a cycle made of a motion alone or an animation alone still
    // times a period.
    const float length = std::max(m_incomeCycle->VisualTree().GetMaxCurrentAnimationLength(kIncome),
                                  m_incomeCycle->Motion().GetMaxNamedMotionLength(kIncome));
    if (length <= 0.0f) {
        if (!m_emptyCycleLogged)
            LOG_MESSAGE("The in-level screen's \"income_progress\" times no period: no income is paid");
        m_emptyCycleLogged = true;
        return;
    }
    // A negative sum takes money away. A sum of 0 shows no flying text, but the effects and the
    // sound below still play.
    AddMoney(incomeSum, false);
    Play(&m_screen, "income_done");
    Play(incomeTarget, kIncome);
    PlayEffect(m_payoutSound);
}

void cLevelHud::UpdateMedalLine(int32_t medal)
{
    for (size_t i = 0; i < m_medals.size(); ++i)
        if (m_medals[i])
            m_medals[i]->SetVisible(medal == int32_t(i) + 1 && !m_screen.IsScriptHidden(m_medals[i]));
}

// Tries the best medal first and returns the first whose limit holds. Fractions are dropped on
// both sides, so 90.9 s still meets a limit of 90. Without a record the time counts as 0.
int32_t cLevelHud::GetMedal() const
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    const int64_t seconds = record ? int64_t(record->levelTime) : 0;
    for (int32_t medal : {MEDAL_GOLD, MEDAL_SILVER, MEDAL_BRONZE})
        if (seconds <= int64_t(medalTimes[size_t(medal - 1)]))
            return medal;
    return MEDAL_NONE;
}

void cLevelHud::AddMoney(int32_t amount, bool silent)
{
    // A new amount takes over a text still in flight and starts it again from "appear".
    if (amount != 0 && !silent && m_smallMoney) {
        m_smallMoney->SetVisible(true);
        m_smallMoney->SetPropertyByName("text",
                                        amount > 0 ? std::string("+").append(IntToText(amount)) : IntToText(amount));
        m_smallMoney->SetPropertyByName("font_id", amount > 0 ? "39" : "40");
        Play(m_smallMoney, "appear");
        m_moneyTextState = MONEY_APPEARING;
    }
    // Without a record no money changes, though the text still flies and the refresh is still
    // asked for.
    if (cPlayerProgress* record = cPlayerProgress::Current()) {
        record->levelMoney = Saturated(int64_t(record->levelMoney) + amount);
        SetMoneyText(record->levelMoney);
    }
    m_refreshRequest = true;
}

void cLevelHud::AddMaterials(int32_t n)
{
    if (cPlayerProgress* record = cPlayerProgress::Current()) {
        record->levelMaterials = Saturated(int64_t(record->levelMaterials) + n);
        SetMaterialsText(record->levelMaterials);
    }
    m_refreshRequest = true;
}

void cLevelHud::AddWorkers(int32_t n)
{
    if (cPlayerProgress* record = cPlayerProgress::Current()) {
        record->levelWorkers = Saturated(int64_t(record->levelWorkers) + n);
        // The counters are not written here: the totals go to the pool, whose listener calls
        // ShowWorkers.
        SetWorkerTotals(record->levelWorkers, record->busyWorkers);
    }
    m_refreshRequest = true;
}

void cLevelHud::AddIncome(int32_t n)
{
    // Changes the sum alone: SetIncomeText puts it on the counter, and the next Update notices the
    // difference. It may fall below 0.
    incomeSum = Saturated(int64_t(incomeSum) + n);
}

void cLevelHud::AddPeople(int32_t n)
{
    // Held at 0 from below: 3 people less 5 leaves 0.
    people = std::max(0, Saturated(int64_t(people) + n));
}

void cLevelHud::AddHousedTourists(int32_t n)
{
    // Only arrivals queue bag plays; departures just lower the count.
    if (n > 0)
        m_pendingBagPlays = Saturated(int64_t(m_pendingBagPlays) + n);
    housedTourists = std::max(0, Saturated(int64_t(housedTourists) + n));
}

void cLevelHud::SyncPeople()
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    people = record ? std::max(0, record->levelPeople) : 0;
    // The bag holds those without a bed: 10 people with 7 housed show 3.
    SetBagText(people - housedTourists);
}

void cLevelHud::SetBagText(int32_t n)
{
    for (cGameObject* text : m_bagTexts)
        SetText(text, IntToText(n));
}

void cLevelHud::SetIncomeText()
{
    SetText(m_income, IntToText(incomeSum));
}

void cLevelHud::SetMoneyText(int32_t n)
{
    SetText(m_money, IntToText(n));
}

void cLevelHud::SetMaterialsText(int32_t n)
{
    for (cGameObject* text : m_materialTexts)
        SetText(text, IntToText(n));
}

void cLevelHud::SetWorkerTotals(int32_t total, int32_t busy)
{
    m_pool.SetWorkerTotals(total, busy);
}

void cLevelHud::ShowWorkers(int32_t total, int32_t busy)
{
    // Free workers come first: 8 in total with 3 busy read "5/8".
    const std::string text = IntToText(Saturated(int64_t(total) - busy)) + "/" + IntToText(total);
    for (cGameObject* counter : m_workerTexts)
        SetText(counter, text);
}

bool cLevelHud::SendWorkers(int32_t count, iWorkSite& building)
{
    return m_pool.SendWorkers(count, building);
}

bool cLevelHud::ReturnWorkers(iWorkSite& building)
{
    return m_pool.ReturnWorkers(building);
}

void cLevelHud::UpdateMinusState()
{
    const bool shortOf = IsResortShortOfGuests(people, housedTourists);
    // Going on only at a change keeps the sign's animation from starting over at each call.
    if (shortOf == m_minusState)
        return;
    m_minusState = shortOf;
    // Also what takes the minus sign away once the shortage ends, as nothing is played after it in
    // that case.
    HidePlusMinus(SIGN_BOTH);
    if (shortOf)
        Play(m_minus, "minus_show");
    ShowLostIncome();
}

void cLevelHud::ShowLostIncome()
{
    // The sign and the red warn of the figure on the counter: beside no figure (the
    // screen frozen, the results up) or a 0 there is nothing to lose.
    const bool figureShown = !m_screen.frozen && incomeSum != 0;
    if (m_minus)
        m_minus->SetVisible(figureShown);
    // Indices into the screen's colours: 1 for the warning, 2 for the usual look.
    TintIncome(m_minusState && figureShown ? 1 : 2);
}

void cLevelHud::TintIncome(int32_t colour)
{
    // Set only on a change: each frame asks.
    const cColor& tint = m_screen.Colours()[size_t(colour)];
    if (m_income && m_income->Transform().GetLocalColor() != tint)
        m_income->Transform().SetLocalColor(tint);
}

void cLevelHud::HidePlusMinus(int32_t which)
{
    auto hide = [](cGameObject* sign, const char* shown, const char* hidden) {
        // Only a sign whose last play was its show gets a hide, so calling this twice does not
        // play the hide again.
        if (sign && (sign->VisualTree().GetAnimationName() == shown || sign->Motion().GetMotionName() == shown))
            Play(sign, hidden);
    };
    // Each test excludes the opposite sign, so SIGN_BOTH passes both.
    if (which != SIGN_MINUS)
        hide(m_plus, "plus_show", "plus_hide");
    if (which != SIGN_PLUS)
        hide(m_minus, "minus_show", "minus_hide");
}

void cLevelHud::Reset()
{
    m_moneyTextState = MONEY_IDLE;
    if (m_smallMoney)
        m_smallMoney->SetVisible(false);
    housedTourists = 0;
    people = 0;
    m_previousIncome = 0;
    incomeSum = 0;
    SetText(m_income, "0");
    // These zeros change the texts only; the progress record keeps its values, and Refresh brings
    // them back.
    SetMoneyText(0);
    SetMaterialsText(0);
    SetWorkerTotals(0, 0);
    if (m_incomeCycle)
        m_incomeCycle->VisualTree().SetAnimationPhase(0.0f);
    // A run starts with nothing lost: the signs go at once, as a fade would stand still
    // with the frozen screen until the player first acts.
    HidePlusMinus(SIGN_BOTH);
    // Must follow HidePlusMinus, since EndHide finishes only a hide that has already been started.
    EndHide(m_plus, "plus_hide");
    EndHide(m_minus, "minus_hide");
    TintIncome(2);
}

void cLevelHud::Refresh()
{
    // Cleared before the record is looked up, so this happens even without one. The zero in
    // m_previousIncome keeps the next Update from taking the level's first income for a change.
    m_minusState = false;
    m_previousIncome = 0;
    m_pendingBagPlays = 0;
    const cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return;
    SetMoneyText(record->levelMoney);
    SetWorkerTotals(record->levelWorkers, record->busyWorkers);
    SetMaterialsText(record->levelMaterials);
}
