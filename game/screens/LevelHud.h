// The counters of a running level on the in-level screen: money with its flying text,
// materials, free and total workers with the pool of walking workers, housed tourists,
// the people without a bed (the bag), the income with its payout cycle, the minus sign
// and the medal line with its two clocks. The money, materials and workers live in the
// current progress record; the HUD changes them there and shows them.
#pragma once

#include "framework/WidgetSounds.h"
#include "sim/WorkerPool.h"

#include <array>
#include <cstdint>
#include <string>

class cGameObject;
class cGameScreen;
class cPlayerProgress;
class iWorkSite;

// "mm:ss" of the seconds on the object, shown; from an hour on the object is hidden
// unless forced. Nothing for no object.
void SetClockText(cGameObject* object, float seconds, bool force);
// The clock text alone: 75.9 s reads "01:15".
std::string ClockText(float seconds);

class cLevelHud
{
public:
    enum eMedal : int32_t
    {
        MEDAL_NONE = 0,
        MEDAL_GOLD = 1,
        MEDAL_SILVER = 2,
        MEDAL_BRONZE = 3,
    };
    enum eMoneyText : int32_t
    {
        MONEY_IDLE = 0,
        MONEY_APPEARING = 1,
        MONEY_WORKING = 2,
        MONEY_DISAPPEARING = 3,
    };
    enum eSign : int32_t
    {
        SIGN_PLUS = 0,
        SIGN_MINUS = 1,
        SIGN_BOTH = 2,
    };
    static constexpr const char* kPayoutSound = "turn_complete";
    // The limit clock's time when no medal is left: past the hour, so hidden.
    static constexpr float kNoMedalTime = 3601.0f;

    // The pool's workers are the screen's children.
    explicit cLevelHud(cGameScreen& screen);
    cLevelHud(const cLevelHud&) = delete;
    cLevelHud& operator=(const cLevelHud&) = delete;

    // Finds the counters in the screen's scene; a missing one is logged once and stays inert.
    void Init();
    void StartIncome();
    void Update(float dt);
    void Reset();
    void Refresh();

    // Money saturates at the 32-bit limits; a flying text unless silent or 0.
    void AddMoney(int32_t amount, bool silent);
    void AddMaterials(int32_t n);
    void AddWorkers(int32_t n);
    void AddIncome(int32_t n);
    void AddPeople(int32_t n);
    // Each housed tourist plays "tourist_in" once on the bag, one after the other.
    void AddHousedTourists(int32_t n);
    // The bag plays still to come are dropped.
    void ClearBagPlays() { m_pendingBagPlays = 0; }
    void SyncPeople();
    void SetBagText(int32_t n);
    void SetIncomeText();
    void SetMoneyText(int32_t n);
    void SetMaterialsText(int32_t n);
    // A smaller total than the pool rebuilds it; the counters read free/total.
    void SetWorkerTotals(int32_t total, int32_t busy);
    bool SendWorkers(int32_t count, iWorkSite& building);
    bool ReturnWorkers(iWorkSite& building);
    void UpdateMinusState();
    void HidePlusMinus(int32_t which);
    // 1 gold, 2 silver, 3 bronze, 0 none, by the level's whole seconds.
    int32_t GetMedal() const;

    const cWorkerPool& Pool() const { return m_pool; }
    int32_t MoneyTextState() const { return m_moneyTextState; }
    bool IsMinusState() const { return m_minusState; }
    int32_t PendingBagPlays() const { return m_pendingBagPlays; }
    // Set by every money, material or worker change; the screen takes it.
    bool TakeRefreshRequest();
    bool IsRefreshRequested() const { return m_refreshRequest; }

    // The level form while one runs: it plays "income" at each payout.
    cGameObject* incomeTarget = nullptr;
    // Gold, silver and bronze limits in seconds: the level variables.
    std::array<float, 3> medalTimes{};
    int32_t incomeSum = 0;
    int32_t housedTourists = 0;
    int32_t people = 0;

private:
    void UpdateMoneyText();
    void UpdatePayout();
    void UpdateMedalLine(int32_t medal);
    // The minus sign and the income's tint, as the minus state and the figure shown ask.
    void ShowLostIncome();
    void ShowWorkers(int32_t total, int32_t busy);
    void TintIncome(int32_t colour);

    cGameObject* m_smallMoney = nullptr;
    int32_t m_moneyTextState = MONEY_IDLE;
    cGameScreen& m_screen;
    cGameObject* m_money = nullptr;
    std::array<cGameObject*, 2> m_workerTexts{};
    std::array<cGameObject*, 2> m_materialTexts{};
    cGameObject* m_incomeCycle = nullptr;
    cGameObject* m_income = nullptr;
    std::array<cGameObject*, 2> m_touristTexts{};
    std::array<cGameObject*, 2> m_bagTexts{};
    std::array<cGameObject*, 3> m_medals{};
    cGameObject* m_elapsedClock = nullptr;
    cGameObject* m_limitClock = nullptr;
    std::array<cGameObject*, 2> m_noMaterialSigns{};
    std::array<cGameObject*, 2> m_bagAnimations{};
    cGameObject* m_plus = nullptr;
    cGameObject* m_minus = nullptr;
    cSoundHandle m_payoutSound;
    cWorkerPool m_pool;
    bool m_refreshRequest = false;
    bool m_minusState = false;
    int32_t m_previousIncome = 0;
    int32_t m_pendingBagPlays = 0;
    // A cycle that times nothing would pay every frame: it pays nothing, logged once.
    bool m_emptyCycleLogged = false;
};
