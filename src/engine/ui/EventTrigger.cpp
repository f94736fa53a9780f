/*
 * Stores callback entries by event kind and runs the matching ones in list order.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
    triggers.emplace_back();
    triggers.back().eventID = type;
    return triggers.back();
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& data) {
    // Entries a callback appends wait for the next event; the second bound covers a list that
    // shrinks meanwhile.
    const size_t count = triggers.size();
    for (size_t i = 0; i < count && i < triggers.size(); ++i) {
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(data);
    }
}

}  // namespace engine
