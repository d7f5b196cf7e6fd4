#include "support/LocationDemo.h"

#include "screens/GameApplication.h"
#include "screens/GameScreen.h"
#include "screens/LevelStarter.h"
#include "support/PlainScreenServices.h"

#include "core/Logger.h"
#include "resource/DescriptionFileScope.h"
#include "sim/Level.h"
#include "sim/LevelSession.h"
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
    // The counters live in the current record: without a profile the demo keeps one.
    if (!record && !cPlayerProgress::Current()) {
        record = std::make_unique<cPlayerProgress>();
        record->MakeCurrent();
    }
    // The level's scenes share a few description files: each is parsed once for all of them.
    cDescriptionFileScope descriptions;
    // The workers and the text buttons join the level once it exists.
    auto* screen = new cGameObject("plain_screen_parts", nullptr);
    auto plain = std::make_unique<cPlainScreenServices>(*screen);
    cPlainScreenServices& services = *plain;
    cLevelSession* session = nullptr;
    if (cGameScreen* gameScreen = cGameScreen::Current()) {
        cGameForm* shade = gameApplication ? gameApplication->TransitionForm() : nullptr;
        session = StartLevelOnScreen(parent, *gameScreen, shade, location, info);
    } else {
        session = cLevelSession::Start(parent, location, info, std::move(plain));
    }
    if (!session) {
        delete screen;
        return nullptr;
    }
    screen->SetParent(&session->Level(), false);
    auto* demo = new cLocationDemo(*session, services, std::move(plain), *screen, std::move(record));
    session->Level().SetEventHandler("on_level_stop", MakeDelegate(demo, &cLocationDemo::OnLevelStop));
    return demo;
}

cLocationDemo::cLocationDemo(cLevelSession& session, cPlainScreenServices& services,
                             std::unique_ptr<cPlainScreenServices> standingBy, cGameObject& screen,
                             std::unique_ptr<cPlayerProgress> record)
    : cGameObject("location_demo", &session.Level()), m_level(session.Level()), m_services(services),
      m_standingBy(std::move(standingBy)), m_record(std::move(record))
{
    // The plain counters, tools and goal lines only where no in-level screen shows them.
    if (m_standingBy)
        return;
    m_services.SetCounterText(m_level.FindChild("counters"));
    m_services.ShowOnScreen(screen);
}

cLocationDemo::~cLocationDemo() = default;

void cLocationDemo::Update(float dt)
{
    cGameObject::Update(dt);
    cQuestManager* quests = cQuestManager::Get();
    if (!quests || !cPlayerProgress::Current() || m_level.GetState() != cGameForm::STATE_WORKING)
        return;
    if (m_services.IsStoryDialogOpen() || m_services.ShadeState() != cGameForm::STATE_HIDDEN)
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
    if (next.empty() || !parent || m_successor || !m_level.IsFinished())
        return;
    cLevelInfo info = m_services.LevelInfoFor(next);
    info.name = next;
    // The stopped level goes with this demo once the frame is over; the record moves on.
    m_successor = StartLocation(*parent, next, info, m_record);
    if (!m_successor) {
        LOG_ERROR("The location \"%s\" does not follow \"%s\": the demo stays where it is", next.c_str(),
                  m_level.GetName().c_str());
        return;
    }
    m_level.Hide();
    m_level.DeleteLater();
}
