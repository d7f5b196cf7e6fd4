/*
 * Runs the screen a level is played on: the build menu's pages and tabs, the counters, the hints
 * and the goals, shop and tool cursor attached to it. Show prepares it for a level by resetting
 * pages, counters and goals, and Hide undoes what scripts have hidden. Update holds the level
 * still with a time step of 0 while something covers it. The tab handlers and the refresh chain
 * share currentPage and m_pageChosen: the open page is refreshed first, then the others, then the
 * tabs, and last the screen may move to another available page.
 */
#include "screens/GameScreen.h"

#include "screens/GameApplication.h"
#include "screens/ButtonPopup.h"
#include "screens/DialogManager.h"
#include "screens/GamePage.h"

#include "core/Logger.h"
#include "framework/HintController.h"
#include "framework/NamedSound.h"
#include "framework/SceneLoading.h"
#include "framework/SceneManager.h"
#include "input/InputManager.h"
#include "script/ScriptArgs.h"
#include "script/ScriptObjectTable.h"
#include "script/ScriptServer.h"
#include "sim/Building.h"
#include "sim/BuildingCatalogue.h"
#include "sim/PlayerProgress.h"
#include "sim/QuestManager.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
// The pages whose deliveries run on while another page is open.
constexpr int32_t kBackgroundPages[] = {4, 5};
// The destructor clears the commands by this list, so it must name the same ones as
// RegisterCommands. A command left out would keep a delegate to a destroyed screen.
constexpr const char* kCommands[] = {"panel_hide", "setupColor", "setFreeze", "hide_awards"};

// One run of numbered buttons on one page: {"hotel_button_", 4, 0} stands for "hotel_button_0" to
// "hotel_button_3" on page 0.
struct BuildFamily
{
    const char* prefix;
    int32_t count;
    int32_t page;
};
// The build buttons' names are the catalogue's type names.
constexpr BuildFamily kBuildFamilies[] = {
    {"hotel_button_", 4, 0},
    {"raiting_button_", 6, 1},
    {"income_button_", 6, 2},
    {"help_button_", 3, 3},
};

// Atomic because the loading thread builds the screen while other threads may ask for it; the
// store comes last in the constructor, so a reader sees a finished one.
std::atomic<cGameScreen*> sCurrent{nullptr};

void PlayOn(cGameObject& object, const std::string& name)
{
    object.Motion().PlayMotion(name);
    object.VisualTree().PlayAnimation(name);
}

} // namespace

cGameScreen* cGameScreen::Current()
{
    return sCurrent.load(std::memory_order_acquire);
}

// The order counts: the scene is loaded before FindParts looks for its children, and both the
// pages and the hint controller must exist before WatchBuildButtons uses them. The form starts
// without a parent and is hung under the given one, or the default camera, by a queued reparent.
cGameScreen::cGameScreen(cGameObject* parent) : cGameForm(kName, nullptr), m_hud(*this)
{
    m_colours.fill(cColor(1.0f, 1.0f, 1.0f, 1.0f));
    // The screen works until it is hidden, whatever its working animation does.
    untrackedWorking = true;
    if (!LoadSceneInto(*this, kScene))
        LOG_ERROR("In-level screen: no scene \"%s\"", kScene);
    m_hints = new cHintController("hint_manager", this);
    m_hints->delay = kHintDelay;
    FindParts();
    m_hud.Init();
    WatchBuildButtons();
    SetHandlerAtPath("remove", "on_click", MakeDelegate(this, &cGameScreen::OnRemoveClick));
    SetHandlerAtPath("menu", "on_click", MakeDelegate(this, &cGameScreen::OnMenuClick));
    RegisterCommands();
    if (!parent)
        if (cSceneManager* manager = cSceneManager::Get())
            parent = manager->GetDefaultCamera();
    if (parent)
        cSceneManager::Instance()->QueueReparent(this, parent, {});
    sCurrent.store(this, std::memory_order_release);
}

cGameScreen::~cGameScreen()
{
    // Only the screen that is still current clears the pointer and the commands. If a newer screen
    // has taken its place, the exchange fails and that screen's registrations stay as they are.
    cGameScreen* self = this;
    if (sCurrent.compare_exchange_strong(self, nullptr) && cScriptServer::Exists())
        for (const char* command : kCommands)
            cScriptServer::Instance()->RegisterCommand(command, cDelegateRef());
}

void cGameScreen::FindParts()
{
    m_line = FindChild("line");
    if (!m_line)
        LOG_MESSAGE("In-level screen: no \"line\": the line's box is empty");
    std::vector<cGameObject*> pages;
    FindNumberedChildren(pages, "page_", 0);
    for (cGameObject* object : pages) {
        auto* page = dynamic_cast<cGamePage*>(object);
        if (!page)
            LOG_MESSAGE("In-level screen: \"%s\" is not a page type: it is left alone", object->GetName().c_str());
        // A child of another type is stored as null and not skipped, so that page, tab, face and
        // click sound keep the same index. Loops over m_pages therefore test each entry.
        m_pages.push_back(page);
    }
    FindNumberedChildren(m_pageButtons, "button_", 0);
    FindNumberedChildren(m_pageBacks, "back_", 0);
    if (m_pageBacks.size() < m_pageButtons.size() || m_pages.size() < m_pageButtons.size())
        LOG_MESSAGE("In-level screen: %zu tabs but %zu faces and %zu pages: tabs without them stay hidden",
                    m_pageButtons.size(), m_pageBacks.size(), m_pages.size());
    for (cGameObject* button : m_pageButtons) {
        m_clickSounds.emplace_back();
        SetNamedSound(m_clickSounds.back(), button->GetPropertyByName("click_snd"), button->GetName());
        button->SetEventHandler("on_click", MakeDelegate(this, &cGameScreen::OnPageButtonClick));
    }
}

// When a page is missing, each of its buttons is logged and left out, so m_buildButtons may be
// shorter than the table's 19 names.
void cGameScreen::WatchBuildButtons()
{
    for (const BuildFamily& family : kBuildFamilies) {
        cGamePage* page = Page(family.page);
        for (int32_t i = 0; i < family.count; ++i) {
            const std::string name = family.prefix + std::to_string(i);
            cGameObject* button = page ? page->FindDescendant(name) : nullptr;
            if (!button) {
                LOG_MESSAGE("In-level screen: no build button \"page_%d/%s\"", family.page, name.c_str());
                continue;
            }
            m_buildButtons.push_back(button);
            m_hints->WatchObject(button, cHintSource{MakeBuildButtonPopup(name, *page, m_hints), {}});
        }
    }
}

void cGameScreen::RegisterCommands()
{
    cScriptServer* server = cScriptServer::Instance();
    server->RegisterCommand("panel_hide", MakeDelegate(this, &cGameScreen::CmdPanelHide));
    server->RegisterCommand("setupColor", MakeDelegate(this, &cGameScreen::CmdSetupColor));
    server->RegisterCommand("setFreeze", MakeDelegate(this, &cGameScreen::CmdSetFreeze));
    server->RegisterCommand("hide_awards", MakeDelegate(this, &cGameScreen::CmdHideAwards));
}

// Null for a negative index, one past the end, or a child that is no page type; callers can pass
// any index and test the result.
cGamePage* cGameScreen::Page(int32_t index) const
{
    return index >= 0 && size_t(index) < m_pages.size() ? m_pages[size_t(index)] : nullptr;
}

void cGameScreen::AttachToolCursor(std::unique_ptr<iScreenToolCursor> cursor)
{
    m_toolCursor = std::move(cursor);
    if (m_toolCursor)
        m_toolCursor->Init(*this);
}

void cGameScreen::AttachShop(std::unique_ptr<iScreenShop> shop)
{
    m_shop = std::move(shop);
    if (m_shop)
        m_shop->Init(*this);
}

void cGameScreen::AttachGoals(std::unique_ptr<iScreenGoals> goals)
{
    m_goals = std::move(goals);
    if (m_goals)
        m_goals->Init(*this);
}

// Falls back to the cursor of the installed screen services, so callers such as HandleInput need
// no null test of their own.
iToolCursorService& cGameScreen::Cursor() const
{
    if (m_toolCursor)
        return *m_toolCursor;
    return ScreenServices().ToolCursor();
}

bool cGameScreen::IsOptionsVisible() const
{
    return m_options && m_options->IsVisible();
}

bool cGameScreen::IsLevelCovered() const
{
    return IsOptionsVisible() || (m_goals && m_goals->IsFormVisible());
}

bool cGameScreen::IsBusy() const
{
    if (frozen || paused || IsLevelCovered())
        return true;
    // A minigame or a document over the level: playing it costs the player no time.
    if (const cDialogManager* dialogs = cDialogManager::Get(); dialogs && dialogs->IsLevelCovered())
        return true;
    const cGameForm* effect = gameApplication ? gameApplication->TransitionForm() : nullptr;
    return effect && effect->IsVisible();
}

void cGameScreen::Update(float dt)
{
    // Held only in the working state: while the screen appears or goes, time runs on even if
    // something covers it. The windows and hints get the real step here, then the whole form gets
    // 0. As 0 is not negative, pages do not take it for a refresh request.
    if (IsBusy() && GetState() == STATE_WORKING) {
        // The game stands still: only the windows over it and the hints move on.
        if (IsOptionsVisible())
            m_options->Update(dt);
        if (m_goals)
            m_goals->Update(dt);
        m_hints->Update(dt);
        if (m_goals)
            m_goals->UpdateGoalPanels(dt);
        dt = 0.0f;
    }
    cGameForm::Update(dt);
    m_hud.Update(dt);
    if (m_hud.TakeRefreshRequest())
        RefreshFrom(currentPage);
    // The open page is left out, and while the level is held these pages get the step of 0 too, so
    // their deliveries stand still with it.
    for (int32_t index : kBackgroundPages)
        if (cGamePage* page = Page(index); page && !page->IsVisible())
            page->Update(dt);
}

bool cGameScreen::HandleInput()
{
    const cQuestManager* quests = cQuestManager::Get();
    if (quests && quests->IsInputBlocked()) {
        // A quest waiting for a click must not shut the player in: the menu still opens.
        if (quests->IsOnlyWaitingForClick())
            OpenMenuUnderMouse();
        return true;
    }
    const sInputRecord& mouse = cInputManager::Instance()->GetMouse();
    if (mouse.WasPressed(kLeftButton)) {
        // Tabs react to the press itself, through their own hit test; hidden tabs are passed over,
        // so an unavailable page cannot be opened this way.
        for (size_t i = 0; i < m_pageButtons.size(); ++i) {
            cGameObject* button = m_pageButtons[i];
            if (!button->IsVisible() || !button->Transform().CollisionShape().HitTest(button->GetLocalMouseRay()))
                continue;
            PlayEffect(m_clickSounds[i]);
            SelectPage(int32_t(i), true);
        }
    } else if (mouse.WasPressed(kRightButton) && Cursor().Mode() != iToolCursorService::MODE_NONE) {
        Cursor().Cancel();
    }
    return cGameForm::HandleInput();
}

void cGameScreen::ShowOnly(int32_t index)
{
    for (cGamePage* page : m_pages)
        if (page)
            page->SetVisible(false);
    if (cGamePage* page = Page(index))
        page->SetVisible(true);
}

void cGameScreen::RefreshPage(int32_t index)
{
    if (cGamePage* page = Page(index))
        page->Update(cGamePage::kRefresh);
}

// With index 2, page 2 gets the negative step, the others get Refresh(), and then the tabs are
// brought up to date.
void cGameScreen::RefreshFrom(int32_t index)
{
    RefreshPage(index);
    RefreshPagesBut(index);
}

void cGameScreen::OnPageButtonClick(cGameObject* button)
{
    cBuilding::ClearSelection();
    const auto found = std::find(m_pageButtons.begin(), m_pageButtons.end(), button);
    if (found == m_pageButtons.end())
        return;
    m_pageChosen = true;
    currentPage = int32_t(found - m_pageButtons.begin());
    ShowOnly(currentPage);
    RefreshFrom(currentPage);
}

// The index is not limited to the tabs: a page without one can be opened too. Without exclusive,
// the pages already visible stay visible.
void cGameScreen::SelectPage(int32_t index, bool exclusive)
{
    m_pageChosen = true;
    currentPage = index;
    if (exclusive)
        ShowOnly(index);
    RefreshFrom(index);
}

void cGameScreen::ResetPages()
{
    m_pageChosen = false;
    currentPage = 0;
    ShowOnly(0);
    RefreshFrom(0);
}

void cGameScreen::RefreshPages()
{
    // No page has index -1, so none is left out.
    RefreshPagesBut(-1);
}

void cGameScreen::RefreshPagesBut(int32_t refreshed)
{
    // The refresh runs on every money change: a page whose refresh request has just run
    // is not refreshed a second time.
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] && int32_t(i) != refreshed)
            m_pages[i]->Refresh();
    for (size_t i = 0; i < m_pageButtons.size(); ++i) {
        const cGamePage* page = Page(int32_t(i));
        const bool available = page && page->available;
        m_pageButtons[i]->SetVisible(available);
        if (i < m_pageBacks.size())
            m_pageBacks[i]->SetVisible(available);
    }
    ShowFirstAvailablePage();
}

// Until the player has chosen, the first available page wins. Say page 0 is unavailable and page 1
// opens; once page 0 becomes available, the next refresh goes back to it. After a choice the
// current page stays while it is available. With no page available nothing changes.
void cGameScreen::ShowFirstAvailablePage()
{
    // The shop's page has no tab: it stays while a building is selected.
    if (currentPage < 0 || size_t(currentPage) >= m_pageButtons.size())
        return;
    const cGamePage* current = Page(currentPage);
    if (m_pageChosen && current && current->available)
        return;
    for (size_t i = 0; i < m_pageButtons.size(); ++i) {
        const cGamePage* page = Page(int32_t(i));
        if (!page || !page->available)
            continue;
        if (int32_t(i) != currentPage) {
            currentPage = int32_t(i);
            ShowOnly(currentPage);
            // Only the new page is refreshed. RefreshFrom would lead back through RefreshPagesBut
            // into this method.
            RefreshPage(currentPage);
        }
        return;
    }
}

void cGameScreen::ResetLevelState()
{
    cBuilding::ClearSelection();
    m_hud.Reset();
    if (m_goals)
        m_goals->Reset();
    cBuilding::ClearSelection();
    for (cGamePage* page : m_pages)
        if (page)
            page->Reset();
}

void cGameScreen::RefreshCounters()
{
    m_hud.Refresh();
}

// IsBusy reads the flag, and through it Update holds the level.
void cGameScreen::SetPaused(bool flag)
{
    Motion().StopNamedMotion("income_done");
    VisualTree().PauseNamedAnimation("income_done");
    paused = flag;
}

// The box is taken once in Show and moved by the line's present world matrix on each call, so it
// follows the line. On false the caller's box is untouched.
bool cGameScreen::GetLineBounds(cBoundingBox& box) const
{
    if (!m_line || m_lineBox.IsEmpty())
        return false;
    box = m_lineBox;
    box.Transform(m_line->Transform().GetWorldMatrix());
    return true;
}

// 2 means the type is unavailable or has no configuration, 1 that the stock is short, 0 that it
// can be built. A type needing 50 materials gives 1 at a stock of 49 and can pass at 50. Without a
// current record both stocks count as 0.
int32_t cGameScreen::CanBuild(const cGameObject& button) const
{
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Instance();
    const BuildingConfig* config = catalogue->IsAvailable(button.GetName()) ? catalogue->GetConfig(button.GetName()) : nullptr;
    if (!config)
        return 2;
    const cPlayerProgress* record = cPlayerProgress::Current();
    const int32_t materials = record ? record->levelMaterials : 0;
    const int32_t workers = record ? record->levelWorkers : 0;
    // Signed: a stock below 0 blocks every build.
    if (config->materials > materials || config->worker > workers)
        return 1;
    return 0;
}

void cGameScreen::Show()
{
    PlayOn(*this, "start");
    cGameForm::Show();
    m_hud.StartIncome();
    ResetPages();
    if (m_toolCursor)
        m_toolCursor->Reset();
    cBuilding::ClearSelection();
    ResetLevelState();
    // Run again after ResetLevelState, because the pages' Reset comes later than the refresh in
    // ResetPages and the tabs must match the state it leaves.
    RefreshPages();
    if (const cGameObject* bound = FindChild("line_bound"))
        m_lineBox = bound->Transform().GetLocalBounds();
    if (m_goals)
        m_goals->SetAwardsHidden(false);
}

void cGameScreen::Hide()
{
    cGameForm::Hide();
    cScriptObjectTable& objects = cScriptObjectTable::Get();
    // Ids are kept, not pointers, so an object destroyed since it was hidden is not found and is
    // skipped.
    for (int32_t id : m_scriptHidden)
        if (cGameObject* object = objects.Find(id))
            object->SetVisible(true);
    m_scriptHidden.clear();
}

bool cGameScreen::IsScriptHidden(const cGameObject* object) const
{
    if (m_scriptHidden.empty() || !object)
        return false;
    const int32_t id = cScriptObjectTable::Get().IdOf(object);
    return std::find(m_scriptHidden.begin(), m_scriptHidden.end(), id) != m_scriptHidden.end();
}

void cGameScreen::OnRemoveClick(cGameObject*)
{
    cBuilding::ClearSelection();
    if (m_toolCursor)
        m_toolCursor->Select(iToolCursorService::MODE_DEMOLISH, nullptr);
}

void cGameScreen::OnMenuClick(cGameObject*)
{
    if (m_options)
        m_options->Show();
}

void cGameScreen::OpenMenuUnderMouse()
{
    // The input may pass twice in a frame while a quest watches: the window opens once.
    cGameObject* menu = FindChild("menu");
    // While a quest blocks input the form's own handling is not reached, so the press, the
    // button's state and the hit are tested here.
    if (!menu || !menu->IsVisible() || !menu->IsEnabled() || IsOptionsVisible() ||
        !cInputManager::Instance()->GetMouse().WasPressed(kLeftButton) ||
        !menu->Transform().CollisionShape().HitTest(menu->GetLocalMouseRay()))
        return;
    OnMenuClick(menu);
}

void cGameScreen::CmdPanelHide(cScriptArgs* args)
{
    cScriptObjectTable& objects = cScriptObjectTable::Get();
    for (int i = 1; i <= args->GetCount(); ++i) {
        std::string path;
        args->GetString(i, path);
        cGameObject* object = path.empty() ? nullptr : FindByPath(path);
        if (!object)
            continue;
        object->SetVisible(false);
        m_scriptHidden.push_back(objects.IdOf(object));
    }
}

// Arguments 1 to 3 set colours 0 to 2; further ones are ignored. The text gives alpha first, then
// red, green and blue: "0.5 1" sets alpha to 0.5 and red to 1 and keeps green and blue.
void cGameScreen::CmdSetupColor(cScriptArgs* args)
{
    for (int i = 1; i <= 3 && i <= args->GetCount(); ++i) {
        std::string text;
        args->GetString(i, text);
        cColor& colour = m_colours[size_t(i - 1)];
        float parsed[4] = {colour.a, colour.r, colour.g, colour.b};
        // The components that parse, in order; the rest keep their values.
        std::sscanf(text.c_str(), "%f %f %f %f", &parsed[0], &parsed[1], &parsed[2], &parsed[3]);
        colour = cColor(parsed[1], parsed[2], parsed[3], parsed[0]);
    }
}

void cGameScreen::CmdSetFreeze(cScriptArgs* args)
{
    // Starts as false, so a call that leaves it unwritten unfreezes the level.
    bool flag = false;
    args->GetBool(1, flag);
    frozen = flag;
}

// Lasts until the next Show, which turns the awards on again.
void cGameScreen::CmdHideAwards(cScriptArgs*)
{
    if (m_goals)
        m_goals->SetAwardsHidden(true);
}
