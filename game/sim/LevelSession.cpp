#include "sim/LevelSession.h"

#include "core/Logger.h"
#include "sim/Level.h"
#include "sim/PlayerProgress.h"

namespace {

cLevel* sShownLevel = nullptr;
cLevel* sLeavingLevel = nullptr;

} // namespace

cLevel* cLevelSession::ShownLevel()
{
    return sShownLevel;
}

cLevel* cLevelSession::LeavingLevel()
{
    return sLeavingLevel;
}

void cLevelSession::SetLeaving(cLevel* level)
{
    sLeavingLevel = level;
}

void cLevelSession::LevelBuilt(cLevel& level)
{
    sShownLevel = &level;
}

void cLevelSession::LevelGone(const cLevel& level)
{
    if (sShownLevel == &level)
        sShownLevel = nullptr;
    if (sLeavingLevel == &level)
        sLeavingLevel = nullptr;
}

cLevelSession* cLevelSession::Start(cGameObject& parent, const std::string& location, const cLevelInfo& info,
                                    std::unique_ptr<iScreenServices> services,
                                    const std::function<void()>& onStarting)
{
    std::unique_ptr<cPlayerProgress> record;
    if (!cPlayerProgress::Current()) {
        record = std::make_unique<cPlayerProgress>();
        record->MakeCurrent();
    }
    // The level takes its screen from the services as it is built.
    auto installed = std::make_unique<cScopedScreenServices>(services.get());
    auto* level = new cLevel(location, info);
    if (level->GetField().Width() == 0) {
        LOG_ERROR("The location \"%s\" has no field: it does not start", location.c_str());
        delete level;
        return nullptr;
    }
    level->SetParent(&parent, false);
    auto* session = new cLevelSession(*level, std::move(services), std::move(installed), std::move(record));
    if (onStarting)
        onStarting();
    level->Show();
    if (const cPlayerProgress* current = cPlayerProgress::Current())
        ScreenServices().Hud().SetWorkerTotals(current->levelWorkers - current->busyWorkers, current->levelWorkers);
    return session;
}

cLevelSession::cLevelSession(cLevel& level, std::unique_ptr<iScreenServices> services,
                             std::unique_ptr<cScopedScreenServices> installed, std::unique_ptr<cPlayerProgress> record)
    : cGameObject("level_session", &level), m_level(level), m_services(std::move(services)),
      m_installed(std::move(installed)), m_record(std::move(record))
{
}

cLevelSession::~cLevelSession() = default;
