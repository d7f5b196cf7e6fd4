/*
 * Keeps the lists of effects and music, scales them by two master volumes and advances them from
 * the device's worker. The lists are used under the device's sources lock, because the worker
 * walks them while other threads create and release sources. The two config keys are bound to the
 * manager: a write arrives in OnVolumeSet, a read is answered by GetVolumeSetting. The static
 * calls check s_alive and s_instance, so that they do nothing once the manager is going.
 */
#include "sound/SoundManager.h"

#include "config/Config.h"
#include "config/VolumeSetting.h"
#include "core/StringHelpers.h"
#include "resource/ResourceManager.h"
#include "sound/SoundHost.h"
#include "sound/SoundResource.h"
#include "sound/SoundSource.h"

#include <algorithm>
#include <chrono>

namespace {

const char* const kMusicVolumeKey = "music_volume";
const char* const kSoundVolumeKey = "sound_volume";

// The gain's whole percents, truncated toward zero and computed in double from the
// float: 0.7 gives 69. The setting itself keeps the value as written, so that it reads
// back the same at the next start instead of losing a percent each time.
int TruncatedPercent(float value)
{
    return static_cast<int>(static_cast<double>(value) * 100.0);
}

// The shell's clock; a program without the shell counts from the first call.
double HostTime()
{
    if (cSoundHost* host = cSoundHost::Get())
        return host->Now();
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

cSoundManager* cSoundManager::Instance()
{
    if (!s_instance)
        new cSoundManager();
    return s_instance;
}

cSoundManager::cSoundManager(const sSoundSetup& setup) : m_device(setup.device)
{
    // Set before the rest, so that code reached from here that asks for Instance gets this object
    // instead of making a second one.
    s_instance = this;
    m_clock = setup.clock ? setup.clock : HostTime;
    cConfig* config = cConfig::Instance();
    // Both values are read before the keys are bound: a bound key is answered from the manager's
    // own settings, which still hold 1.0 here.
    const float music = StringToFloat(config->GetValue(kMusicVolumeKey));
    const float sound = StringToFloat(config->GetValue(kSoundVolumeKey));
    s_alive = true;
    m_soundEnabled = m_musicEnabled = true;
    RegisterSoundResourceType(cResourceManager::Instance());
    m_device.SetTickDelegate(MakeDelegate(this, &cSoundManager::Tick));
    config->Bind(kMusicVolumeKey, new cCallbackBinder<float>([this](float& value) { GetMusicVolumeSetting(value); },
                                                            [this](const float& value) { OnMusicVolumeSet(value); }));
    config->Bind(kSoundVolumeKey, new cCallbackBinder<float>([this](float& value) { GetSoundVolumeSetting(value); },
                                                            [this](const float& value) { OnSoundVolumeSet(value); }));
    OnSoundVolumeSet(sound);
    OnMusicVolumeSet(music);
    m_activationListener = MakeDelegate(this, &cSoundManager::OnActivation);
    if (cSoundHost* host = cSoundHost::Get())
        host->AddListener(m_activationListener);
    // Without this the first tick would take the clock's whole reading as time passed.
    m_lastTick = m_clock();
    // Last, so that the first tick finds the manager complete.
    if (setup.startWorker)
        m_device.Resume();
}

cSoundManager::~cSoundManager()
{
    // With the worker stopped, no tick can walk the lists. The sources are deleted while s_alive
    // is still true, because RemoveSource refuses to take them off their lists once it is false.
    m_device.StopThread();
    {
        cCriticalSectionLock lock(m_device.SourcesLock());
        DeleteSources(m_music);
        DeleteSources(m_sounds);
    }
    s_alive = false;
    // The keys keep their values as plain texts, and no activation reaches a gone manager.
    cConfig* config = cConfig::Instance();
    // The old binders capture this manager, so they are replaced before it is gone.
    for (const char* key : {kMusicVolumeKey, kSoundVolumeKey})
        config->Bind(key, new cStringBinder());
    if (cSoundHost* host = cSoundHost::Existing())
        host->RemoveListener(m_activationListener);
    // A manager made later has put itself in s_instance, and stays there.
    if (s_instance == this)
        s_instance = nullptr;
}

void cSoundManager::DeleteSources(std::deque<cSoundSource*>& sources)
{
    // Each source takes itself off the list as it goes.
    const std::deque<cSoundSource*> copy = sources;
    for (cSoundSource* source : copy)
        delete source;
}

cSoundSource* cSoundManager::CreateSource(cSoundResource* resource, bool music)
{
    if (!resource)
        return nullptr;
    auto* source = new cSoundSource(this, resource);
    // The source is not listed yet, so the worker cannot reach it and it can be deleted without
    // the lock.
    if (!source->Reader()) {
        delete source;
        return nullptr;
    }
    source->SetMusic(music);
    // Listing and enabling share one lock, so the worker cannot update the source between the two.
    cCriticalSectionLock lock(m_device.SourcesLock());
    (music ? m_music : m_sounds).push_back(source);
    source->SetChannelEnabled(music ? m_musicEnabled : m_soundEnabled);
    return source;
}

void cSoundManager::ReleaseSource(cSoundSource* source)
{
    // The destructor deletes the listed sources itself, so a late release must not delete one
    // again.
    if (!s_alive || !s_instance)
        return;
    // Held across the delete, so that the worker is not inside the source's Update as it goes. The
    // source's own call to RemoveSource enters the lock again on the same thread.
    cCriticalSectionLock lock(s_instance->m_device.SourcesLock());
    delete source;
}

bool cSoundManager::RemoveSource(cSoundSource* source)
{
    if (!s_alive || !s_instance)
        return false;
    cCriticalSectionLock lock(s_instance->m_device.SourcesLock());
    for (std::deque<cSoundSource*>* list : {&s_instance->m_music, &s_instance->m_sounds}) {
        const auto found = std::find(list->begin(), list->end(), source);
        if (found != list->end()) {
            list->erase(found);
            return true;
        }
    }
    return false;
}

float cSoundManager::GetMasterVolume(bool music)
{
    cCriticalSectionLock lock(&m_volumeLock);
    return music ? m_musicVolume.gain : m_soundVolume.gain;
}

float cSoundManager::GetVolumeSetting(bool music)
{
    cCriticalSectionLock lock(&m_volumeLock);
    return music ? m_musicVolume.setting : m_soundVolume.setting;
}

void cSoundManager::SetVolume(bool music, float setting, int percent)
{
    // The order is the sources lock first, then the volume lock; code that took them the other way
    // round could deadlock with this. The volume lock covers both fields, so setting and gain
    // change together for a reader.
    cCriticalSectionLock lock(m_device.SourcesLock());
    {
        cCriticalSectionLock volumeLock(&m_volumeLock);
        sMasterVolume& volume = music ? m_musicVolume : m_soundVolume;
        volume.setting = setting;
        volume.gain = static_cast<float>(percent) / 100.0f;
    }
    // Re-applies each gain with the new master volume; fades take it at their next step.
    for (cSoundSource* source : music ? m_music : m_sounds)
        source->SetVolume(source->GetVolume());
}

void cSoundManager::SetVolumePercent(bool music, int percent)
{
    percent = std::clamp(percent, 0, 100);
    // Setting and gain come from the same whole percent, so they agree here: 70 gives 0.7 for
    // both.
    SetVolume(music, static_cast<float>(percent) / 100.0f, percent);
}

void cSoundManager::OnVolumeSet(bool music, float value)
{
    // Writing back the value just read must change nothing. After SetVolumePercent with 70 the
    // gain is 0.70; without this test, writing 0.7 again would truncate it to 0.69.
    if (value == GetVolumeSetting(music))
        return;
    value = SanitizeVolume(value);
    SetVolume(music, value, TruncatedPercent(value));
}

void cSoundManager::SetSoundVolumePercent(int percent)
{
    SetVolumePercent(false, percent);
}

void cSoundManager::SetMusicVolumePercent(int percent)
{
    SetVolumePercent(true, percent);
}

void cSoundManager::GetSoundVolumeSetting(float& value)
{
    // The setting is given, not the gain: a key written as 0.7 reads back as 0.7 while the gain is
    // 0.69.
    value = GetVolumeSetting(false);
}

void cSoundManager::GetMusicVolumeSetting(float& value)
{
    value = GetVolumeSetting(true);
}

void cSoundManager::OnSoundVolumeSet(float value)
{
    OnVolumeSet(false, value);
}

void cSoundManager::OnMusicVolumeSet(float value)
{
    OnVolumeSet(true, value);
}

void cSoundManager::Tick()
{
    const double now = m_clock();
    // Sources advance by the time measured, not by a fixed 200 ms: from 10.0 to 10.25 gives 0.25.
    // A clock that steps back counts as no time.
    const float dt = std::max(static_cast<float>(now - m_lastTick), 0.0f);
    // Moves on even when a list is disabled, so that its idle time is not added to a later step.
    m_lastTick = now;
    if (m_musicEnabled)
        UpdateSources(m_music, dt);
    if (m_soundEnabled)
        UpdateSources(m_sounds, dt);
}

void cSoundManager::UpdateSources(std::deque<cSoundSource*>& sources, float dt)
{
    // The lock does not keep out its own thread, so Update must not add or remove sources: that
    // would invalidate this loop's iterators.
    cCriticalSectionLock lock(m_device.SourcesLock());
    for (cSoundSource* source : sources)
        source->Update(dt);
}

void cSoundManager::OnActivation(bool active)
{
    // Held over both lists, so the worker does not update sources while some are paused and others
    // are not.
    cCriticalSectionLock lock(m_device.SourcesLock());
    for (std::deque<cSoundSource*>* list : {&m_music, &m_sounds}) {
        for (cSoundSource* source : *list) {
            if (active)
                source->Resume();
            else
                source->Pause();
        }
    }
}

size_t cSoundManager::SoundCount()
{
    // The worker or another thread may change the list right after this returns, so the count is a
    // snapshot.
    cCriticalSectionLock lock(m_device.SourcesLock());
    return m_sounds.size();
}

size_t cSoundManager::MusicCount()
{
    cCriticalSectionLock lock(m_device.SourcesLock());
    return m_music.size();
}
