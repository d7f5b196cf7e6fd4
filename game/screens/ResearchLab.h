// The screen where the player spends research points: every research of the catalogue
// that has an item here, locked behind its prerequisites, affordable or not, running or
// done. Timed researches run on the application's research clock and can be finished at
// once for their fast price. The lab also pays for the island map's routes, in wealth.
// Built on the loading thread; everything else on the main thread.
#pragma once

#include "framework/ModalForm.h"

#include <cstdint>
#include <string>
#include <vector>

class cHintController;
class cResearchPopup;
class cSceneResource;
struct ResearchConfig;

class cResearchLab : public cModalForm
{
public:
    static constexpr const char* kScene = "research_lab";

    // Loads its scene and makes the items; queued under the parent when one is given.
    cResearchLab(const std::string& name, cGameObject* parent);
    ~cResearchLab() override;

    bool HandleInput() override;
    void Update(float dt) override;
    void Show() override;
    void Hide() override;
    bool IsAppearFinished(float dt) override;
    bool IsDisappearFinished(float dt) override;

    // The points text and every item brought up to date, in research-name order.
    void RefreshItems();
    // "on_click" of an item: starts the research, or unlocks an instant one at once.
    void StartResearch(cGameObject* item);
    // "on_click" of "buy": finishes the running research for its fast price.
    void FinishNow(cGameObject* sender);
    // The map's "on_buy_route": pays the route's fast price in wealth and unlocks it at
    // once, leaving a running research alone; then fires "on_route_bought" with the route.
    void BuyRoute(cGameObject* route);
    // "on_click" of "back/back": the lab goes and fires "on_back" for the map to return.
    void OnBack(cGameObject* sender);

    // The map's route purchases come here, and the map refreshes once one is bought.
    void ConnectMap(cGameObject& map, const cDelegateRef& refreshMap);

    cHintController* Hints() const { return m_hints; }
    cResearchPopup* FinishPopup() const { return m_popup; }

private:
    void MakeItems(const cSceneResource& scene);
    void RefreshItem(cGameObject& item, const std::string& name, const ResearchConfig& research,
                     int32_t points, bool running);
    void ShowRunning(const std::string& current, int32_t points, float elapsed);
    void HideRunning();

    cGameObject* m_items = nullptr;
    cGameObject* m_left = nullptr;
    cGameObject* m_clock = nullptr;
    cGameObject* m_pointsText = nullptr;
    cGameObject* m_nameText = nullptr;
    cGameObject* m_finishButton = nullptr;
    cGameObject* m_progress = nullptr;
    cHintController* m_hints = nullptr;
    cResearchPopup* m_popup = nullptr;
    int32_t m_shownPoints = -1;
    bool m_runningShown = false;
    std::string m_shownName;
    std::vector<cGameObject*> m_pictures;
};
