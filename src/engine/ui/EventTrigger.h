#pragma once
// Routes pointer events on its object to lists of callbacks, one entry per event kind.
// Entries are kept in a deque so that a callback may add entries while one runs.
#include <deque>

#include "engine/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Event<PointerEventData&> callback;
    };

    std::deque<Entry> triggers;

    // Appends an entry of that kind and returns it.
    Entry& AddEntry(EventTriggerType type);

    void OnPointerEnter(PointerEventData& data) override { Run(EventTriggerType::PointerEnter, data); }
    void OnPointerExit(PointerEventData& data) override { Run(EventTriggerType::PointerExit, data); }
    void OnPointerDown(PointerEventData& data) override { Run(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Run(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Run(EventTriggerType::PointerClick, data); }
    void OnBeginDrag(PointerEventData& data) override { Run(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Run(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Run(EventTriggerType::EndDrag, data); }

private:
    void Run(EventTriggerType type, PointerEventData& data);
};

}  // namespace engine
