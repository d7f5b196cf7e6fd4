// A building whose menu and work the level script defines: the script adds shop
// buttons that call its functions, with check functions that enable them and hint
// popups shared by hint scene, and runs timed jobs with workers that call a function
// when they end. The script reaches it through "custom_command".
#pragma once

#include "sim/Building.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class cScriptArgs;

struct ScriptedButton
{
    // Also the name of the shop button.
    std::string name;
    // Level script functions: called on a click, and answering whether the button is enabled.
    std::string function;
    std::string checkFunction;
    // The scene of the hint popup, and its key among the building's hint popups.
    std::string hintScene;
};

class cScriptedBuilding : public cBuilding
{
public:
    // Seconds between two runs of the check functions while the building is selected.
    static constexpr float kMenuPeriod = 2.0f;

    // Made from the record "buildings/<type>" of the catalogue's building scene.
    cScriptedBuilding(const std::string& typeName, cGameObject* parent);
    ~cScriptedBuilding() override;

    // None, with a log line, when the building scene has no record for the type.
    static cScriptedBuilding* Create(const std::string& typeName, cGameObject* parent);

    // Runs "add_button", "remove_button", "hint_icon", "hint_update" or "run_job" with
    // the arguments of the script's call (its building and command name first); another
    // name does nothing.
    void RunCommand(const std::string& command, cScriptArgs& args);

    // Binds the buttons and their hints to the shop, then runs the checks.
    void OnSelected() override;
    // Runs the checks at once after selection and every kMenuPeriod seconds while selected.
    void Update(float dt) override;
    // Never put on sale by the level's events.
    bool CanBeOffered() const override { return false; }

    // The click on the shop button of that name: the first button of the name calls its function.
    void OnButtonClick(const std::string& name);

    const std::vector<ScriptedButton>& Buttons() const { return m_buttons; }
    // The hint popup of the hint scene; none when it was never made or is gone.
    cPopupForm* HintPopup(const std::string& hintScene) const;
    const std::string& JobFunction() const { return m_jobFunction; }

protected:
    // The job started by "run_job" calls its function once it ends.
    void OnProcessDone() override;

private:
    using Command = void (cScriptedBuilding::*)(cScriptArgs&);
    static const std::map<std::string, Command>& Commands();

    void AddButton(cScriptArgs& args);
    void RemoveButton(cScriptArgs& args);
    void HintIcon(cScriptArgs& args);
    void HintUpdate(cScriptArgs& args);
    void RunJob(cScriptArgs& args);

    // Asks every button's check function and shows the buttons accordingly, when the
    // shop shows this building.
    void RefreshButtons();
    void RefreshButtonsIfSelected();
    ScriptedButton* FindButton(const std::string& name);
    cPopupForm* ButtonPopup(const std::string& name);
    // The popup of the hint scene: made under the screen's hint manager the first time.
    void MakeHintPopup(const std::string& hintScene);

    std::vector<ScriptedButton> m_buttons;
    // Hint scene -> the popup's script id: the popups belong to the hint manager.
    std::map<std::string, int32_t> m_hintPopups;
    float m_menuTimer = 0.0f;
    std::string m_jobFunction;
    // Set while the process "run_job" started runs.
    bool m_jobRunning = false;
    bool m_refreshing = false;
};

// Every live scripted building, in construction order.
class ScriptedBuildingRegistry
{
public:
    static const std::vector<cScriptedBuilding*>& Buildings() { return List(); }
    // The listed building that is this object; none otherwise.
    static cScriptedBuilding* Find(const cGameObject* object);

private:
    friend class cScriptedBuilding;
    static std::vector<cScriptedBuilding*>& List();
};
