/*
 * Turns the touch with finger id 0 into pointer events on interface elements. Once enabled, Route
 * runs as an early-update hook and passes each touch phase to Begin, Move or End. These share one
 * RouterState, which remembers the element under the press, the pressed object and the drag
 * target. Handlers can destroy objects along the way, so the targets are held as Ref and tested
 * again before use.
 */
#include "engine/render/TouchRouter.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/FrameDrawer.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
namespace {

struct RouterState {
    bool enabled = false;
    int hook = -1;
    bool active = false;  // a finger is down and being followed
    bool dragging = false;
    PointerEventData data;
    Ref<GameObject> over;
    Ref<GameObject> dragTarget;
    FrameDrawer layout;
};

RouterState& S() {
    static RouterState s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Registered once, on first use of the state. A reset drops the gesture in progress but
        // leaves `enabled` and the frame hook's id as they were.
        World::AddResetHook([] {
            RouterState& r = S();
            r.active = r.dragging = false;
            r.data = PointerEventData{};
            r.over.Reset(nullptr);
            r.dragTarget.Reset(nullptr);
        });
    }
    return s;
}

void Begin(RouterState& s, Vector2 pos) {
    s.data = PointerEventData{};
    s.data.position = s.data.pressPosition = pos;
    s.active = true;
    s.dragging = false;
    GameObject* target = s.layout.ElementAt(pos);
    s.over.Reset(target);
    s.dragTarget.Reset(nullptr);
    // Off every element, a scroll view can still be dragged, but no enter, down or click is sent.
    if (!target) {
        s.dragTarget.Reset(s.layout.ScrollViewAt(pos));
        return;
    }
    ExecuteEvents::ExecuteHierarchy<IPointerEnterHandler>(target, s.data, &IPointerEnterHandler::OnPointerEnter);
    // The enter handler may have destroyed the element.
    if (!s.over) return;
    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(s.over.get(), s.data, &IPointerDownHandler::OnPointerDown);
    // If nothing took the pointer-down, the click handler's object counts as pressed, so End can
    // still match it for a click.
    if (!pressed && s.over) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(s.over.get());
    s.data.pointerPress.Reset(pressed);
    if (s.over) s.dragTarget.Reset(ExecuteEvents::GetEventHandler<IDragHandler>(s.over.get()));
    // A finger on a list's words or between its rows drags the list.
    if (!s.dragTarget) s.dragTarget.Reset(s.layout.ScrollViewAt(pos));
}

void Move(RouterState& s, Vector2 pos) {
    // Taken before the position is overwritten, so it is the movement since the last event.
    s.data.delta = pos - s.data.position;
    s.data.position = pos;
    if (!s.dragTarget) return;
    // Measured from the press point, not the last position, so a slow drag made of tiny moves
    // still reaches the threshold. Once begun, a drag continues even if the finger comes back.
    if (!s.dragging && Vector2::Distance(pos, s.data.pressPosition) >= TouchRouter::kDragThreshold) {
        s.dragging = true;
        s.data.dragging = true;
        // A gesture that became a drag no longer clicks when it ends.
        s.data.eligibleForClick = false;
        ExecuteEvents::Execute<IBeginDragHandler>(s.dragTarget.get(), s.data, &IBeginDragHandler::OnBeginDrag);
    }
    // The move that crosses the threshold sends the begin event and then its first drag event. The
    // target is tested again because the begin handler may have destroyed it.
    if (s.dragging && s.dragTarget) ExecuteEvents::Execute<IDragHandler>(s.dragTarget.get(), s.data, &IDragHandler::OnDrag);
}

// Sends up, click, end of drag and exit in that order. A canceled touch skips only the click.
void End(RouterState& s, Vector2 pos, bool canceled) {
    s.data.delta = pos - s.data.position;
    s.data.position = pos;
    if (GameObject* p = s.data.pointerPress.get()) ExecuteEvents::Execute<IPointerUpHandler>(p, s.data, &IPointerUpHandler::OnPointerUp);
    if (!canceled && s.data.eligibleForClick) {
        GameObject* now = s.layout.ElementAt(pos);
        GameObject* clickTarget = now ? ExecuteEvents::GetEventHandler<IPointerClickHandler>(now) : nullptr;
        // The click needs the lift point to lead to the same object that was pressed: pressing one
        // button and lifting on another clicks neither.
        if (GameObject* p = s.data.pointerPress.get(); p && p == clickTarget) {
            ExecuteEvents::Execute<IPointerClickHandler>(p, s.data, &IPointerClickHandler::OnPointerClick);
        }
    }
    if (s.dragging && s.dragTarget) {
        s.data.dragging = false;
        ExecuteEvents::Execute<IEndDragHandler>(s.dragTarget.get(), s.data, &IEndDragHandler::OnEndDrag);
    }
    // Exit goes to the element found at the press, since Move does not update `over`.
    if (s.over) ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(s.over.get(), s.data, &IPointerExitHandler::OnPointerExit);
    s.active = s.dragging = false;
    s.over.Reset(nullptr);
    s.dragTarget.Reset(nullptr);
    s.data.pointerPress.Reset(nullptr);
}

void Route() {
    RouterState& s = S();
    if (!s.enabled) return;
    const Touch* finger = nullptr;
    for (const Touch& t : Input::touches()) {
        if (t.fingerId == 0) finger = &t;
    }
    if (!finger) {
        s.active = false;
        return;
    }
    const Touch t = *finger;  // handlers may inject input
    switch (t.phase) {
        case TouchPhase::Began: Begin(s, t.position); break;
        case TouchPhase::Moved:
            // Without a followed press, as when routing is enabled or the world reset mid-touch,
            // the rest of that touch is ignored.
            if (s.active) Move(s, t.position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (s.active) End(s, t.position, t.phase == TouchPhase::Canceled);
            break;
        case TouchPhase::Stationary: break;
    }
}

}  // namespace

void TouchRouter::Enable() {
    RouterState& s = S();
    s.enabled = true;
    // The hook is added once and stays; Disable only lowers the flag that Route checks, so
    // enabling again does not route touches twice.
    if (s.hook < 0) {
        Input::touchCount();  // the input's own hook comes first, so this frame's touches are read
        s.hook = World::AddFrameHook(FramePhase::EarlyUpdate, &Route);
    }
}

void TouchRouter::Disable() { S().enabled = false; }

bool TouchRouter::enabled() { return S().enabled; }

// Answers from the layout directly, whether or not routing is enabled.
GameObject* TouchRouter::ElementAt(Vector2 screen) { return S().layout.ElementAt(screen); }

}  // namespace engine
