/*
 * Implements the progress record and the one pointer through which the game finds the current one.
 * MakeCurrent sets that pointer, the destructor takes it back, and game code reads it through
 * Current. Write and Read are a pair: nineteen values in one fixed order with no tags between
 * them, so a field added, moved or retyped in one must change in the other. LoadGameData adds a
 * warning to Read, and ShowLogo loads a record that has not been read before it uses the logo
 * number.
 */
#include "sim/PlayerProgress.h"

#include "sim/ProgressStreams.h"

#include "core/Logger.h"
#include "core/NameRegistry.h"
#include "core/StringHelpers.h"
#include "core/TextConversion.h"
#include "framework/GameObject.h"
#include "io/StreamHelpers.h"

namespace {

// Not owned. Null until some record is made current, and null again once that record is destroyed.
cPlayerProgress* g_currentProgress = nullptr;

} // namespace

cPlayerProgress::cPlayerProgress()
{
    // Reset leaves m_recordLoaded alone, so a new record still counts as not read.
    Reset();
}

cPlayerProgress::~cPlayerProgress()
{
    // Only the current record clears the pointer; destroying another profile's record must not
    // leave the game without one.
    if (g_currentProgress == this)
        g_currentProgress = nullptr;
}

cPlayerProgress* cPlayerProgress::Current()
{
    return g_currentProgress;
}

void cPlayerProgress::MakeCurrent()
{
    g_currentProgress = this;
}

void cPlayerProgress::Reset()
{
    ResetLevelState();
    questProgress.clear();
    questStartupFunctions.clear();
    characterQuests.clear();
    activeQuests.clear();
    researchPoints = 0;
    incomeTimer = 0.0f;
    wealth = 0;
    income = 0;
    reserved = 0;
    finishedLevel.clear();
    completedLocations.clear();
    unlockFlags.clear();
    researchActive = false;
    currentResearch.clear();
    researchElapsed = 0.0f;
}

void cPlayerProgress::ResetLevelState()
{
    levelTime = 0.0f;
    levelMoney = 0;
    levelMaterials = 0;
    levelWorkers = 0;
    busyWorkers = 0;
    tasks.clear();
}

void cPlayerProgress::Write(cStream& stream) const
{
    // The address is passed, not the value, so a float keeps its exact bits in the 32-bit slot;
    // Read takes the same slot back with StreamReadFloat.
    StreamWriteInt32(stream, &levelTime);
    StreamWriteInt32(stream, &incomeTimer);
    StreamWriteInt32(stream, &reserved);
    StreamWriteInt32(stream, &wealth);
    StreamWriteResultMap(stream, completedLocations);
    StreamWriteFlagMap(stream, unlockFlags);
    StreamWriteBool(stream, researchActive);
    StreamWriteString(stream, currentResearch);
    StreamWriteInt32(stream, &researchElapsed);
    StreamWriteBool(stream, male);
    StreamWriteInt32(stream, &logo);
    StreamWriteStringVector(stream, appliedBonuses);
    StreamWriteTaskMap(stream, tasks);
    StreamWriteTextMap(stream, questProgress);
    StreamWriteStringVector(stream, activeQuests);
    StreamWriteListMap(stream, characterQuests);
    StreamWriteStringVector(stream, enabledCharacters);
    StreamWriteInt32(stream, &researchPoints);
    StreamWriteTextMap(stream, questStartupFunctions);
}

bool cPlayerProgress::Read(cStream& stream, int32_t /*gameDataVersion*/)
{
    // Set before the first field, so a read that fails halfway counts as loaded too and ShowLogo
    // does not start another.
    m_recordLoaded = true;
    // Each item stops the read at the first that cannot be read whole.
    return StreamReadFloat(stream, levelTime) && StreamReadFloat(stream, incomeTimer) &&
           StreamReadInt32(stream, reserved) && StreamReadInt32(stream, wealth) &&
           StreamReadResultMap(stream, completedLocations) && StreamReadFlagMap(stream, unlockFlags) &&
           StreamReadBool(stream, researchActive) && StreamReadString(stream, currentResearch) &&
           StreamReadFloat(stream, researchElapsed) && StreamReadBool(stream, male) &&
           StreamReadInt32(stream, logo) && StreamReadStringVector(stream, appliedBonuses) &&
           StreamReadTaskMap(stream, tasks) && StreamReadTextMap(stream, questProgress) &&
           StreamReadStringVector(stream, activeQuests) && StreamReadListMap(stream, characterQuests) &&
           StreamReadStringVector(stream, enabledCharacters) && StreamReadInt32(stream, researchPoints) &&
           StreamReadTextMap(stream, questStartupFunctions);
}

bool cPlayerProgress::LoadGameData(cStream& stream, int32_t gameDataVersion)
{
    if (Read(stream, gameDataVersion))
        return true;
    // The fields before the break already hold the file's values, so the record is now a mix of
    // read and earlier ones.
    LOG_WARNING("The progress of profile \"%s\" is cut short or damaged; what follows keeps its values",
                WideToUtf8(GetName()).c_str());
    return false;
}

void cPlayerProgress::Load()
{
    cProfile::Load();
    // The file has been looked at: from now on the record in memory is the newer one,
    // also when there was no file, so a later ShowLogo never reads over it.
    m_recordLoaded = true;
}

void cPlayerProgress::ShowLogo(DelegateWord object)
{
    if (!m_recordLoaded)
        Load();
    auto* owner = reinterpret_cast<cGameObject*>(object);
    // A null object takes the same path as one without the child: a warning, and nothing is shown.
    cGameObject* shown = owner ? owner->FindChild("logo") : nullptr;
    if (!shown) {
        LOG_WARNING("No \"logo\" child to show the logo of profile \"%s\" on", WideToUtf8(GetName()).c_str());
        return;
    }
    shown->SetVisible(true);
    // The property takes text, so logo 3 is handed over as "3".
    shown->SetPropertyById(cNameRegistry::Instance()->GetId("logo"), IntToText(logo));
}

cProfile* CreateProgressRecord()
{
    return new cPlayerProgress();
}
