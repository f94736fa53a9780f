/*
 * Picks root tweens with a predicate and runs one operation on each match. The public calls pair a
 * predicate (target, int id or string id) with an operation and hand both to Apply, which counts
 * the roots reached, while the yes-or-no queries go through Exists. Matching descends into
 * sequence items, but the operation always receives the root record.
 */
#include "engine/tween/TweenManager.h"

#include <string>

#include "engine/tween/TweenCore.h"

namespace engine::tween {

using detail::kNone;
using detail::Record;

namespace {

template <class Pred>
bool Matches(const Record* r, const Pred& pred) {
    if (pred(r)) return true;
    for (const detail::SeqItem& it : r->items) {
        if (it.child == kNone) continue;
        const Record* c = detail::At(it.child);
        // The child counts only while its record still carries the generation stored in the item;
        // a different one means the slot no longer holds that child.
        if (c->generation == it.childGen && Matches(c, pred)) return true;
    }
    return false;
}

template <class Pred, class Op>
int Apply(const Pred& pred, const Op& op) {
    int n = 0;
    detail::ForEachRoot([&](Record* r) {
        if (!Matches(r, pred)) return;
        // Counted before the operation and whatever its effect, so pausing an already paused tween
        // still adds one.
        ++n;
        op(r);
    });
    return n;
}

auto ByTarget(const void* target) {
    // Without the null check, a null target would match every record that has no target.
    return [target](const Record* r) { return target && r->target == target; };
}
auto ByInt(int id) {
    return [id](const Record* r) { return r->hasIntId && r->intId == id; };
}
// The lambda keeps a view, not a copy, so the predicate must not outlive the caller's string.
auto ByString(std::string_view id) {
    return [id](const Record* r) { return r->hasStringId && r->stringId == id; };
}
auto Any() {
    return [](const Record*) { return true; };
}

auto KillOp(bool complete) {
    return [complete](Record* r) {
        // Completing can end the record, so its generation is read first and the kill is skipped
        // if it changed; otherwise the kill could hit another tween in the same slot.
        const uint32_t gen = r->generation;
        if (complete) detail::CompleteRecord(r);
        if (r->generation == gen) detail::KillRecord(r, true);
    };
}
void PauseOp(Record* r) { r->paused = true; }
void PlayOp(Record* r) { r->paused = false; }
void CompleteOp(Record* r) { detail::CompleteRecord(r); }

template <class Pred>
bool Exists(const Pred& pred) {
    bool found = false;
    detail::ForEachRoot([&](Record* r) {
        // The complete flag is tested on the root only, so a finished child inside an unfinished
        // sequence still counts.
        if (!found && !r->complete && Matches(r, pred)) found = true;
    });
    return found;
}

}  // namespace

int Kill(const void* target, bool complete) { return Apply(ByTarget(target), KillOp(complete)); }
int KillById(int id, bool complete) { return Apply(ByInt(id), KillOp(complete)); }
int KillById(std::string_view id, bool complete) { return Apply(ByString(id), KillOp(complete)); }
int KillAll(bool complete) { return Apply(Any(), KillOp(complete)); }

int Pause(const void* target) { return Apply(ByTarget(target), PauseOp); }
int PauseById(int id) { return Apply(ByInt(id), PauseOp); }
int PauseById(std::string_view id) { return Apply(ByString(id), PauseOp); }
int PauseAll() { return Apply(Any(), PauseOp); }

int Play(const void* target) { return Apply(ByTarget(target), PlayOp); }
int PlayById(int id) { return Apply(ByInt(id), PlayOp); }
int PlayById(std::string_view id) { return Apply(ByString(id), PlayOp); }
int PlayAll() { return Apply(Any(), PlayOp); }

int Complete(const void* target) { return Apply(ByTarget(target), CompleteOp); }
int CompleteById(int id) { return Apply(ByInt(id), CompleteOp); }
int CompleteById(std::string_view id) { return Apply(ByString(id), CompleteOp); }

bool IsTweening(const void* target) { return Exists(ByTarget(target)); }
bool IsTweeningId(int id) { return Exists(ByInt(id)); }
bool IsTweeningId(std::string_view id) { return Exists(ByString(id)); }

// The empty operation leaves just Apply's count.
int ActiveCount() { return Apply(Any(), [](Record*) {}); }

int PlayingCount() {
    int n = 0;
    detail::ForEachRoot([&](Record* r) {
        if (!r->paused && !r->complete) ++n;
    });
    return n;
}

RandomStream& EffectRandom() { return detail::EffectStream(); }

void UpdateTweens(float deltaTime, float unscaledDeltaTime) { detail::Tick(deltaTime, unscaledDeltaTime); }

}  // namespace engine::tween
