/*
 * Turns numbered properties of an object into timed sound cues and plays them as the object's
 * motion passes their times.
 */
#include "framework/GameSoundControl.h"

#include "core/TextConversion.h"
#include "sound/SoundPlayer.h"

#include "core/StringHelpers.h"

SoundCue ParseSoundCue(const std::string& text)
{
    SoundCue cue;
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        return cue;
    // The text "12, step, loop" gives time 12, the name "step" and looping; the option must be
    // exactly "loop", and other text there means no looping.
    cue.time = StringToFloat(std::string_view(text).substr(0, comma));
    std::string name = text.substr(comma + 1);
    TrimString(name);
    const size_t second = name.find(',');
    if (second != std::string::npos) {
        std::string option = name.substr(second + 1);
        TrimString(option);
        cue.loop = option == "loop";
        // A space before this comma stays part of the name.
        name.resize(second);
    }
    cue.sound.SetByName(name);
    return cue;
}

cGameSoundControl::cGameSoundControl(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {}

void cGameSoundControl::LoadCues()
{
    m_cues.clear();
    for (int n = 1;; ++n) {
        const std::string value = GetPropertyByName("sound" + std::to_string(n));
        if (value.empty())
            break;
        m_cues.push_back(ParseSoundCue(value));
    }
}

void cGameSoundControl::Update(float dt)
{
    const float previous = m_lastTime;
    cGameObject::Update(dt);
    if (!m_firstUpdate && Motion().IsAnyMotionPlaying()) {
        m_lastTime = Motion().GetCurrentKeyTime();
        // The interval is open at its start and closed at its end, so adjoining updates share no
        // cue: going from 10 to 12 plays a cue at 12 but not one at 10.
        for (const SoundCue& cue : m_cues)
            if (previous < cue.time && cue.time <= m_lastTime)
                cSoundPlayer::Instance()->PlaySound(cue.sound.Get(), cue.loop, 0.0f, 1.0f);
    }
    m_firstUpdate = false;
}
