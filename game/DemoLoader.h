// The loading screen of the demo: once the logos are gone its thread builds the demo's
// scene descriptions, one a step, into a hidden holder that then goes under the scene's
// root; the holder shows once the loader has finished, behind the loading screen as it
// fades out. Building after the logos keeps the loading screen's progress in view: the
// demo builds faster than the logos last.
#pragma once

#include "framework/LoadingForm.h"

#include <chrono>
#include <string>
#include <vector>

// Loaded objects stand still until their clips, effects and motions are started by name:
// starts on the object's subtree every name its "play" property lists (blank-separated).
void PlayListedNames(cGameObject& object);

class cDemoLoader : public cLoadingForm
{
public:
    // Under the parent; the thread waits for Resume.
    cDemoLoader(cGameObject* parent, std::vector<std::string> scenes);
    ~cDemoLoader() override;

protected:
    void LoadStep() override;
    void OnLoaderFinished() override;

private:
    const std::vector<std::string> m_scenes;
    // Loading thread only until finished.
    size_t m_built = 0;
    cGameObject* m_holder = nullptr;
    bool m_handedOver = false;
    std::chrono::steady_clock::time_point m_loadStarted;
};
