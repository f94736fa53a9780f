/*
 * Plays a complete tap within one call, without waiting for frames. After the touch check, each
 * event goes to the nearest handler at or above the element, except that the release and click go
 * to the object that took the press. Handlers can run any code, so the element and the pressed
 * object are held by Ref and tested again between steps.
 */
#include "engine/ui/PointerTap.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Where on the screen the element's centre is, for the event's position.
Vector2 ScreenCentre(GameObject* target) {
    auto* rt = target->GetComponent<RectTransform>();
    if (!rt) return target->transform()->position();
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre even when the
    // element is rotated.
    return (c[0] + c[2]) * 0.5f;
}

bool CanTouch(GameObject* target) {
    if (!target || !target->IsAlive() || !target->activeInHierarchy()) return false;
    if (!CanvasGroup::GroupsAllowRaycasts(target)) return false;
    for (engine::Transform* t = target->transform(); t; t = t->parent()) {
        if (auto* canvas = t->GetComponent<Canvas>(); canvas && !canvas->enabled()) return false;
    }
    const auto graphics = target->GetComponentsInChildren<Graphic>(true);
    if (graphics.empty()) return true;
    for (auto* g : graphics) {
        // Each graphic is checked against its own groups too, as one between it and the target may
        // block touches.
        if (g->IsRaycastable() && CanvasGroup::GroupsAllowRaycasts(g->gameObject())) return true;
    }
    return false;
}

bool Tap(GameObject* target) {
    if (!CanTouch(target)) return false;
    engine::Ref<GameObject> over(target);
    PointerEventData data;
    data.position = data.pressPosition = ScreenCentre(target);

    // Touch down: the element under the finger is entered and pressed.
    ExecuteEvents::ExecuteHierarchy<IPointerEnterHandler>(target, data,
                                                                  &IPointerEnterHandler::OnPointerEnter);
    GameObject* pressed = over ? ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
                                     over.get(), data, &IPointerDownHandler::OnPointerDown)
                               : nullptr;
    // An element that only handles clicks has no down handler, so its click handler's object takes
    // the press instead.
    if (!pressed && over) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
    data.pointerPress.Reset(pressed);

    // Touch up: the pressed element hears the release, and a click if the finger is still on it.
    if (GameObject* p = data.pointerPress.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(p, data, &IPointerUpHandler::OnPointerUp);
    }
    // Looked up after the release because earlier handlers may have changed the hierarchy. If a
    // child icon took the press but the click handler is on its parent, the two differ and no
    // click is sent.
    GameObject* clickTarget =
        over ? ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get()) : nullptr;
    if (GameObject* p = data.pointerPress.get(); p && p == clickTarget && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(p, data, &IPointerClickHandler::OnPointerClick);
    }
    if (over) {
        ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(over.get(), data,
                                                                     &IPointerExitHandler::OnPointerExit);
    }
    // True means the touch landed, even if no handler answered.
    return true;
}

}  // namespace engine
