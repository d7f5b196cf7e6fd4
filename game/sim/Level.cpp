#include "sim/Level.h"

#include "core/Logger.h"
#include "framework/SceneLoading.h"
#include "framework/SceneResource.h"
#include "graphics/model/MeshInstance.h"
#include "script/ScriptInterface.h"
#include "sim/Building.h"
#include "sim/BuildingCatalogue.h"
#include "sim/ScreenServices.h"
#include "sim/UnlockFlags.h"
#include "sound/SoundPlayer.h"

#include <algorithm>
#include <array>
#include <utility>

cLevel* cLevel::sNewest = nullptr;
cLevel* cLevel::sActive = nullptr;
cLevel* cLevel::sEnding = nullptr;

namespace {

// Slot name and the sound resource it plays, in the order the slots are filled.
constexpr std::array<std::pair<const char*, const char*>, 14> kLevelSoundSlots{{
    {"place_building", "place_building"},
    {"building_process", "building_process"},
    {"demolish_process", "demolish_process"},
    {"upgrade_process", "upgrade_process"},
    {"money", "financial_operation"},
    {"drown", "drown_tourist"},
    {"break", "breakdown"},
    {"goal_complete", "goal_complete"},
    {"level_complete", "level_complete"},
    {"process_done", "process_done"},
    {"insert_tourist", "moving_tourist"},
    {"save_tourist", "save_tourist"},
    {"helicopter", "helicopter"},
    {"music", "track02game"},
}};

constexpr float kPerkTimeFactor = 0.75f;

float PerkFactor(const char* research)
{
    return IsUnlocked(research) ? kPerkTimeFactor : 1.0f;
}

} // namespace

cLevel::cLevel(const std::string& name) : cGameForm(name, nullptr)
{
    if (!LoadSceneInto(*this, name))
        LOG_ERROR("The level \"%s\" has no scene of its name", name.c_str());
    LoadSceneInto(*this, "stuff");
    Restore();

    ScreenServices().Screen().SetLevel(this);

    if (cGameObject* fieldObject = FindChild("field"))
        m_field.Init(*this, *fieldObject);
    else
        LOG_ERROR("The level \"%s\" has no child \"field\": it runs without a field", name.c_str());

    ScreenServices().Hud().SetWorkerTotals(0, 0);

    m_script.SetByName(name);
    CallScriptFunction("OnLoading");

    sActive = this;
    iWalkArea::SetActive(this);
    if (sNewest && sNewest->GetState() == STATE_CLOSED)
        sNewest->DeleteLater();
    sNewest = this;

    for (const auto& [slot, sound] : kLevelSoundSlots)
        m_soundSlots[slot].SetByName(sound);
    ReadPerks();
}

cLevel::~cLevel()
{
    // The screen shows the newest level: an older one deleted later leaves it alone.
    if (sNewest == this) {
        ScreenServices().ToolCursor().Cancel();
        ScreenServices().Screen().SetLevel(nullptr);
        sNewest = nullptr;
    }
    if (sEnding == this)
        sEnding = nullptr;
    if (sActive == this)
        sActive = nullptr;
    if (iWalkArea::Active() == static_cast<iWalkArea*>(this))
        iWalkArea::SetActive(nullptr);
    // The children go while the level is whole, so that a building may still leave
    // the field and the waiting list as it goes.
    while (!GetChildren().empty())
        delete GetChildren().back();
}

void cLevel::AddWorkCell(int32_t column, int32_t row)
{
    m_workCells.push_back({column, row, column + 1, row + 1});
}

void cLevel::AddWaiting(cBuilding& building)
{
    m_waiting.push_back(&building);
}

void cLevel::RemoveWaiting(const cBuilding& building)
{
    const auto found = std::find(m_waiting.begin(), m_waiting.end(), &building);
    if (found != m_waiting.end())
        m_waiting.erase(found);
}

void cLevel::PollWaitingList()
{
    // A building that starts may add to or take from the list: walk a copy, and ask
    // only those still waiting.
    const std::vector<cBuilding*> snapshot(m_waiting.begin(), m_waiting.end());
    for (cBuilding* building : snapshot) {
        if (std::find(m_waiting.begin(), m_waiting.end(), building) == m_waiting.end())
            continue;
        if (building->TryStartWork())
            RemoveWaiting(*building);
    }
}

void cLevel::RemoveBuilding(cBuilding& building)
{
    m_field.RemoveBuilding(&building);
    RemoveWaiting(building);
}

void cLevel::PlaySound(const std::string& slot)
{
    PlayEffect(m_soundSlots[slot]);
}

void cLevel::StopSound(const std::string& slot)
{
    const auto found = m_soundSlots.find(slot);
    if (found != m_soundSlots.end() && found->second)
        cSoundPlayer::Instance()->StopSound(found->second.Get(), 0.0f);
}

bool cLevel::HasScript() const
{
    return m_script && m_script->GetInterface();
}

void cLevel::CallScriptEvent(const char* function, cGameObject* object)
{
    if (!HasScript())
        return;
    cScriptInterface* script = m_script->GetInterface();
    script->AddIntArg(object);
    script->CallFunction(function);
}

void cLevel::CallScriptFunction(const char* function)
{
    if (HasScript())
        m_script->GetInterface()->CallFunction(function);
}

void cLevel::ReadPerks()
{
    m_repairFactor = PerkFactor("str_1");
    m_upgradeFactor = PerkFactor("str_2");
    m_buildFactor = PerkFactor("str_3");
    m_touristLevel = IsUnlocked("tour_3") ? 4 : IsUnlocked("tour_2") ? 3 : IsUnlocked("tour_1") ? 2 : 1;
}

void cLevel::SetRoadSet(const std::string& name)
{
    if (m_roadSet && m_roadSet->GetName() == name)
        return;
    // The old pieces go with their set, before any new one is collected.
    m_roadPieces.clear();
    delete m_roadSet;
    m_roadSet = nullptr;

    cSceneResourceHandle scene;
    if (!scene.SetByName(name) || !scene->Data()) {
        LOG_WARNING("The level \"%s\" has no road set: there is no scene \"%s\"", GetName().c_str(), name.c_str());
        return;
    }
    m_roadSet = new cGameObject(name, this);
    m_roadSet->SetVisible(false);
    m_roadSet->Load(scene->Root());
    m_roadSet->FindNumberedChildren(m_roadPieces, "road_", 0);
    m_roadSet->Restore();
}

iFieldBuilding* cLevel::CreateBuilding(const std::string& typeName)
{
    return cBuildingCatalogue::Instance()->CreateBuilding(typeName, this);
}

void cLevel::OnBuild(iFieldBuilding& building)
{
    CallScriptEvent("OnBuild", &building.FieldObject());
}

int32_t cLevel::PlacingPadType() const
{
    const BuildingConfig* carried = ScreenServices().ToolCursor().Carried();
    return carried ? carried->padType : 0;
}

void cLevel::DrawRoadPiece(int32_t piece)
{
    if (piece < 0 || size_t(piece) >= m_roadPieces.size())
        return;
    const cVisual* visual = m_roadPieces[size_t(piece)]->GetVisual();
    if (cMeshInstance* mesh = visual ? visual->GetMeshInstance() : nullptr)
        mesh->Draw(1.0f, 1.0f, 1.0f, 1.0f);
}

void cLevel::DrownTourist() {}
