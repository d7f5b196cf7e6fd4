#include "LocationDemo.h"

#include "core/Logger.h"
#include "sim/Level.h"
#include "sim/PlainScreenServices.h"
#include "sim/PlayerProgress.h"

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
