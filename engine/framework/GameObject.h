// The base of every scene object, widget and window: a node of the scene tree
// that owns its children, carries a transform node and an optional visual, keeps
// event handlers and properties by name id, and takes part in the per-frame
// walks the scene manager drives (update, transforms, input, render collection).
//
// The walks run over the live children. A walk marks the sequence unchanged when
// it begins; attaching, detaching or moving a child clears the mark and the walk
// stops after the child it was visiting. Only the removal of a child marked by
// DeleteLater, done by the update walk itself, lets the walk go on.
#pragma once

#include "core/Delegate.h"
#include "core/PropertyMap.h"
#include "framework/MotionController.h"
#include "framework/RenderItem.h"
#include "framework/TransformNode.h"
#include "framework/VisualTree.h"
#include "graphics/Visual.h"
#include "math/Ray.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class cSceneRecord;

enum ObjectFlags : uint32_t
{
    // Collected into render lists even without a visual, so that its own Render runs.
    CollectWithoutVisual = 1,
    // Property "light_rec": stored and reported only.
    LightRec = 4,
    // Geometry is merged by target objects only when this is clear.
    NoMerge = 8,
    // Property "opaque": an opaque object at full world alpha is drawn first in its sort key.
    Opaque = 16,
};

class cGameObject : public cVisualOwner
{
public:
    // Appended as the parent's last child; the world state follows the parent at once.
    cGameObject(const std::string& name, cGameObject* parent);
    // Fires "on_delete", leaves the parent, the capture stack and the re-parent queue,
    // then deletes the children, last first.
    ~cGameObject() override;
    cGameObject(const cGameObject&) = delete;
    cGameObject& operator=(const cGameObject&) = delete;

    // Ids 0 to 4 here, others to the visual; false when nobody handles the id.
    virtual bool SetProperty(int32_t id, const std::string& text);
    virtual bool GetProperty(int32_t id, std::string& text);
    // After the object and its subtree were built from a description.
    virtual void OnLoaded() {}
    // Fills the object from a record of a compiled scene description and creates the
    // record's subtree under it, then calls OnLoaded. The record's own name, type, flags and
    // shader requirement are left to whoever made the object. Nothing for no record.
    void Load(const cSceneRecord& record);
    // The record's children, as Load makes them, added after the children there are.
    void LoadChildren(const cSceneRecord& record);
    // On every object the input pass reaches.
    virtual void PreInput() {}
    // Fires "on_input"; true withholds input from the subtree.
    virtual bool HandleInput();
    // In an input pass that reaches the object but withholds its input (a window holds the
    // capture, or a parent kept it): what followed the mouse lets go.
    virtual void OnInputWithheld() {}
    virtual void OnEnabledChanged() {}
    virtual void SetModel(const std::string& name);
    virtual void OnParentChanged() {}
    virtual const char* TypeName() const { return "object"; }
    virtual void Render();
    virtual void CollectRenderItems(cRenderList& list, const cCamera*& camera);
    // Visual, motion, then the pending deletions and the visible children.
    virtual void Update(float dt);
    // Draws the visible subtree at once, in child order.
    virtual void Draw();
    virtual void Restore();

    // Tree.
    void SetParent(cGameObject* newParent, bool keepWorld);
    void MoveInParent(bool toFront);
    cGameObject* FindChild(std::string_view name) const;
    cGameObject* FindDescendant(std::string_view name) const;
    // Names separated by "/"; only the first child of each name is followed.
    cGameObject* FindByPath(std::string_view path) const;
    void FindChildren(const std::vector<std::string>& names, std::vector<cGameObject*>& list) const;
    // prefix + start, prefix + (start + 1), ... up to the first missing number.
    void FindNumberedChildren(std::vector<cGameObject*>& list, const std::string& prefix, int32_t start) const;
    cGameObject* FindChildByProperty(const std::string& name, const std::string& value) const;
    // Marks the object for removal by its parent's next update.
    void DeleteLater();

    // Events: one handler per name; an empty reference clears it.
    void SetEventHandler(const std::string& name, const cDelegateRef& handler);
    // The handler receives the argument, or this object when none is given.
    void FireEvent(const std::string& name, cGameObject* argument = nullptr);
    void FireEventById(int32_t id, cGameObject* argument = nullptr);
    // The handler receives 0 (answers that carry nothing).
    void FireEventWithoutArgument(int32_t id);
    // The handler on the descendant at the "/"-separated path, or on the first
    // descendant of that name (depth-first); nothing when there is none.
    void SetHandlerAtPath(std::string_view path, const std::string& event, const cDelegateRef& handler);
    void SetHandlerOfDescendant(std::string_view name, const std::string& event, const cDelegateRef& handler);

    // Properties: a binder first, then SetProperty / GetProperty, else stored text.
    bool SetPropertyById(int32_t id, const std::string& text);
    void GetPropertyById(int32_t id, std::string& text);
    bool SetPropertyByName(const std::string& name, const std::string& text);
    // Empty when nobody knows the property.
    std::string GetPropertyByName(const std::string& name);
    cPropertyTable& Properties() { return m_properties; }

    void SetEnabled(bool on);
    void SetOpaque(bool on);
    // Rebuilds the collision shape from a model part name; false when it is empty.
    bool SetCollision(const std::string& name);

    void UpdateTransforms(bool forceMatrix, bool forceColor);
    // Pre-order input walk; restricted objects get only PreInput and OnInputWithheld.
    void ProcessInput(bool restricted);
    void SetSortKeyRecursive(int32_t key);
    void SetInputCapture(bool on);
    // The scene's mouse ray in this object's space; the direction is not normalised.
    cRay GetLocalMouseRay();
    bool IsUnderMouse();

    // cVisualOwner.
    float GetWorldAlpha() const override { return m_transform.GetWorldColor().a; }
    void BindProperty(const std::string& name, std::function<void(const std::string&)> setter) override;

    // Unique for the process's lifetime: tells a new object from a freed one at the same address.
    uint64_t GetSerial() const { return m_serial; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    cGameObject* GetParent() const { return m_parent; }
    const std::vector<cGameObject*>& GetChildren() const { return m_children; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool on) { m_visible = on; }
    bool IsEffectivelyVisible() const { return m_effectiveVisible; }
    bool IsEnabled() const { return m_enabled; }
    bool IsEffectivelyEnabled() const { return m_effectiveEnabled; }
    uint32_t GetFlags() const { return m_flags; }
    bool HasFlag(uint32_t flag) const { return (m_flags & flag) != 0; }
    void SetFlag(uint32_t flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
    int32_t GetSortKey() const { return m_sortKey; }
    void SetSortKey(int32_t key) { m_sortKey = key; }
    bool IsDeletePending() const { return m_deletePending; }
    cTransformNode& Transform() { return m_transform; }
    const cTransformNode& Transform() const { return m_transform; }
    cVisual* GetVisual() const { return m_visual; }
    // Not owned: the subclass that sets it destroys it. The visual learns its owner.
    void SetVisual(cVisual* visual);
    cVisualTree& VisualTree() { return m_visualTree; }
    cMotionController& Motion() { return m_motion; }

protected:
    void FireEventWithWord(int32_t id, DelegateWord argument);
    // The collection of CollectRenderItems, with the subclass's word on whether it
    // has anything to draw.
    void CollectRenderItemsWith(cRenderList& list, const cCamera*& camera, bool hasContent);
    // One item for this object alone, drawn with the camera.
    void AddRenderItem(cRenderList& list, const cCamera* camera, uint32_t key);

private:
    static uint64_t NextSerial();
    // Load and LoadChildren without telling the scene load observer: a record's subtree.
    void FillFromRecord(const cSceneRecord& record);
    void MakeChildren(const cSceneRecord& record);
    // The update walk over the children; apart, so that a leaf's update stays short.
    void UpdateChildren(float dt);

    // What the update and transform walks read for every object comes first, so that an
    // object with nothing to do costs as few cache lines as possible.
    cGameObject* m_parent = nullptr;
    cVisual* m_visual = nullptr;
    cMotionController m_motion{this};
    std::vector<cGameObject*> m_children;
    bool m_childrenUnchanged = true;
    bool m_visible = true;
    bool m_effectiveVisible = true;
    bool m_enabled = true;
    bool m_effectiveEnabled = true;
    bool m_deletePending = false;
    // Whether m_events holds an "on_input" handler.
    bool m_hasInputHandler = false;
    uint32_t m_flags = NoMerge;
    int32_t m_sortKey = 0;
    cTransformNode m_transform;
    const uint64_t m_serial = NextSerial();
    std::string m_name;
    std::map<int32_t, cDelegateRef> m_events;
    cPropertyTable m_properties{this};
    cVisualTree m_visualTree{this};
};

// The object's SetPropertyByName; false for no object.
bool SetObjectPropertyByName(cGameObject* object, const std::string& name, const std::string& text);
