/*
 * Builds the lab's hover popups and fills them when they are shown. The base class reads price and
 * time at construction, and the derived classes work out their own figures there too. ShowNear
 * then writes the common texts, calls the virtual ShowFigures and lets ShowProgress choose between
 * the time, the running sign and the busy sign.
 */
#include "screens/ResearchItemPopup.h"

#include "screens/LevelHud.h"
#include "screens/ResearchPopup.h"

#include "core/StringHelpers.h"
#include "sim/BuildingCatalogue.h"
#include "sim/BuildingParams.h"
#include "sim/OptionalObjects.h"
#include "sim/PlayerProgress.h"


namespace {

const BuildingConfig* ConfigOf(const std::string& type)
{
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
    return catalogue ? catalogue->GetConfig(type) : nullptr;
}

} // namespace

cResearchItemPopup::cResearchItemPopup(const std::string& research, const cSceneRecord& record, cGameObject* parent)
    : cPopupForm(research, parent)
{
    Load(record);
    m_name = FindChild("name");
    m_desc = FindChild("desc");
    m_textTime = FindChild("text_time");
    m_timeText = FindChild("time");
    m_process = FindChild("research_process");
    m_another = FindChild("another_research");
    // A research the catalogue does not know keeps price 0 and time 0, so the popup treats it as
    // an instant one.
    if (const ResearchConfig* config = FindResearch(research)) {
        m_time = config->time;
        m_price = config->moneyTime;
    }
}

// The kinds here must match those in Create: the lab asks for the path first and passes the record
// found there on to Create.
const char* cResearchItemPopup::RecordPath(const std::string& kind)
{
    if (kind == "bonus")
        return "research_lab/bonus_info";
    if (kind == "hotel")
        return "research_lab/hotel_info";
    if (kind == "income")
        return "research_lab/income_info";
    if (kind == "raiting")
        return "research_lab/raiting_info";
    return nullptr;
}

cResearchItemPopup* cResearchItemPopup::Create(const std::string& kind, const std::string& research,
                                               const cSceneRecord& record, cGameObject* parent)
{
    if (kind == "bonus")
        return new cBonusResearchPopup(research, record, parent);
    if (kind == "hotel")
        return new cHotelResearchPopup(research, record, parent);
    if (kind == "income")
        return new cIncomeResearchPopup(research, record, parent);
    if (kind == "raiting")
        return new cRatingResearchPopup(research, record, parent);
    return nullptr;
}

// "hotel#2" gives "hotel". Without a "#" find returns npos and substr keeps the whole name.
std::string cResearchItemPopup::TypeOf(const std::string& research)
{
    return research.substr(0, research.find('#'));
}

// "hotel#2" gives 2, read from the characters after the mark.
int32_t cResearchItemPopup::LevelOf(const std::string& research)
{
    const size_t mark = research.find('#');
    return mark == std::string::npos ? 0 : StringToInt(research.substr(mark + 1));
}

void cResearchItemPopup::ShowNear(cGameObject* target)
{
    cPopupForm::ShowNear(target);
    SetVisible(true);
    SetObjectPropertyByName(m_name, "text_id", GetName());
    // The description's id is the research name behind a prefix: "hotel#2" looks up
    // "research\hotel#2".
    SetObjectPropertyByName(m_desc, "text_id", "research\\" + GetName());
    ShowFigures();
    SetObjectPropertyByName(FindChild("cost"), "text", IntToText(m_price));
    SetClockText(m_timeText, m_time, false);
    // Comes after the clock text is written, since it decides whether that text is seen at all.
    ShowProgress(target);
}

// With nothing running, a timed research shows its time and an instant one shows none. While one
// runs, the time gives way to a sign.
void cResearchItemPopup::ShowProgress(const cGameObject* target)
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    const bool running = record && record->researchActive;
    const bool timed = m_time > 0.0f;
    if (!ShowsProgress() || !running) {
        SetVisibleIfAny(m_timeText, timed);
        SetVisibleIfAny(m_textTime, timed);
        SetVisibleIfAny(m_process, false);
        SetVisibleIfAny(m_another, false);
        return;
    }
    // The target's name, not the popup's own, is compared with the running research.
    const bool mine = target && target->GetName() == record->currentResearch;
    SetVisibleIfAny(m_timeText, false);
    SetVisibleIfAny(m_textTime, false);
    SetVisibleIfAny(m_process, mine);
    // An instant research gets no busy sign, because the lab still lets it be bought while another
    // one runs.
    SetVisibleIfAny(m_another, !mine && timed);
}

void cResearchItemPopup::Hide()
{
    cPopupForm::Hide();
    SetVisible(false);
}

cHotelResearchPopup::cHotelResearchPopup(const std::string& research, const cSceneRecord& record,
                                         cGameObject* parent)
    : cResearchItemPopup(research, record, parent)
{
    const BuildingConfig* config = ConfigOf(TypeOf(research));
    // The level picks the parameter: "hotel#2" reads "income_2" from the config of "hotel". A
    // missing parameter counts as 0.
    const int32_t perTourist = GetParamInt(config, "income_" + std::to_string(LevelOf(research)), 0);
    const int32_t people = GetParamInt(config, "max_people", 0);
    // The product is taken in 64 bits, so the multiplication itself cannot overflow. An income of
    // 25 for each of 40 people shows 1000.
    m_incomeText = IntToText(static_cast<int32_t>(int64_t(perTourist) * people));
    m_touristsText = IntToText(people);
}

void cHotelResearchPopup::ShowFigures()
{
    SetObjectPropertyByName(FindChild("income"), "text", m_incomeText);
    SetObjectPropertyByName(FindChild("tourists"), "text", m_touristsText);
}

cIncomeResearchPopup::cIncomeResearchPopup(const std::string& research, const cSceneRecord& record,
                                           cGameObject* parent)
    : cResearchItemPopup(research, record, parent)
{
    if (const BuildingConfig* config = ConfigOf(TypeOf(research)))
        m_income = config->income;
}

void cIncomeResearchPopup::ShowFigures()
{
    SetObjectPropertyByName(FindChild("income"), "text", IntToText(m_income));
}

cRatingResearchPopup::cRatingResearchPopup(const std::string& research, const cSceneRecord& record,
                                           cGameObject* parent)
    : cResearchItemPopup(research, record, parent), m_people(GetParamInt(ConfigOf(research), "people", 1))
{
}

void cRatingResearchPopup::ShowFigures()
{
    SetObjectPropertyByName(FindChild("bag"), "text", IntToText(m_people));
}
