// Hover hints: once the mouse has rested on a watched object for a second, the
// object's hint window (a popup form) is shown beside it, and it disappears as soon
// as the mouse leaves. A hint comes from a ready popup or from a factory that makes
// one on demand (such a hint deletes itself when it closes). One object's hint can be
// forced on, and the mouse is then ignored until it is released.
#pragma once

#include "core/Delegate.h"
#include "framework/GameObject.h"
#include "math/BoundingBox.h"

#include <vector>

class cPopupForm;

// A ready hint form, else a factory invoked with a pointer to a cPopupForm* to fill.
struct cHintSource
{
    cPopupForm* form = nullptr;
    cDelegateRef factory;

    // The ready form, else a new one from the factory that destroys itself when it
    // closes; none when the factory makes nothing.
    cPopupForm* GetForm() const;
};

struct HintEntry
{
    cGameObject* object = nullptr;
    bool enabled = true;
    cHintSource source;
    cBoundingBox placementBox{{0, 0, 0}, {0, 0, 0}};
    bool hasPlacementBox = false;
};

class cHintController : public cGameObject
{
public:
    static constexpr float kDefaultDelay = 1.0f;

    cHintController(const std::string& name, cGameObject* parent);
    // Lets go of every watched object and of the hint shown.
    ~cHintController() override;

    void WatchObject(cGameObject* object, const cHintSource& source);
    // Replaces every field of the object's entry, or appends one and hooks the
    // object's "on_delete".
    void AddEntry(const HintEntry& entry);
    void SetHint(cGameObject* object, const cHintSource& source);
    void SetHintEnabled(cGameObject* object, bool enabled);
    void SetHintPlacement(cGameObject* object, const cBoundingBox& box);
    void HideHint();
    // The controller's enabled flag; disabling hides the hint shown.
    void SetEnabled(bool enabled);
    void ForceHint(cGameObject* object, bool on);
    // Also the "on_delete" handler of watched objects.
    void RemoveObject(cGameObject* object);
    // The "on_delete" handler of the hints shown.
    void OnHintDeleted(cGameObject* object);

    // Never consumes input.
    bool HandleInput() override;
    // A window took the input: the hint shown goes and the timer stops, as when the mouse leaves.
    void OnInputWithheld() override;
    void Update(float dt) override;

    float delay = kDefaultDelay;
    const std::vector<HintEntry>& Entries() const { return m_entries; }
    cGameObject* GetCurrentObject() const { return m_current; }
    cPopupForm* GetCurrentHint() const { return m_hint; }

private:
    HintEntry* FindEntry(cGameObject* object);
    bool MouseIsOn(cGameObject* object);
    // Hides the current hint with its animation and forgets the current entry.
    void HideCurrent();
    // Drops the hint, unhooking its "on_delete" so that it never calls back.
    void ForgetHint();
    void ShowHint(HintEntry& entry);

    float m_elapsed = 0.0f;
    std::vector<HintEntry> m_entries;
    // The entry is found again by its object, as the entries may move.
    cGameObject* m_current = nullptr;
    cPopupForm* m_hint = nullptr;
    bool m_forced = false;
    // The "on_delete" handlers of the watched objects and of the hint shown, made when first
    // hooked: most controllers (a level's every building has two) never watch anything.
    cDelegateRef m_objectDeleted;
    cDelegateRef m_hintDeleted;
};
