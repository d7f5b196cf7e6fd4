// The results of a completed level ("level_complete", built from "level_done"): the
// medal, the play time, the research points and the income without medal, the medal's
// bonus and their sum. The lines come one after another; a click skips to the full view,
// where the medal glints once, and ok, once everything shows, hands control back to the level through "on_close".
// Behind the window a won level's fireworks go up, more of them the better the medal.
// One window is built while the game loads and re-used for every level.
#pragma once

#include "framework/ModalForm.h"
#include "sim/LevelInfo.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

class cResultsWindow : public cModalForm
{
public:
    static constexpr const char* kScene = "level_done";
    static constexpr int32_t kSortKey = 50;
    // The fireworks sort with the level: their depth puts them in front of its buildings
    // and behind its counters.
    static constexpr int32_t kFireworksSortKey = 0;
    // The phase in which every line shows and ok works.
    static constexpr int32_t kLastPhase = 6;
    static constexpr size_t kBurstCount = 3;

    // Built on the loading thread: the window joins the parent through the scene's
    // re-parent queue. A missing layout or object is logged and left out.
    cResultsWindow(const std::string& name, cGameObject* parent);
    ~cResultsWindow() override;

    // The window the simulation shows at a level's end; null while there is none.
    static cResultsWindow* Current() { return s_current.load(std::memory_order_acquire); }

    // The medal from the level's HUD, the values from the record; the lines start over.
    void Show() override;
    // A press while the window works shows every line at once.
    bool HandleInput() override;
    // One step of the lines' sequence.
    void Update(float dt) override;

    // The ok button: in the last phase "on_close" fires with the window, once per show,
    // and the window hides. Earlier it does nothing.
    void OnOk(cGameObject* sender);

    void SetLevelInfo(const cLevelInfo& info) { m_info.Assign(info); }
    const cLevelInfo& LevelInfo() const { return m_info; }
    int32_t Phase() const { return m_phase; }
    // The fireworks' bursts the medal earns: three for gold, two for silver, one for bronze.
    static size_t BurstsOfMedal(int32_t medal);

private:
    // Every line at once, the last phase, a glint over the medal won and every burst it earns.
    void ShowAll();
    void Play(const std::string& name);
    bool IsPlaying(const std::string& name);
    void SetValue(cGameObject* text, const std::string& value);
    // The earned bursts up to the phase's number go up, one with each line.
    void StartBursts(int32_t phase);

    cLevelInfo m_info;
    int32_t m_phase = 0;
    // Set by the ok of this show: a further click while the window goes does nothing.
    bool m_closing = false;
    // Under "window_results": gold, silver, bronze, then the picture without medal.
    std::array<cGameObject*, 4> m_medals{};
    cGameObject* m_time = nullptr;
    cGameObject* m_points = nullptr;
    cGameObject* m_pointsSum = nullptr;
    cGameObject* m_money = nullptr;
    cGameObject* m_moneySum = nullptr;
    cGameObject* m_bonus = nullptr;
    std::array<cGameObject*, kBurstCount> m_bursts{};
    size_t m_burstsEarned = 0;
    size_t m_burstsStarted = 0;

    static inline std::atomic<cResultsWindow*> s_current{nullptr};
};
