/*
 * Answers a level's calls by passing them on to the in-level screen, its HUD, the parts attached
 * to it, the options window, the dialog manager and the shade. Little state is kept here: the
 * script id of the last level set, the popups and the two answers of the restart offer. That id
 * decides, through RunningLevel, whether the screen still belongs to a level when another one
 * goes. Parts that can be absent are looked up at the time of the call, and an absent one gives an
 * inert service, a neutral value or no action. Level handlers and the restart offer meet in the
 * options window's events, so that window has to be set before a level registers its handlers.
 */
#include "screens/GameScreenServices.h"

#include "screens/DialogManager.h"
#include "screens/GamePage.h"
#include "screens/GameScreen.h"

#include "core/Logger.h"
#include "framework/MessageBoxes.h"
#include "script/ScriptObjectTable.h"
#include "text/TextManager.h"
#include "sim/Level.h"
#include "sim/LevelInfo.h"

#include <algorithm>

// Both answers are bound to this object once and kept as members, so the destructor can hand the
// message boxes the same delegate the offer was shown with.
cGameScreenServices::cGameScreenServices(cGameScreen& screen, cGameForm* shade)
    : m_screen(screen), m_shade(shade), m_restartAnswer(MakeDelegate(this, &cGameScreenServices::OnRestartAnswer)),
      m_mapAnswer(MakeDelegate(this, &cGameScreenServices::OnMapAnswer))
{
}

cGameScreenServices::~cGameScreenServices()
{
    // The yes answer stands for the whole offer here. A box left up would hold delegates bound to
    // an object that no longer exists.
    cMessageBoxes::Dismiss(m_restartAnswer);
}

iQuestScreenService& cGameScreenServices::Quests()
{
    iQuestScreenService* installed = InstalledQuestScreens();
    return installed ? *installed : InertScreenServices().Quests();
}

iBuildingShopService& cGameScreenServices::Shop()
{
    // Looked up on each call, so an attached shop takes over from the next call on. A reference
    // fetched before the attachment still leads to the inert service.
    if (iScreenShop* shop = m_screen.Shop())
        return *shop;
    return InertScreenServices().Shop();
}

iToolCursorService& cGameScreenServices::ToolCursor()
{
    if (iScreenToolCursor* cursor = m_screen.ToolCursor())
        return *cursor;
    return InertScreenServices().ToolCursor();
}

iGoalsService& cGameScreenServices::Goals()
{
    if (iScreenGoals* goals = m_screen.Goals())
        return *goals;
    return InertScreenServices().Goals();
}

bool cGameScreenServices::IsBusy() const
{
    return m_screen.IsBusy();
}

void cGameScreenServices::SetFrozen(bool frozen)
{
    m_screen.frozen = frozen;
}

// Resolving by id rather than keeping a pointer means a level deleted since is not reached. A
// level that exists but is neither appearing nor working counts as not running, so both cases give
// null.
cLevel* cGameScreenServices::RunningLevel() const
{
    auto* level = cScriptObjectTable::Get().Resolve<cLevel>(m_levelId);
    if (!level)
        return nullptr;
    const int32_t state = level->GetState();
    return state == cGameForm::STATE_APPEARING || state == cGameForm::STATE_WORKING ? level : nullptr;
}

void cGameScreenServices::SetLevel(cLevel* level)
{
    // A level that goes clears its own; one that goes while a later one runs leaves it.
    if (level) {
        m_levelId = cScriptObjectTable::Get().IdOf(level);
        m_popups.SetHintOwner(*level);
    }
    // With null the stored id stays, and the income goes to the level that id still finds running,
    // or to none. A level that passes null while it is itself still appearing or working therefore
    // remains the target.
    m_screen.Hud().incomeTarget = level ? level : RunningLevel();
}

void cGameScreenServices::LeaveShopPage()
{
    if (iScreenShop* shop = m_screen.Shop())
        shop->LeaveShopPage();
}

bool cGameScreenServices::GetLineBounds(cBoundingBox& box) const
{
    return m_screen.GetLineBounds(box);
}

bool cGameScreenServices::IsFrozen() const
{
    return m_screen.frozen;
}

void cGameScreenServices::SetPaused(bool paused)
{
    m_screen.SetPaused(paused);
}

void cGameScreenServices::RefreshCounters()
{
    m_screen.RefreshCounters();
}

void cGameScreenServices::ResetPages()
{
    m_screen.ResetPages();
}

void cGameScreenServices::ResetLevelState()
{
    m_screen.ResetLevelState();
}

void cGameScreenServices::RefreshPages()
{
    m_screen.RefreshPages();
}

void cGameScreenServices::SetEnabled(bool enabled)
{
    m_screen.SetEnabled(enabled);
}

void cGameScreenServices::HideScreen()
{
    if (m_screen.IsVisible() && !RunningLevel())
        m_screen.Hide();
}

// The handler goes to the object that fires the event. Without an options window a handler for
// "on_restart" or "on_map" is dropped, not kept for later.
void cGameScreenServices::SetLevelHandler(const std::string& event, const cDelegateRef& handler)
{
    if (event == "on_restart" || event == "on_map") {
        if (cGameForm* options = m_screen.OptionsWindow())
            options->SetEventHandler(event, handler);
    } else {
        m_screen.SetEventHandler(event, handler);
    }
}

cGameObject* cGameScreenServices::InfoPage(const std::string& page) const
{
    iScreenShop* shop = m_screen.Shop();
    return shop ? shop->InfoPanel(page) : nullptr;
}

void cGameScreenServices::ShowInfoPage(const std::string& page)
{
    if (iScreenShop* shop = m_screen.Shop())
        shop->ShowInfoPanel(page);
}

void cGameScreenServices::SetInfoPageProperty(const std::string& page, const std::string& child,
                                              const std::string& property, const std::string& value)
{
    if (cGameObject* panel = InfoPage(page))
        SetObjectPropertyByName(panel->FindChild(child), property, value);
}

void cGameScreenServices::ShowInfoPageChild(const std::string& page, const std::string& child, bool visible)
{
    cGameObject* panel = InfoPage(page);
    if (cGameObject* object = panel ? panel->FindChild(child) : nullptr)
        object->SetVisible(visible);
}

bool cGameScreenServices::IsOptionsVisible() const
{
    return m_screen.IsOptionsVisible();
}

bool cGameScreenServices::IsLevelCovered() const
{
    return m_screen.IsLevelCovered();
}

void cGameScreenServices::CloseOptions()
{
    if (cGameForm* options = m_screen.OptionsWindow(); options && options->IsVisible())
        options->Hide();
}

bool cGameScreenServices::IsLevelUnderScriptWindow() const
{
    const cDialogManager* dialogs = cDialogManager::Get();
    return dialogs && dialogs->IsLevelCovered();
}

bool cGameScreenServices::IsScriptWindowDrawn() const
{
    const cDialogManager* dialogs = cDialogManager::Get();
    return dialogs && dialogs->IsAnyWindowDrawn();
}

// While the box is up a further call changes nothing, so the offer may be made repeatedly. The
// checks come before the options window is closed, so that window stays open when no offer can be
// shown.
void cGameScreenServices::OfferRestartOrMap()
{
    const cYesNoMessageBox* box = cMessageBoxes::YesNo();
    if (!box || box->IsUp() || !TextManager::Exists())
        return;
    // The offer's answers are the options window's: the pause it opens must not stay under it.
    CloseOptions();
    const TextManager* texts = TextManager::Instance();
    cMessageBoxes::ShowYesNo(texts->GetText("location_failed_title"), texts->GetText("location_failed_text"),
                             m_restartAnswer, m_mapAnswer);
}

// Fires the event SetLevelHandler registered on the options window, so the box runs the level's
// own restart handler. Without that window the answer has no effect.
void cGameScreenServices::OnRestartAnswer(cGameObject*)
{
    if (cGameForm* options = m_screen.OptionsWindow())
        options->FireEvent("on_restart");
}

void cGameScreenServices::OnMapAnswer(cGameObject*)
{
    if (cGameForm* options = m_screen.OptionsWindow())
        options->FireEvent("on_map", options);
}

void cGameScreenServices::AddMoney(int32_t amount, bool noText)
{
    m_screen.Hud().AddMoney(amount, noText);
}

void cGameScreenServices::AddMaterials(int32_t amount)
{
    m_screen.Hud().AddMaterials(amount);
}

void cGameScreenServices::SetWorkerTotals(int32_t free, int32_t total)
{
    // The HUD takes the total first and then the workers in use, not the free ones: 3 free of 5 is
    // passed on as 5 and 2.
    m_screen.Hud().SetWorkerTotals(total, total - free);
}

bool cGameScreenServices::SendWorkers(int32_t count, iWorkSite& site)
{
    return m_screen.Hud().SendWorkers(count, site);
}

bool cGameScreenServices::ReturnWorkers(iWorkSite& site)
{
    return m_screen.Hud().ReturnWorkers(site);
}

void cGameScreenServices::UpdateMinusState()
{
    m_screen.Hud().UpdateMinusState();
}

void cGameScreenServices::AddWorkers(int32_t amount)
{
    m_screen.Hud().AddWorkers(amount);
}

int32_t cGameScreenServices::GetMedal() const
{
    return m_screen.Hud().GetMedal();
}

float cGameScreenServices::MedalTime(int32_t medal) const
{
    // The times are stored from gold on, so MEDAL_GOLD reads index 0 and the next medal index 1. A
    // value outside gold to bronze, such as no medal, gives 0 instead of reading past the array.
    return medal >= MEDAL_GOLD && medal <= MEDAL_BRONZE ? m_screen.Hud().medalTimes[size_t(medal - MEDAL_GOLD)]
                                                         : 0.0f;
}

void cGameScreenServices::SetMedalTime(int32_t medal, float seconds)
{
    if (medal >= MEDAL_GOLD && medal <= MEDAL_BRONZE)
        m_screen.Hud().medalTimes[size_t(medal - MEDAL_GOLD)] = seconds;
}

void cGameScreenServices::AddPeople(int32_t amount)
{
    m_screen.Hud().AddPeople(amount);
}

int32_t cGameScreenServices::People() const
{
    return m_screen.Hud().people;
}

void cGameScreenServices::AddHousedTourists(int32_t amount)
{
    m_screen.Hud().AddHousedTourists(amount);
}

int32_t cGameScreenServices::HousedTourists() const
{
    return m_screen.Hud().housedTourists;
}

void cGameScreenServices::SyncPeople()
{
    m_screen.Hud().SyncPeople();
}

void cGameScreenServices::Reset()
{
    m_screen.Hud().Reset();
}

void cGameScreenServices::AddIncome(int32_t amount)
{
    m_screen.Hud().AddIncome(amount);
}

void cGameScreenServices::SetIncomeText()
{
    m_screen.Hud().SetIncomeText();
}

int32_t cGameScreenServices::Income() const
{
    return m_screen.Hud().incomeSum;
}

void cGameScreenServices::ClearIncome()
{
    m_screen.Hud().incomeSum = 0;
}

void cGameScreenServices::SetBagText(int32_t waiting)
{
    m_screen.Hud().SetBagText(waiting);
}

void cGameScreenServices::ClearArrivalsToAnnounce()
{
    m_screen.Hud().ClearBagPlays();
}

void cGameScreenServices::ShowResults(const cLevelInfo& info, const cDelegateRef& onClose)
{
    if (iGameWindowService* windows = InstalledGameWindows(); windows && windows->ShowResults(info, onClose))
        return;
    LOG_ERROR("The results of \"%s\" have no window to show in: the level goes on as if they were closed",
              info.name.c_str());
    // Reached both when no window service is installed and when it declines. The handler runs
    // before this call returns, so the caller must have its own state ready before asking for the
    // results.
    InvokeDelegate(onClose);
}

// A missing shade reads as hidden, even after ShowShade. A caller that waits for another state
// would never see it.
int32_t cGameScreenServices::ShadeState() const
{
    return m_shade ? int32_t(m_shade->GetState()) : int32_t(cGameForm::STATE_HIDDEN);
}

void cGameScreenServices::ShowShade()
{
    if (m_shade)
        m_shade->Show();
}

void cGameScreenServices::HideShade()
{
    if (m_shade)
        m_shade->Hide();
}
