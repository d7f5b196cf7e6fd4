// The game's profiles started afresh in the configuration of that short name, with "Ann"
// made and current: the record the screens read as the player's.
#pragma once

#include "config/Config.h"
#include "profile/ProfileManager.h"
#include "sim/PlayerProgress.h"
#include "sim/ProductInfoData.h"

#include <gtest/gtest.h>

// Fails the test fatally (call through ASSERT_NO_FATAL_FAILURE) when Ann cannot be made current.
inline void StartCurrentPlayer(const char* shortName, cPlayerProgress*& record)
{
    cConfig::Instance()->SetValue("short_name", shortName);
    ASSERT_TRUE(cConfig::Instance()->Load());
    cProfileManager* profiles = cProfileManager::Instance();
    profiles->Shutdown();
    profiles->Init(&CreateProgressRecord, &ProductInfoData(), 1, 1);
    ASSERT_TRUE(profiles->CreateProfile(u"Ann"));
    ASSERT_TRUE(profiles->SelectProfile(u"Ann"));
    record = cPlayerProgress::Current();
    ASSERT_NE(record, nullptr);
}
