#include "sim/LevelSession.h"

#include "core/Logger.h"
#include "framework/SceneResource.h"
#include "resource/ResourceHandle.h"
#include "resource/XmlResource.h"
#include "sim/Level.h"
#include "sim/PlayerProgress.h"

namespace {

cLevel* sShownLevel = nullptr;
cLevel* sLeavingLevel = nullptr;

// A location's files as the level will read them: its scene, and its description, which
// the level applies as far as it goes; one cut short would start a level with part of its
// field laid out.
eLocationFault CheckLocationFiles(const std::string& location)
{
    if (!cSceneResource::TypeRegistry().Find(location)) {
        LOG_ERROR("The location \"%s\" has no scene: it does not start", location.c_str());
        return eLocationFault::Missing;
    }
    cResourceHandleOf<cXmlResource> description;
    if (!description.SetByName(location)) {
        LOG_ERROR("The location \"%s\" has no description: it does not start", location.c_str());
        return eLocationFault::Missing;
    }
    if (description->IsDamaged()) {
        LOG_ERROR("The description of the location \"%s\" is damaged: it does not start", location.c_str());
        return eLocationFault::Damaged;
    }
    return eLocationFault::None;
}

} // namespace

cLevel* cLevelSession::ShownLevel()
{
    return sShownLevel;
}

cLevel* cLevelSession::PlayedLevel()
{
    const int32_t state = sShownLevel ? sShownLevel->GetState() : cGameForm::STATE_HIDDEN;
    return state == cGameForm::STATE_APPEARING || state == cGameForm::STATE_WORKING ? sShownLevel : nullptr;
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
                                    const std::function<void(cLevel&)>& onStarting, eLocationFault* fault)
{
    const auto refuse = [fault](eLocationFault why) -> cLevelSession* {
        if (fault)
            *fault = why;
        return nullptr;
    };
    if (const eLocationFault files = CheckLocationFiles(location); files != eLocationFault::None)
        return refuse(files);
    // Building the level takes the screen, the level commands and the walk area from the
    // one played now, which gets them back when this one does not start.
    cLevel* played = PlayedLevel();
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
        installed.reset();
        if (played)
            played->Reclaim();
        return refuse(eLocationFault::Damaged);
    }
    level->SetParent(&parent, false);
    auto* session = new cLevelSession(*level, std::move(services), std::move(installed), std::move(record));
    if (fault)
        *fault = eLocationFault::None;
    if (onStarting)
        onStarting(*level);
    level->Show();
    level->ShowWorkerTotals();
    return session;
}

cLevelSession::cLevelSession(cLevel& level, std::unique_ptr<iScreenServices> services,
                             std::unique_ptr<cScopedScreenServices> installed, std::unique_ptr<cPlayerProgress> record)
    : cGameObject("level_session", &level), m_level(level), m_services(std::move(services)),
      m_installed(std::move(installed)), m_record(std::move(record))
{
}

cLevelSession::~cLevelSession() = default;
