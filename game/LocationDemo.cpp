#include "LocationDemo.h"

#include "core/Logger.h"
#include "sim/Level.h"
#include "sim/PlainScreenServices.h"
#include "sim/PlayerProgress.h"
#include "sim/QuestManager.h"

namespace {

constexpr const char* kFirstLocation = "location1";

} // namespace

cLocationDemo* cLocationDemo::Start(cGameObject& parent, const cLevelInfo& info)
{
    // The counters live in the current record: without a profile the starter keeps one.
    std::unique_ptr<cPlayerProgress> record;
    if (!cPlayerProgress::Current()) {
        record = std::make_unique<cPlayerProgress>();
        record->MakeCurrent();
    }
    // The workers and the text buttons join the level once it exists.
    auto* screen = new cGameObject("plain_screen_parts", nullptr);
    auto services = std::make_unique<cPlainScreenServices>(*screen);
    InstallScreenServices(services.get());
    auto* level = new cLevel(kFirstLocation, info);
    if (level->GetField().Width() == 0) {
        LOG_ERROR("The location \"%s\" has no field: it does not start", kFirstLocation);
        delete level;
        delete screen;
        InstallScreenServices(nullptr);
        return nullptr;
    }
    level->SetParent(&parent, false);
    screen->SetParent(level, false);
    auto* demo = new cLocationDemo(*level, std::move(services), *screen, std::move(record));
    level->SetEventHandler("on_level_stop", MakeDelegate(demo, &cLocationDemo::OnLevelStop));
    // Entering the game: the record's quests start afresh.
    if (cQuestManager* quests = cQuestManager::Get())
        quests->ReloadQuests();
    level->Show();
    if (const cPlayerProgress* current = cPlayerProgress::Current())
        demo->m_services->SetWorkerTotals(current->levelWorkers - current->busyWorkers, current->levelWorkers);
    return demo;
}

cLocationDemo::cLocationDemo(cLevel& level, std::unique_ptr<cPlainScreenServices> services, cGameObject& screen,
                             std::unique_ptr<cPlayerProgress> record)
    : cGameObject("location_demo", &level), m_level(level), m_services(std::move(services)), m_record(std::move(record))
{
    m_services->SetCounterText(level.FindChild("counters"));
    m_services->ShowOnScreen(screen);
}

cLocationDemo::~cLocationDemo()
{
    InstallScreenServices(nullptr);
}

void cLocationDemo::Update(float dt)
{
    cGameObject::Update(dt);
    cQuestManager* quests = cQuestManager::Get();
    if (!quests || !cPlayerProgress::Current() || m_level.GetState() != cGameForm::STATE_WORKING)
        return;
    if (m_services->IsStoryDialogOpen() || m_services->ShadeState() != cGameForm::STATE_HIDDEN)
        return;
    quests->Update(dt);
}

void cLocationDemo::OnLevelStop(cGameObject*)
{
    if (cPlayerProgress* record = cPlayerProgress::Current())
        record->finishedLevel = m_level.GetName();
}
