#include "support/SoundScope.h"

#include "sound/SoundManager.h"
#include "sound/SoundPlayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct sSoundAtStart
{
    bool manager = false;
    bool player = false;
};

// One scope per suite (around its SetUpTestSuite) and one per test inside it. The player
// goes first: its destructor hands its sources back to the manager.
class cSoundIsolation : public ::testing::EmptyTestEventListener
{
public:
    void OnTestSuiteStart(const ::testing::TestSuite&) override { Open(); }
    void OnTestStart(const ::testing::TestInfo&) override { Open(); }
    void OnTestEnd(const ::testing::TestInfo&) override { Close(); }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { Close(); }

private:
    void Open() { m_scopes.push_back({cSoundManager::Exists(), cSoundPlayer::Exists()}); }
    void Close()
    {
        if (m_scopes.empty())
            return;
        const sSoundAtStart start = m_scopes.back();
        m_scopes.pop_back();
        if (!start.player && cSoundPlayer::Exists())
            DestroySingleton(cSoundPlayer::Instance());
        if (!start.manager && cSoundManager::Exists())
            DestroySingleton(cSoundManager::Instance());
    }

    std::vector<sSoundAtStart> m_scopes;
};

} // namespace

void IsolateSoundOfEveryTest()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new cSoundIsolation);
}
