// The hover popups of the research lab's items: the research's name, description, price
// and time, the figures of what it unlocks, and whether it or another research runs.
// One kind per item "hint": "bonus", "hotel", "income" and "raiting".
#pragma once

#include "framework/PopupForm.h"
#include "framework/SceneRecord.h"

#include <cstdint>
#include <memory>
#include <string>

class cResearchItemPopup : public cPopupForm
{
public:
    // Named after the research and built from the record; the figures are read once here.
    cResearchItemPopup(const std::string& research, const cSceneRecord& record, cGameObject* parent);

    // The popup of the lab kind, or none for a kind without one.
    static cResearchItemPopup* Create(const std::string& kind, const std::string& research,
                                      const cSceneRecord& record, cGameObject* parent);
    // The scene record of the kind's popup inside the lab's scene; none for other kinds.
    static const char* RecordPath(const std::string& kind);

    // The target is the research item.
    void ShowNear(cGameObject* target) override;
    // Hidden at once, not only once the disappearing ends.
    void Hide() override;

    float TimeValue() const { return m_time; }
    int32_t Price() const { return m_price; }

protected:
    // Writes the kind's figures into its texts.
    virtual void ShowFigures() {}
    // The bonus popup says nothing about the research running.
    virtual bool ShowsProgress() const { return true; }

    // The config of the type the research unlocks: the name up to its "#".
    static std::string TypeOf(const std::string& research);
    // The level after the "#", 0 without one.
    static int32_t LevelOf(const std::string& research);

private:
    void ShowProgress(const cGameObject* target);

    cGameObject* m_name = nullptr;
    cGameObject* m_desc = nullptr;
    cGameObject* m_textTime = nullptr;
    cGameObject* m_timeText = nullptr;
    cGameObject* m_process = nullptr;
    cGameObject* m_another = nullptr;
    int32_t m_price = 0;
    float m_time = 0.0f;
};

class cBonusResearchPopup : public cResearchItemPopup
{
public:
    using cResearchItemPopup::cResearchItemPopup;

protected:
    bool ShowsProgress() const override { return false; }
};

// What a hotel level earns when full, and how many it houses.
class cHotelResearchPopup : public cResearchItemPopup
{
public:
    cHotelResearchPopup(const std::string& research, const cSceneRecord& record, cGameObject* parent);

    const std::string& IncomeText() const { return m_incomeText; }

protected:
    void ShowFigures() override;

private:
    std::string m_incomeText;
    std::string m_touristsText;
};

// The income of the building type.
class cIncomeResearchPopup : public cResearchItemPopup
{
public:
    cIncomeResearchPopup(const std::string& research, const cSceneRecord& record, cGameObject* parent);

    int32_t Income() const { return m_income; }

protected:
    void ShowFigures() override;

private:
    int32_t m_income = 0;
};

// The tourists the attraction draws.
class cRatingResearchPopup : public cResearchItemPopup
{
public:
    cRatingResearchPopup(const std::string& research, const cSceneRecord& record, cGameObject* parent);

    int32_t People() const { return m_people; }

protected:
    void ShowFigures() override;

private:
    int32_t m_people = 1;
};
