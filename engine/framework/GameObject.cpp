/*
 * Implements the node of the scene tree: child ownership, events, text properties and the walks
 * for update, transforms, input and drawing. A parent owns its children, and SetParent keeps the
 * child sequence and the transform link in step. Update and ProcessInput run code that may add,
 * move or delete children, so they share m_childrenUnchanged: a walk sets it, tree changes clear
 * it, and the walk stops when it finds it cleared. Deletion during a frame goes through
 * DeleteLater, which marks the object for its parent's next update walk.
 */
#include "framework/GameObject.h"

#include "core/Lock.h"
#include "core/NameRegistry.h"
#include "framework/ObjectIds.h"
#include "framework/PropertyBinding.h"
#include "framework/SceneManager.h"
#include "graphics/material/Material.h"
#include "graphics/model/MeshInstance.h"
#include "script/ScriptObjectTable.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr float kInvisibleAlpha = 0.0001f;
constexpr size_t kFirstChildCapacity = 4;

int32_t NameId(std::string_view name)
{
    return cNameRegistry::Instance()->GetId(name);
}

} // namespace

uint64_t cGameObject::NextSerial()
{
    // Objects are also built on the loading thread.
    static std::atomic<uint64_t> s_next{1};
    // Only uniqueness matters, no other data is published with the number, so relaxed order is
    // enough.
    return s_next.fetch_add(1, std::memory_order_relaxed);
}

cGameObject::cGameObject(const std::string& name, cGameObject* parent) : m_name(name)
{
    if (parent)
        SetParent(parent, false);
    // The forced pass gives the new object a world matrix, a colour and effective flags that match
    // its parent before the next walk.
    UpdateTransforms(true, true);
}

cGameObject::~cGameObject()
{
    // Fired first, while the parent, the children and the handlers are all still in place. The
    // handlers are cleared before the children are deleted, so nothing a child does on its way out
    // can reach them.
    FireEventById(ID_ON_DELETE);
    SetParent(nullptr, false);
    if (cSceneManager* manager = cSceneManager::Get()) {
        manager->SetCapture(this, false);
        manager->CancelReparent(this);
    }
    cScriptObjectTable::Get().Remove(this);
    m_motion.SetPlayer(nullptr);
    m_events.clear();
    // Each child leaves this sequence as it is destroyed.
    while (!m_children.empty())
        delete m_children.back();
}

// ---- Tree ----

void cGameObject::SetParent(cGameObject* newParent, bool keepWorld)
{
    // The new parent must not be this object or one of its descendants, as the walks down the tree
    // would not end.
    if (newParent == m_parent)
        return;
    // Read before detaching, because it depends on the old parent. With plain translations, an
    // object at world x 150 moving from a parent at 100 to one at 20 stays at 150 while its local
    // x goes from 50 to 130.
    const cMatrix4 world = keepWorld ? m_transform.GetWorldMatrix() : cMatrix4();
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        const auto found = std::find(siblings.begin(), siblings.end(), this);
        if (found != siblings.end()) {
            siblings.erase(found);
            // Ends a walk that is running over the old parent's children, whose index no longer
            // fits the sequence.
            m_parent->m_childrenUnchanged = false;
        }
        m_transform.SetParentNode(nullptr);
    }
    m_parent = newParent;
    if (m_parent) {
        m_parent->m_childrenUnchanged = false;
        auto& siblings = m_parent->m_children;
        // Scenes give most parents a few children: room for them at once rather than by doubling.
        if (siblings.empty())
            siblings.reserve(kFirstChildCapacity);
        // A child is in its parent's sequence exactly while it has that parent: no search
        // for it (a screen's parents take hundreds of children one by one).
        siblings.push_back(this);
        m_transform.SetParentNode(&m_parent->m_transform);
    }
    if (keepWorld)
        m_transform.SetWorldMatrix(world);
    m_transform.MarkMatrixDirty();
    OnParentChanged();
}

// The place in the sequence is the order in which children are updated, given input, collected and
// found by name, so the front child comes first in all of these.
void cGameObject::MoveInParent(bool toFront)
{
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    const auto found = std::find(siblings.begin(), siblings.end(), this);
    if (found == siblings.end())
        return;
    siblings.erase(found);
    if (toFront)
        siblings.insert(siblings.begin(), this);
    else
        siblings.push_back(this);
    m_parent->m_childrenUnchanged = false;
}

cGameObject* cGameObject::FindChild(std::string_view name) const
{
    for (cGameObject* child : m_children)
        if (child->m_name == name)
            return child;
    return nullptr;
}

// Searches depth first: a match deep under the first child is returned before a second child of
// that name.
cGameObject* cGameObject::FindDescendant(std::string_view name) const
{
    for (cGameObject* child : m_children) {
        if (child->m_name == name)
            return child;
        if (cGameObject* found = child->FindDescendant(name))
            return found;
    }
    return nullptr;
}

cGameObject* cGameObject::FindByPath(std::string_view path) const
{
    // The path "a/b/c" splits into "a" and "b/c", and the rest is looked up under the child found.
    // "a/" leaves an empty rest and returns "a" itself.
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    cGameObject* child = FindChild(head);
    if (!child || rest.empty())
        return child;
    return child->FindByPath(rest);
}

// A missing child is added as null, so the entries stay in line with the names.
void cGameObject::FindChildren(const std::vector<std::string>& names, std::vector<cGameObject*>& list) const
{
    for (const std::string& name : names)
        list.push_back(FindChild(name));
}

void cGameObject::FindNumberedChildren(std::vector<cGameObject*>& list, const std::string& prefix,
                                       int32_t start) const
{
    // Stops at the first gap: with children "slot1", "slot2" and "slot4" and start 1 the list gets
    // two. The wider counter lets the loop end after the largest 32-bit number without
    // overflowing.
    for (int64_t n = start; n <= INT32_MAX; ++n) {
        cGameObject* child = FindChild(prefix + std::to_string(n));
        if (!child)
            return;
        list.push_back(child);
    }
}

cGameObject* cGameObject::FindChildByProperty(const std::string& name, const std::string& value) const
{
    for (cGameObject* child : m_children)
        if (child->GetPropertyByName(name) == value)
            return child;
    return nullptr;
}

// The object lives on until its parent's UpdateChildren reaches it, so it waits as long as the
// parent is not updated. A caller may go on using it for the rest of the current call.
void cGameObject::DeleteLater()
{
    cSceneManager* manager = cSceneManager::Get();
    if (!manager) {
        m_deletePending = true;
        return;
    }
    cCriticalSectionLock lock(&manager->SceneLock());
    m_deletePending = true;
}

// ---- Events ----

void cGameObject::SetEventHandler(const std::string& name, const cDelegateRef& handler)
{
    const int32_t id = NameId(name);
    if (handler)
        m_events[id] = handler;
    else
        m_events.erase(id);
    // Mirrors whether an input handler is present, so HandleInput can skip the lookup; it has to
    // change together with the map entry.
    if (id == ID_ON_INPUT)
        m_hasInputHandler = static_cast<bool>(handler);
}

void cGameObject::FireEvent(const std::string& name, cGameObject* argument)
{
    FireEventById(NameId(name), argument);
}

void cGameObject::FireEventById(int32_t id, cGameObject* argument)
{
    // A handler fired without an argument receives the object itself; FireEventWithoutArgument is
    // the way to pass zero.
    FireEventWithWord(id, reinterpret_cast<DelegateWord>(argument ? argument : this));
}

void cGameObject::FireEventWithoutArgument(int32_t id)
{
    FireEventWithWord(id, 0);
}

void cGameObject::FireEventWithWord(int32_t id, DelegateWord argument)
{
    const auto found = m_events.find(id);
    if (found == m_events.end())
        return;
    // The handler may replace itself (or delete the entry) while it runs.
    const cDelegateRef handler = found->second;
    // Nothing of this object is read after the call, since the handler may have deleted it.
    InvokeDelegate(handler, argument);
}

void cGameObject::SetHandlerAtPath(std::string_view path, const std::string& event, const cDelegateRef& handler)
{
    cGameObject* object = FindByPath(path);
    // A bare name wires the descendant wherever the scene puts it.
    if (!object)
        object = FindDescendant(path);
    if (object)
        object->SetEventHandler(event, handler);
}

void cGameObject::SetHandlerOfDescendant(std::string_view name, const std::string& event,
                                         const cDelegateRef& handler)
{
    if (cGameObject* object = FindDescendant(name))
        object->SetEventHandler(event, handler);
}

// ---- Properties ----

bool cGameObject::SetProperty(int32_t id, const std::string& text)
{
    switch (id) {
    case ID_SORT:
        m_sortKey = StringToInt(text);
        return true;
    case ID_VISIBLE:
        m_visible = ParseBool(text);
        return true;
    case ID_OPAQUE:
        SetOpaque(ParseBool(text));
        return true;
    case ID_LIGHT_REC:
        SetFlag(LightRec, ParseBool(text));
        return true;
    case ID_COLLISION:
        SetCollision(text);
        return true;
    default:
        // False tells SetPropertyById that nobody knows the property, and the text is then stored
        // in a slot.
        return m_visual && m_visual->SetProperty(id, text);
    }
}

bool cGameObject::GetProperty(int32_t id, std::string& text)
{
    switch (id) {
    case ID_SORT:
        IntToString(m_sortKey, text);
        return true;
    case ID_VISIBLE:
        text = BoolToString(m_visible);
        return true;
    case ID_OPAQUE:
        text = BoolToString(HasFlag(Opaque));
        return true;
    case ID_LIGHT_REC:
        text = BoolToString(HasFlag(LightRec));
        return true;
    default:
        return m_visual && m_visual->GetProperty(id, text);
    }
}

// A slot comes first, then the built-in properties and the visual, then a new text slot. An
// unknown name is therefore kept and can be read back; the result is false only when a bound slot
// refuses the text.
bool cGameObject::SetPropertyById(int32_t id, const std::string& text)
{
    if (cPropertySlot* slot = m_properties.FindSlot(id)) {
        if (!slot->IsBound()) {
            slot->SetString(text);
            return true;
        }
        return slot->FromString(text);
    }
    if (SetProperty(id, text))
        return true;
    m_properties.Slot(id).SetString(text);
    return true;
}

void cGameObject::GetPropertyById(int32_t id, std::string& text)
{
    if (const cPropertySlot* slot = m_properties.FindSlot(id)) {
        slot->ToString(text);
        return;
    }
    // When nobody knows the property the text may stay as the caller passed it, which is why
    // GetPropertyByName starts from an empty string.
    GetProperty(id, text);
}

bool cGameObject::SetPropertyByName(const std::string& name, const std::string& text)
{
    return SetPropertyById(NameId(name), text);
}

bool SetObjectPropertyByName(cGameObject* object, const std::string& name, const std::string& text)
{
    return object && object->SetPropertyByName(name, text);
}

std::string cGameObject::GetPropertyByName(const std::string& name)
{
    std::string text;
    GetPropertyById(NameId(name), text);
    return text;
}

void cGameObject::BindProperty(const std::string& name, std::function<void(const std::string&)> setter)
{
    BindPropertyCallbacks(this, name, nullptr, std::move(setter));
}

// The hook runs on every call, changed or not, so overrides that must react to a change have to
// compare for themselves. The effective flags of the subtree follow at the next transform pass.
void cGameObject::SetEnabled(bool on)
{
    if (on != m_enabled)
        m_transform.RequestPass();
    m_enabled = on;
    OnEnabledChanged();
}

void cGameObject::SetOpaque(bool on)
{
    SetFlag(Opaque, on);
    cMeshInstance* mesh = m_visual ? m_visual->GetMeshInstance() : nullptr;
    if (!mesh)
        return;
    for (const cMaterialController& slot : mesh->GetSlots()) {
        cMaterial* pass = slot.GetPass().get();
        if (!pass)
            continue;
        const uint32_t flags = pass->GetFlags();
        // Changes this one bit and keeps the other flags of the pass.
        pass->SetFlags(on ? flags | cMaterial::FLAG_OPAQUE_SKIPS_BLEND : flags & ~cMaterial::FLAG_OPAQUE_SKIPS_BLEND);
    }
}

bool cGameObject::SetCollision(const std::string& name)
{
    cCollisionShape& shape = m_transform.CollisionShape();
    shape.SetFromName(name);
    // A name that gives an empty shape leaves the earlier local bounds in place.
    if (shape.IsEmpty())
        return false;
    m_transform.SetLocalBounds(shape.GetBounds());
    return true;
}

void cGameObject::SetModel(const std::string& name)
{
    if (m_visual)
        m_visual->SetModel(name);
}

void cGameObject::SetVisual(cVisual* visual)
{
    m_visual = visual;
    if (visual)
        visual->SetOwner(this);
}

// ---- Per-frame walks ----

void cGameObject::Update(float dt)
{
    if (m_visual)
        m_visual->Update(dt);
    if (cMotionPlayer* player = m_motion.GetPlayer(); player && player->IsPlaying())
        player->Advance(dt);
    // Set after the object's own visual and motion have run, so that it reports changes made
    // during the child walk alone.
    m_childrenUnchanged = true;
    if (!m_children.empty())
        UpdateChildren(dt);
}

void cGameObject::UpdateChildren(float dt)
{
    for (size_t i = 0; i < m_children.size();) {
        cGameObject* child = m_children[i];
        // Checked before visibility, so a hidden child is deleted too. The index stays put after
        // the erase because the next child has moved into this place.
        if (child->m_deletePending) {
            // Out of the sequence first, so its own detaching does not end this walk.
            m_children.erase(m_children.begin() + ptrdiff_t(i));
            delete child;
            continue;
        }
        if (child->m_visible)
            child->Update(dt);
        // The children not reached yet wait for the next update; going on by index could skip one
        // or update one twice.
        if (!m_childrenUnchanged)
            break;
        ++i;
    }
}

void cGameObject::UpdateTransforms(bool forceMatrix, bool forceColor)
{
    const bool parentEnabled = !m_parent || m_parent->m_effectiveEnabled;
    // A hidden subtree that was hidden at the last pass, where nothing asked for the pass
    // since and the parent passes on nothing new, would come out of it as it is.
    if (!m_visible && !forceMatrix && !forceColor && !m_effectiveVisible && !m_transform.IsPassPending() &&
        m_effectiveEnabled == (m_enabled && parentEnabled))
        return;
    m_transform.UpdateWorldMatrix(forceMatrix);
    m_transform.UpdateWorldColor(forceColor);
    // The parent is computed before its children, so one step up is enough: an enabled button in a
    // disabled panel gets a false effective flag, however deep it sits.
    m_effectiveVisible = m_visible && (!m_parent || m_parent->m_effectiveVisible);
    m_effectiveEnabled = m_enabled && parentEnabled;
    // Only hidden nodes are settled; visible ones stay raised (see RequestPass).
    if (!m_effectiveVisible)
        m_transform.ClearPassPending();
    for (cGameObject* child : m_children)
        child->UpdateTransforms(forceMatrix, forceColor);
}

bool cGameObject::HandleInput()
{
    // The input walk asks every object it reaches: most have no handler to look up.
    if (m_hasInputHandler)
        FireEventById(ID_ON_INPUT);
    return false;
}

void cGameObject::ProcessInput(bool restricted)
{
    PreInput();
    if (!restricted) {
        // The answer restricts the children of this object, not its siblings, because each call
        // has its own copy. A restricted object gets input only at the top of the capture, and if
        // it then returns false, its children are free again.
        restricted = HandleInput();
    } else {
        cSceneManager* manager = cSceneManager::Get();
        if (manager && manager->GetCaptureTop() == this)
            restricted = HandleInput();
        else
            OnInputWithheld();
    }
    m_childrenUnchanged = true;
    for (size_t i = 0; i < m_children.size(); ++i) {
        // Tested before each child and at each level, so once input is consumed the walk ends all
        // the way up.
        if (cSceneManager::IsInputConsumed())
            break;
        cGameObject* child = m_children[i];
        if (child->m_visible && child->m_enabled)
            child->ProcessInput(restricted);
        if (!m_childrenUnchanged)
            break;
    }
}

void cGameObject::CollectRenderItems(cRenderList& list, const cCamera*& camera)
{
    CollectRenderItemsWith(list, camera, true);
}

void cGameObject::CollectRenderItemsWith(cRenderList& list, const cCamera*& camera, bool hasContent)
{
    const float alpha = m_transform.GetWorldColor().a;
    // Leaves out the children as well, whatever their own colour.
    if (alpha <= kInvisibleAlpha)
        return;
    // The opaque bit needs an alpha of exactly 1: an opaque object fading at 0.99 is listed
    // without it. An object without content adds no item unless flagged, but its children are
    // still visited.
    if ((hasContent && m_visual) || HasFlag(CollectWithoutVisual))
        AddRenderItem(list, camera, HasFlag(Opaque) && alpha == 1.0f ? RenderItem::kOpaqueBit : 0u);
    for (cGameObject* child : m_children)
        if (child->m_visible)
            child->CollectRenderItems(list, camera);
}

void cGameObject::AddRenderItem(cRenderList& list, const cCamera* camera, uint32_t key)
{
    RenderItem item;
    item.object = this;
    item.camera = camera;
    item.key = key;
    // The sort key and depth are taken at this moment; later changes show at the next collecting.
    item.sortKey = m_sortKey;
    item.worldZ = m_transform.GetWorldZ();
    list.push_back(item);
}

void cGameObject::Render()
{
    if (m_visual)
        m_visual->Render();
}

// Draws at once in child order, parent before children, with no sorting by key and no alpha test,
// unlike the collected list.
void cGameObject::Draw()
{
    if (!m_visible)
        return;
    if (m_visual)
        m_visual->Render();
    for (cGameObject* child : m_children)
        if (child->m_visible)
            child->Draw();
}

void cGameObject::Restore()
{
    if (m_visual)
        m_visual->Restore();
    // Hidden children are restored too, so they are ready when shown.
    for (cGameObject* child : m_children)
        child->Restore();
}

void cGameObject::SetSortKeyRecursive(int32_t key)
{
    m_sortKey = key;
    for (cGameObject* child : m_children)
        child->SetSortKeyRecursive(key);
}

void cGameObject::SetInputCapture(bool on)
{
    if (cSceneManager* manager = cSceneManager::Get())
        manager->SetCapture(this, on);
}

// ---- Picking ----

cRay cGameObject::GetLocalMouseRay()
{
    cRay world;
    if (cSceneManager* manager = cSceneManager::Get())
        world = manager->GetMouseRay();
    const cMatrix4& inverse = m_transform.GetInverseWorldMatrix();
    cVector3 origin, end;
    // Two points are transformed and subtracted, so translation cancels out and scale is kept. For
    // an object at x 100 with scale 2, a ray from (110, 0, -10) along (0, 0, 1) becomes one from
    // (5, 0, -5) along (0, 0, 0.5): the direction is not of unit length.
    TransformPoint(origin, world.origin, inverse);
    TransformPoint(end, world.origin + world.direction, inverse);
    return cRay(origin, end - origin);
}

// The object's own visible and enabled flags are not looked at, only those of its descendants;
// each object tests the ray in its own space.
bool cGameObject::IsUnderMouse()
{
    if (m_transform.CollisionShape().HitTest(GetLocalMouseRay()))
        return true;
    for (cGameObject* child : m_children)
        if (child->m_visible && child->m_enabled && child->IsUnderMouse())
            return true;
    return false;
}
