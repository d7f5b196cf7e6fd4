/*
 * Keeps the rated flag and the last accepted request level, and stores both in a save block
 * registered with the profile manager. A request that passes the checks is answered within the
 * same call, with m_busy set around the callback.
 */
#include "menu/RateController.h"

#include "core/Lock.h"
#include "core/Logger.h"
#include "framework/SceneManager.h"
#include "io/StreamHelpers.h"
#include "profile/ProfileManager.h"

#include <optional>

namespace {

// The 4-byte level plus the 1-byte flag; it has to change together with what SaveState writes.
constexpr uint32_t kBlockSize = 5;

} // namespace

cRateController::cRateController()
{
    cProfileManager::Instance()->GetSaveBlocks().Register(kBlockId, this, true, false);
}

void cRateController::OnRateNow()
{
    if (!m_rated && !m_busy)
        m_rated = true;
}

void cRateController::RequestRating(const std::string&, const cDelegateRef& callback, int32_t level)
{
    // With level 3 stored, requests for 2 or 3 are dropped and 4 goes through and is stored; -1
    // goes through and leaves the 3.
    if (m_rated || m_busy || (level != -1 && m_requestLevel >= level))
        return;
    m_pending = callback;
    m_busy = true;
    if (level != -1)
        m_requestLevel = level;
    // Optional, so that the callback is still called when there is no scene manager to lock.
    std::optional<cCriticalSectionLock> lock;
    if (cSceneManager* manager = cSceneManager::Get())
        lock.emplace(&manager->SceneLock());
    // m_busy is still set here, so a request made from inside the callback is ignored instead of
    // recursing.
    InvokeDelegate(m_pending, kAnsweredWithoutWindow);
    m_pending.Release();
    m_busy = false;
}

void cRateController::SaveState(cStream& stream)
{
    StreamWriteInt32(stream, &m_requestLevel);
    StreamWriteBool(stream, m_rated);
}

void cRateController::LoadState(cStream& stream)
{
    ResetState();
    if (stream.Remaining() < kBlockSize) {
        LOG_WARNING("The rating block holds %u bytes, not %u: the game counts as not rated",
                    static_cast<unsigned>(stream.Remaining()), kBlockSize);
        return;
    }
    bool rated = false;
    StreamReadInt32(stream, m_requestLevel);
    StreamReadBool(stream, rated);
    m_rated = rated;
}

void cRateController::ResetState()
{
    m_busy = false;
    m_pending.Release();
    m_rated = false;
    m_requestLevel = -1;
}
