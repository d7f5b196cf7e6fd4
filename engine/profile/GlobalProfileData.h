// The one object whose payload is stored in the profile list rather than in a profile
// file; it hears of profiles being created, renamed and deleted. Its name is empty.
// Used as is when the game gives none but global save blocks exist: then every
// operation does nothing.
#pragma once

#include "profile/ProfileBase.h"

class cGlobalProfileData : public cProfileBase
{
public:
    void SaveGameData(cStream&) override {}
    bool LoadGameData(cStream&, int32_t) override { return true; }
    virtual void OnProfileCreated(const WideString&) {}
    virtual void OnProfileRenamed(const WideString& /*oldName*/, const WideString& /*newName*/) {}
    virtual void OnProfileDeleted(const WideString&) {}
};
