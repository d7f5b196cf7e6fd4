/*
 * Each LoadStep call does one piece of work and returns: wait, build one scene, or hand over.
 * m_built picks the next scene, and m_handedOver tells the destructor whether the holder is still
 * its to delete. OnLoaderFinished then shows the holder and starts what its children list.
 */
#include "DemoLoader.h"

#include "core/Logger.h"
#include "framework/SceneLoading.h"
#include "framework/SceneManager.h"

#include <sstream>
#include <thread>

namespace {

// The pause of a step that only waits for the logos to go.
constexpr auto kLogoWait = std::chrono::milliseconds(5);

} // namespace

void PlayListedNames(cGameObject& object)
{
    std::istringstream names(object.GetPropertyByName("play"));
    for (std::string name; names >> name;) {
        object.VisualTree().PlayAnimation(name);
        object.Motion().PlayMotion(name);
    }
}

cDemoLoader::cDemoLoader(cGameObject* parent, std::vector<std::string> scenes)
    : cLoadingForm(parent), m_scenes(std::move(scenes))
{
}

cDemoLoader::~cDemoLoader()
{
    // Stopped first, because a running step could still be building into m_holder.
    Stop();
    // Closed during loading: the holder never reached the scene.
    if (!m_handedOver)
        delete m_holder;
}

void cDemoLoader::LoadStep()
{
    if (!AreLogosGone()) {
        std::this_thread::sleep_for(kLogoWait);
        return;
    }
    if (!m_holder) {
        m_loadStarted = std::chrono::steady_clock::now();
        m_holder = new cGameObject("demo", nullptr);
        m_holder->SetVisible(false);
    }
    // One more step than scenes: the hand-over counts as the last.
    const float steps = float(m_scenes.size() + 1);
    // With two scenes steps is 3: progress runs 1/3, 2/3, then 1 at the hand-over.
    if (m_built < m_scenes.size()) {
        if (!LoadSceneInto(*m_holder, m_scenes[m_built]))
            LOG_ERROR("Scene %s is missing or cannot be read", m_scenes[m_built].c_str());
        // Counts a failed scene too, so the next step moves on instead of retrying it.
        ++m_built;
        SetProgress(float(m_built) / steps);
        return;
    }
    cSceneManager* manager = cSceneManager::Instance();
    manager->QueueReparent(m_holder, manager->GetRoot(), cDelegateRef());
    m_handedOver = true;
    const auto elapsed = std::chrono::steady_clock::now() - m_loadStarted;
    LOG_MESSAGE("Demo scenes built in %lld ms",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
    SetProgress(1.0f);
    SetFinished();
}

void cDemoLoader::OnLoaderFinished()
{
    m_holder->SetVisible(true);
    // The holder's own "play" property is not read, only its children's.
    for (cGameObject* object : m_holder->GetChildren())
        PlayListedNames(*object);
}
