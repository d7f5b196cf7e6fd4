// "sound_control": plays sounds when its object's motion passes given frames.
// The cues come from the properties "sound1", "sound2", ... (up to the first empty
// one), each "frame, name[, loop]". The first update only arms the object, so a
// cue at frame 0 never plays.
#pragma once

#include "framework/GameObject.h"
#include "resource/ResourceHandle.h"
#include "sound/SoundResource.h"

#include <vector>

struct SoundCue
{
    float time = 0.0f;
    bool loop = false;
    // Empty when the name is no sound.
    cResourceHandleOf<cSoundResource> sound;
};

class cGameSoundControl : public cGameObject
{
public:
    cGameSoundControl(const std::string& name, cGameObject* parent);

    void OnLoaded() override { LoadCues(); }
    const char* TypeName() const override { return "sound_control"; }
    void Update(float dt) override;

    void LoadCues();
    const std::vector<SoundCue>& Cues() const { return m_cues; }

private:
    std::vector<SoundCue> m_cues;
    float m_lastTime = 0.0f;
    bool m_firstUpdate = true;
};

// The cue of one property value: "frame, name[, loop]"; text without a comma gives
// a cue at frame 0 without a sound.
SoundCue ParseSoundCue(const std::string& text);
