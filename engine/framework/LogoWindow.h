// A splash logo: a form made from its own scene that the player can skip with a
// click once it has shown for a moment, and that shows the next window of the
// chain (an earlier logo, or the loading form) as it starts to disappear.
#pragma once

#include "framework/GameForm.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class cTextureResource;

// One entry of the logo list: the scene to show (also the window's name) and the
// texture for its "logo" picture (may be empty).
struct LogoDescriptor
{
    std::string scene;
    std::string texture;
};

// Where a window of the chain can be reached while it lives; the window clears it
// when it goes, so that nobody shows a deleted window.
using cFormLink = std::shared_ptr<cGameForm*>;
// How many logos of a chain are on show; read by the loading thread.
using cShownCount = std::shared_ptr<std::atomic<int32_t>>;

class cLogoWindow : public cGameForm
{
public:
    // Seconds after its appearance in which a click is ignored.
    static constexpr float kSkipDelay = 0.3f;

    // Loads its scene, puts itself behind the scene and queues itself under the default
    // camera. The count follows whether it is on show.
    cLogoWindow(const LogoDescriptor& descriptor, cFormLink next, cShownCount shownCount);
    ~cLogoWindow() override;

    // The texture becomes the first layer of the "logo" picture's first material.
    void SetLogoTexture(cTextureResource* texture);
    const cFormLink& Link() const { return m_link; }

    bool HandleInput() override;
    void Update(float dt) override;
    void SelectState(uint32_t state) override;

private:
    cGameForm* Next() const { return m_next ? *m_next : nullptr; }
    void SetShown(bool shown);

    cFormLink m_link;
    cFormLink m_next;
    cShownCount m_shownCount;
    bool m_shown = false;
    float m_skipDelay = kSkipDelay;
};
