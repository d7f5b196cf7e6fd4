#include "LocationDemo.h"

#include "screens/GameApplication.h"
#include "screens/GameScreen.h"
#include "screens/GameScreenServices.h"

#include "core/Logger.h"
#include "resource/DescriptionFileScope.h"
#include "sim/Level.h"
#include "sim/PlainScreenServices.h"
#include "sim/PlayerProgress.h"
#include "sim/QuestManager.h"

#include <array>

namespace {

// The locations in the order they are played.
constexpr std::array<const char*, 2> kLocations{"location1", "location2"};

} // namespace

cLocationDemo* cLocationDemo::Start(cGameObject& parent, const cLevelInfo& info)
{
    cLevelInfo first = info;
    if (first.name.empty())
        first.name = kLocations.front();
    std::unique_ptr<cPlayerProgress> record;
    cLocationDemo* demo = StartLocation(parent, kLocations.front(), first, record);
    // Entering the game: the record's quests start afresh.
    if (cQuestManager* quests = cQuestManager::Get(); demo && quests)
        quests->ReloadQuests();
    return demo;
}

cLocationDemo* cLocationDemo::Run(cGameObject& parent, const std::string& location, const cLevelInfo& info)
{
    std::unique_ptr<cPlayerProgress> record;
    return StartLocation(parent, location, info, record);
}

std::string cLocationDemo::NextLocation(const std::string& location)
{
    for (size_t index = 0; index + 1 < kLocations.size(); ++index)
        if (location == kLocations[index])
            return kLocations[index + 1];
    return {};
}

cLocationDemo* cLocationDemo::StartLocation(cGameObject& parent, const std::string& location, const cLevelInfo& info,
                                            std::unique_ptr<cPlayerProgress>& record)
{
    // The counters live in the current record: without a profile the starter keeps one.
    if (!record && !cPlayerProgress::Current()) {
        record = std::make_unique<cPlayerProgress>();
        record->MakeCurrent();
    }
    // The level's scenes share a few description files: each is parsed once for all of them.
    cDescriptionFileScope descriptions;
    // The workers and the text buttons join the level once it exists.
    auto* screen = new cGameObject("plain_screen_parts", nullptr);
    auto services = std::make_unique<cPlainScreenServices>(*screen);
    std::unique_ptr<iScreenServices> gameServices;
    if (cGameScreen* gameScreen = cGameScreen::Current()) {
        // The level fades in and out under the application's shade, as the other screens do.
        cGameForm* shade = gameApplication ? gameApplication->TransitionForm() : nullptr;
        gameServices = std::make_unique<cGameScreenServices>(*gameScreen, *services, shade);
        if (iScreenGoals* goals = gameScreen->Goals())
            goals->SetLevelRecord(info);
        // Shown before the level, which starts the screen's pages and counters as it is built.
        const int32_t state = gameScreen->GetState();
        if (state != cGameForm::STATE_APPEARING && state != cGameForm::STATE_WORKING)
            gameScreen->Show();
    }
    iScreenServices& previous = ScreenServices();
    InstallScreenServices(gameServices ? gameServices.get() : static_cast<iScreenServices*>(services.get()));
    auto* level = new cLevel(location, info);
    if (level->GetField().Width() == 0) {
        LOG_ERROR("The location \"%s\" has no field: it does not start", location.c_str());
        delete level;
        delete screen;
        // The location before keeps playing on its own services.
        InstallScreenServices(&previous);
        return nullptr;
    }
    level->SetParent(&parent, false);
    screen->SetParent(level, false);
    auto* demo = new cLocationDemo(*level, std::move(services), std::move(gameServices), *screen, std::move(record));
    level->SetEventHandler("on_level_stop", MakeDelegate(demo, &cLocationDemo::OnLevelStop));
    level->Show();
    if (const cPlayerProgress* current = cPlayerProgress::Current())
        ScreenServices().Hud().SetWorkerTotals(current->levelWorkers - current->busyWorkers, current->levelWorkers);
    return demo;
}

cLocationDemo::cLocationDemo(cLevel& level, std::unique_ptr<cPlainScreenServices> services,
                             std::unique_ptr<iScreenServices> gameServices, cGameObject& screen,
                             std::unique_ptr<cPlayerProgress> record)
    : cGameObject("location_demo", &level), m_level(level), m_services(std::move(services)),
      m_gameServices(std::move(gameServices)), m_record(std::move(record))
{
    // The stand-in's counters, tools and goal lines only where no in-level screen shows them.
    if (m_gameServices)
        return;
    m_services->SetCounterText(level.FindChild("counters"));
    m_services->ShowOnScreen(screen);
}

cLocationDemo::~cLocationDemo()
{
    // A successor has installed its own services by now.
    iScreenServices* installed = &ScreenServices();
    if (installed == m_services.get() || installed == m_gameServices.get())
        InstallScreenServices(nullptr);
}

void cLocationDemo::Update(float dt)
{
    cGameObject::Update(dt);
    cQuestManager* quests = cQuestManager::Get();
    if (!m_runsQuests || !quests || !cPlayerProgress::Current() || m_level.GetState() != cGameForm::STATE_WORKING)
        return;
    if (m_services->IsStoryDialogOpen() || m_services->ShadeState() != cGameForm::STATE_HIDDEN)
        return;
    quests->Update(dt);
}

void cLocationDemo::OnLevelStop(cGameObject*)
{
    if (cPlayerProgress* record = cPlayerProgress::Current())
        record->finishedLevel = m_level.GetName();
    const std::string next = NextLocation(m_level.GetName());
    cGameObject* parent = m_level.GetParent();
    // Only a finished location hands over; one the player leaves for the map stays.
    if (next.empty() || !parent || m_successor || !m_level.finished)
        return;
    cLevelInfo info = m_services->LevelInfoFor(next);
    info.name = next;
    // The stopped level goes with this starter once the frame is over; the record moves on.
    m_successor = StartLocation(*parent, next, info, m_record);
    if (!m_successor) {
        LOG_ERROR("The location \"%s\" does not follow \"%s\": the demo stays where it is", next.c_str(),
                  m_level.GetName().c_str());
        return;
    }
    m_level.Hide();
    m_level.DeleteLater();
}
