// What the material and worker pages share: a row of offer buttons, each an amount
// bought for a price and delivered after a time; one delivery at a time, paid at the
// click and shown by progress objects whose "build" animation and motion are posed by
// hand. Each page answers its own script command that configures the offers. A
// negative time step is the screen's refresh request, never time.
#pragma once

#include "screens/GamePage.h"

#include "framework/WidgetSounds.h"

#include <cstdint>
#include <string>
#include <vector>

class cScriptArgs;

struct DeliveryOffer
{
    int32_t amount = 0;
    int32_t price = 0;
    float time = 0.0f; // seconds from payment to delivery

    // A level that configures no offer for a button leaves it with nothing to sell.
    bool IsMade() const { return amount > 0; }
};

class cDeliveryPage : public cGamePage
{
public:
    ~cDeliveryPage() override;

    // At each level start: the buttons back, the progress hidden, a running delivery
    // dropped (its price stays paid), and no offers until the level's script makes them.
    void Reset() override;

    // The "on_click" of every offer button: pays and starts the delivery.
    void OnButtonClick(cGameObject* button);

    // Idle: -1. Otherwise the index of the offer on its way.
    int32_t CurrentOffer() const { return m_currentOffer; }
    const std::vector<cGameObject*>& Buttons() const { return m_buttons; }

protected:
    // Registers the command, bound to this page, on the script server.
    cDeliveryPage(const std::string& name, cGameObject* parent, const char* command, const char* startSound);

    // The offer a click buys; null for an index without one.
    virtual const DeliveryOffer* OfferAt(size_t index) const = 0;
    virtual void OnCommand(cScriptArgs* args) = 0;
    virtual void ClearOffers() = 0;

    // The numbered buttons from 0, then the extra one when named; every one wired.
    void CollectButtons(const std::string& prefix, const char* extra);
    // The progress objects, by path from the page or, with a leading "../", from the
    // screen; looked up at their first use, once the whole screen is loaded.
    void SetProgressPaths(std::vector<std::string> paths) { m_progressPaths = std::move(paths); }
    const std::vector<cGameObject*>& Progress();
    // Adds the step and poses the progress objects; the share of the delivery time gone,
    // 0..1. A time of 0 or less is done at the first positive step.
    float Advance(float dt, float time);
    // The delivery has landed: the sound, every button back, the progress hidden, idle.
    void Finish();
    void SetProgressVisible(bool visible);
    // A button is enabled exactly when it has an offer and the player's level money covers it.
    void EnableAffordable(const std::vector<DeliveryOffer>& offers);
    void ShowOfferTexts(size_t index, const DeliveryOffer& offer);
    static bool IsDelivering(int32_t offer) { return offer >= 0; }
    // Shown with every ancestor.
    static bool IsShownOnScreen(const cGameObject& object);

    std::vector<cGameObject*> m_buttons;
    int32_t m_currentOffer = -1;
    float m_elapsed = 0.0f;

private:
    void Command(cScriptArgs* args) { OnCommand(args); }

    std::string m_command;
    std::vector<std::string> m_progressPaths;
    std::vector<cGameObject*> m_progress;
    bool m_progressFound = false;
    cSoundHandle m_completeSound;
    cSoundHandle m_startSound;
};

// Reads "index, amount, price, time" from the command's arguments; false for an index
// outside 0..count-1.
bool ReadOfferArguments(cScriptArgs& args, size_t count, size_t& index, DeliveryOffer& offer);
