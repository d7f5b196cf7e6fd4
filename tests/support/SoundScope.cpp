/*
 * Destroys the sound singletons that came into being during a scope, by comparing their existence
 * at its end with flags taken at its start.
 */
#include "support/SoundScope.h"

#include "sound/SoundManager.h"
#include "sound/SoundPlayer.h"
#include "support/ScopePerTest.h"

namespace {

// The player goes first: its destructor hands its sources back to the manager.
class cSoundScope
{
public:
    cSoundScope() = default;
    ~cSoundScope()
    {
        if (!m_player && cSoundPlayer::Exists())
            DestroySingleton(cSoundPlayer::Instance());
        if (!m_manager && cSoundManager::Exists())
            DestroySingleton(cSoundManager::Instance());
    }
    cSoundScope(const cSoundScope&) = delete;
    cSoundScope& operator=(const cSoundScope&) = delete;

private:
    // Read as the scope opens: a manager made in SetUpTestSuite counts as present for the tests
    // inside.
    const bool m_manager = cSoundManager::Exists();
    const bool m_player = cSoundPlayer::Exists();
};

} // namespace

void IsolateSoundOfEveryTest()
{
    WrapEveryTestIn<cSoundScope>();
}
