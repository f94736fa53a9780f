// The scene-object, transform, interface-rectangle, curve and trigger operations of
// MGExtensionMethods.
#include <memory>
#include <typeindex>

#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/utils/MGExtensionMethods.h"

// Edits live scene objects: it reparents and places transforms, builds paths, instantiates
// templates, and adjusts rectangle offsets, curve tangents and event triggers. Nothing is stored
// here; each call acts directly on the objects passed in. The transform methods depend on order,
// since setting a parent can change local values and sibling positions, so local values are
// written after parenting. Null transforms and rectangles are tolerated, giving no action or an
// empty or zero answer.
std::optional<std::vector<engine::Transform*>> MGExtensionMethods::GetChildren(const engine::Transform* t) {
    if (!t || t->childCount() == 0) return std::nullopt;
    return t->children();
}

// Sets a world scale by detaching t, because at the root local and world scale are the same.
// Reattaching relies on SetParent keeping the world pose: for a wanted scale of 3 under a parent
// scaled by 2, the local scale ends up as 1.5.
void MGExtensionMethods::SetLossyScale(engine::Transform* t, engine::Vector3 scale, bool unaffectChildren) {
    if (!t) return;
    std::vector<engine::Transform*> children;
    if (unaffectChildren) {
        // The list is copied first because detaching changes t's own children while the loop runs.
        children = t->children();
        for (auto* c : children) c->SetParent(nullptr, true);
    }
    engine::Transform* parent = t->parent();
    // Must be read before the detach, which loses the place among the siblings.
    int sibling = t->GetSiblingIndex();
    t->SetParent(nullptr, true);
    t->SetLocalScale(scale);
    if (parent) {
        t->SetParent(parent, true);
        t->SetSiblingIndex(sibling);
    }
    // Comes last, so that the children rejoin only after t has its final scale and parent and do
    // not take part in the change.
    for (auto* c : children) c->SetParent(t, true);
}

// Position and rotation are copied in world terms but scale in local terms, so the two objects
// match in size only when their parents are scaled alike.
void MGExtensionMethods::CopyTransform(engine::Transform* from, engine::Transform* to, bool setSameParent,
                                       bool setNextSibling) {
    if (!from || !to) return;
    // Parent first: the sibling index refers to the new parent's children, and reparenting may
    // rewrite the local scale that is set at the end.
    if (setSameParent) to->SetParent(from->parent(), true);
    if (setNextSibling) to->SetSiblingIndex(from->GetSiblingIndex() + 1);
    to->SetPosition(from->position());
    to->SetRotation(from->rotation());
    to->SetLocalScale(from->localScale());
}

// For Root/Panel/Button with Root as targetParent the result for Button is "Panel/Button". A
// targetParent that is null or not above t never stops the walk, so the path then starts at the
// root.
std::optional<std::string> MGExtensionMethods::GetPathToParent(const engine::Transform* t,
                                                               const engine::Transform* targetParent, int loopLimit) {
    if (!t) return std::nullopt;
    std::string path = t->gameObject()->name();
    int names = 1;
    for (const engine::Transform* p = t->parent(); p && p != targetParent; p = p->parent()) {
        // Checked only when another name is due, so with a limit of 3 a three-name path still
        // succeeds and a fourth name gives nothing.
        if (names >= loopLimit) return std::nullopt;
        path = p->gameObject()->name() + "/" + path;
        ++names;
    }
    return path;
}

void MGExtensionMethods::ZeroToParent(engine::Transform* t, bool pos, bool rot, bool scale) {
    if (!t) return;
    if (pos) t->SetLocalPosition(engine::Vector3::zero());
    if (rot) t->SetLocalRotation(engine::Quaternion::identity());
    if (scale) t->SetLocalScale(engine::Vector3::one());
}

engine::GameObject* MGExtensionMethods::InstantiatePrefab(engine::GameObject* parent, const engine::Template& prefab,
                                                          bool resetScale, bool resetPos) {
    engine::GameObject* go = engine::Instantiate(prefab);
    if (!go) return nullptr;
    // Parenting precedes the resets, which are local: done the other way round, keeping the world
    // pose would overwrite them. Without a parent the object stays where Instantiate put it.
    if (parent) go->transform()->SetParent(parent->transform(), true);
    if (resetScale) go->transform()->SetLocalScale(engine::Vector3::one());
    if (resetPos) go->transform()->SetLocalPosition(engine::Vector3::zero());
    return go;
}

bool MGExtensionMethods::HasComponent(const engine::GameObject* go, const std::type_info& type) {
    if (!go) return false;
    for (const auto& c : go->components()) {
        if (!c || !c->IsAlive()) continue;
        // typeid needs a dereferenced object to report the runtime type; applied to the pointer it
        // would give only the pointer's static type.
        const engine::Component& component = *c;
        if (std::type_index(typeid(component)) == std::type_index(type)) return true;
    }
    return false;
}

void MGExtensionMethods::SetSortingOrder(engine::GameObject* go, int sortingOrder) {
    if (!go) return;
    if (auto* r = go->GetComponent<engine::Renderer>()) r->sortingOrder = sortingOrder;
    // The recursion continues through objects that have no renderer, so renderers deeper down are
    // still reached.
    for (auto* child : go->transform()->children()) SetSortingOrder(child->gameObject(), sortingOrder);
}

bool MGExtensionMethods::HasParameter(const engine::Animator* animator, std::string_view paramName) {
    return animator && animator->HasParameter(paramName);
}

// All four values are insets from the anchors, positive meaning inwards. Right 10 and top 20 are
// stored as an offsetMax of (-10, -20), and GetRight and GetTop flip the sign back.
void MGExtensionMethods::SetLeftRightTopBottom(engine::RectTransform* rect, float left, float right, float top,
                                               float bottom) {
    if (!rect) return;
    rect->SetOffsetMin({left, bottom});
    rect->SetOffsetMax({-right, -top});
}

void MGExtensionMethods::SetLeft(engine::RectTransform* rect, float val) {
    // The offsets are set as pairs, so the other axis is read back and passed through unchanged;
    // the three setters below do the same.
    if (rect) rect->SetOffsetMin({val, rect->offsetMin().y});
}
void MGExtensionMethods::SetBottom(engine::RectTransform* rect, float val) {
    if (rect) rect->SetOffsetMin({rect->offsetMin().x, val});
}
void MGExtensionMethods::SetRight(engine::RectTransform* rect, float val) {
    if (rect) rect->SetOffsetMax({-val, rect->offsetMax().y});
}
void MGExtensionMethods::SetTop(engine::RectTransform* rect, float val) {
    if (rect) rect->SetOffsetMax({rect->offsetMax().x, -val});
}
float MGExtensionMethods::GetLeft(const engine::RectTransform* rect) { return rect ? rect->offsetMin().x : 0.0f; }
float MGExtensionMethods::GetBottom(const engine::RectTransform* rect) { return rect ? rect->offsetMin().y : 0.0f; }
float MGExtensionMethods::GetRight(const engine::RectTransform* rect) { return rect ? -rect->offsetMax().x : 0.0f; }
float MGExtensionMethods::GetTop(const engine::RectTransform* rect) { return rect ? -rect->offsetMax().y : 0.0f; }

// The range check lets EaseIn and EaseOut run on curves with fewer than two keys; a missing key is
// simply skipped.
void MGExtensionMethods::SetTangents(AnimationCurve& curve, int index, float inTangent, float outTangent) {
    if (index < 0 || index >= static_cast<int>(curve.keys.size())) return;
    curve.keys[static_cast<size_t>(index)].inTangent = inTangent;
    curve.keys[static_cast<size_t>(index)].outTangent = outTangent;
}

// The curve leaves its first key with slope 2 and arrives flat at the second. EaseOut is the
// mirror image. Keys after the second are not touched.
void MGExtensionMethods::EaseIn(AnimationCurve& curve) {
    SetTangents(curve, 0, 2.0f, 2.0f);
    SetTangents(curve, 1, 0.0f, 0.0f);
}

void MGExtensionMethods::EaseOut(AnimationCurve& curve) {
    SetTangents(curve, 0, 0.0f, 0.0f);
    SetTangents(curve, 1, 2.0f, 2.0f);
}

// Calls add up: attaching twice makes the handler run twice per event. A null target does nothing,
// while an empty handler adds no entry but may still leave a new trigger component on the object.
void MGExtensionMethods::AttachEventTrigger(engine::GameObject* target, std::function<void()> handler,
                                            engine::EventTriggerType kind) {
    auto* trigger = GetOrAddComponent<engine::EventTrigger>(target);
    if (!trigger || !handler) return;
    trigger->AddEntry(kind).callback.AddListener([handler](engine::PointerEventData&) { handler(); });
}

void MGExtensionMethods::AttachEventTrigger(engine::GameObject* target,
                                            std::function<void(const std::string&)> handler, std::string param,
                                            engine::EventTriggerType kind) {
    auto* trigger = GetOrAddComponent<engine::EventTrigger>(target);
    if (!trigger || !handler) return;
    trigger->AddEntry(kind).callback.AddListener(
        [handler, param = std::move(param)](engine::PointerEventData&) { handler(param); });
}
