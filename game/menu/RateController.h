// Whether the player has rated the game. The state belongs to the installation: it is
// block 0 of the profile list's global record, so the controller must exist before the
// profile manager reads the list. Requests that come without a window are answered at
// once with kAnsweredWithoutWindow.
#pragma once

#include "core/Delegate.h"
#include "core/Singleton.h"
#include "profile/SaveBlock.h"

#include <cstdint>
#include <string>

class cRateController : public SingletoneBase, public cSingleton<cRateController>, public cSaveBlock
{
public:
    static constexpr uint32_t kBlockId = 0;
    // Result codes handed to rating callbacks.
    static constexpr int32_t kRateNow = 0;
    static constexpr int32_t kCancel = 1;
    static constexpr int32_t kAnsweredWithoutWindow = 2;

    // Registers as the global block 0 of the profile manager.
    cRateController();

    bool IsRated() const { return m_rated; }
    int32_t GetRequestLevel() const { return m_requestLevel; }
    void OnRateNow();
    // Ignored once rated, while a request is answered, or for a level not above the one
    // stored (level -1 ignores the stored one). The callback hears kAnsweredWithoutWindow
    // under the scene lock, so it may change scene objects.
    void RequestRating(const std::string& name, const cDelegateRef& callback, int32_t level);

    // Level (4 bytes, swapped under the byte-swap flag), then rated (1 byte).
    void SaveState(cStream& stream);
    // A block shorter than 5 bytes leaves the reset values.
    void LoadState(cStream& stream);
    void ResetState();

    void Read(const WideString&, cStream& stream, int32_t) override { LoadState(stream); }
    void Write(const WideString&, cStream& stream) override { SaveState(stream); }
    void Reset(const WideString&) override { ResetState(); }

private:
    int32_t m_requestLevel = -1;
    bool m_rated = false;
    bool m_busy = false;
    cDelegateRef m_pending;
};
