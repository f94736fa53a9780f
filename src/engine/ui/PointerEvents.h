#pragma once
// What a touch delivers to interface elements. A component takes part by also deriving from
// the handler interfaces it answers to (a Button is an IPointerClickHandler). The input side
// (a touch module, or testsupport::UiDriver in tests) decides which object a touch is over and
// sends the events through ExecuteEvents.
#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    Vector2 position{};       // screen pixels
    Vector2 delta{};          // screen pixels since the last event of this touch
    Vector2 pressPosition{};  // where the touch went down
    PointerButton button = PointerButton::Left;
    int pointerId = 0;
    int clickCount = 1;
    bool dragging = false;
    bool eligibleForClick = true;
    Ref<GameObject> pointerPress;  // the object that took the press
    bool used = false;
    void Use() { used = true; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

struct ExecuteEvents {
    // Calls `fn` on every active, enabled component of `target` that implements H.
    // Returns whether any did.
    template <class H>
    static bool Execute(GameObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
        if (!target || !target->IsAlive()) return false;
        bool handled = false;
        // By index: a handler may add components to the object.
        for (size_t i = 0; i < target->components().size(); ++i) {
            Component* c = target->components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c)) {
                (h->*fn)(data);
                handled = true;
            }
        }
        return handled;
    }

    // The first object from `start` upward that has an active, enabled H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* start) {
        for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent()) {
            for (const auto& c : t->gameObject()->components()) {
                if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return t->gameObject();
            }
        }
        return nullptr;
    }

    // Sends to the first handler from `start` upward; returns the object that took it.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data,
                                        void (H::*fn)(PointerEventData&)) {
        GameObject* target = GetEventHandler<H>(start);
        if (target) Execute<H>(target, data, fn);
        return target;
    }
};

}  // namespace engine
