// One player's profile: the settings that follow the player (volumes, cursor and window
// choices) and, in the game's derived class, the game's own data. Profiles are made by
// the factory the game hands to the profile manager.
#pragma once

#include "config/VolumeSetting.h"
#include "core/Delegate.h"
#include "profile/ProfileBase.h"

#include <string>

class cProfile : public cProfileBase
{
public:
    // What reading the profile's file gave.
    enum class eLoadState
    {
        Loaded,     // read whole, or no file
        PartlyRead, // the data end early: what was read is kept, the file is set aside
        Damaged,    // refused; the file is set aside, so the profile may start afresh
        Untouchable // not read, or refused and not set aside: the file must stay as it is
    };

    cProfile() = default;

    // Settings come from the configuration store at save time.
    void WriteSettings(cStream& stream) override;
    void ReadSettings(cStream& stream, int32_t formatVersion) override;
    // Reads the profile's own file.
    virtual void Load();
    // The game's class makes its data the current ones.
    virtual void OnMadeCurrent() {}
    virtual void OnBeforeSave() {}
    // The game passes a widget on which the profile shows itself.
    virtual void OnEvent(DelegateWord) {}

    std::string GetFilePath() const;
    // The new file replaces the old one only once it is complete on the disk; false when
    // it could not be written (the old file then stays as it was).
    bool SaveToFile(const std::string& path);
    // A failure is told to the player through the profile manager. A profile that did not
    // load is never written: its file holds the player's data, the memory only defaults.
    bool Save();
    // False when a save was asked for and did not reach the disk.
    bool Store(bool save);
    // A missing file keeps the defaults. A refused file marks the profile not loaded,
    // unless legacy files are allowed: it is then read whole as game data. A file that
    // cannot be read, or whose damaged bytes cannot be set aside, is left as it is.
    void LoadFromFile(const std::string& path);
    bool IsLoaded() const { return m_loadState == eLoadState::Loaded || m_loadState == eLoadState::PartlyRead; }
    eLoadState GetLoadState() const { return m_loadState; }
    // The player has been told of a partial read.
    void AcceptPartialRead();
    // Puts the profile's settings into the configuration store, after loading its file
    // when asked; nothing when the profile did not load.
    void ApplySettings(bool reload);

    float GetSoundVolume() const { return m_soundVolume; }
    float GetMusicVolume() const { return m_musicVolume; }
    bool GetSystemCursor() const { return m_systemCursor; }
    bool GetHardwareCursor() const { return m_hardwareCursor; }
    bool GetWindowMode() const { return m_windowMode; }

private:
    float m_soundVolume = kDefaultVolume;
    float m_musicVolume = kDefaultVolume;
    bool m_systemCursor = false;
    bool m_hardwareCursor = false;
    bool m_windowMode = false;
    eLoadState m_loadState = eLoadState::Loaded;
};

// The profile manager's current profile, or null.
cProfile* GetCurrentProfile();
