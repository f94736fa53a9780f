/*
 * Builds a sequence's timeline by editing its record. Each public method first passes Editable,
 * then places a tween through Adopt or a callback through Place, or just lengthens the duration. A
 * refused edit logs a warning, except on a dead sequence, and returns the sequence so that chained
 * calls go on.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

using detail::kNone;
using detail::Record;
using detail::SeqItem;

namespace {

void Warn(const std::string& what) { Log::Warning("tween: " + what); }

// The sequence if it can still be built on.
Record* Editable(Record* s, const char* op) {
    if (!s) return nullptr;
    if (s->initialized || s->started) {
        Warn(std::string(op) + " ignored: the sequence has already started");
        return nullptr;
    }
    // A parent measured this sequence's length when it adopted it, so later additions would not
    // fit the place it was given.
    if (s->parent != kNone) {
        Warn(std::string(op) + " ignored: the sequence is inside another sequence");
        return nullptr;
    }
    return s;
}

// Items stay sorted by start, and an equal start goes after those already there, so ties keep the
// order of the calls. The duration only grows: a callback inserted at 5 into a 3 second sequence
// makes it 5 seconds long.
void Place(Record* s, SeqItem item, double length) {
    auto pos = std::upper_bound(s->items.begin(), s->items.end(), item.at,
                                [](double at, const SeqItem& it) { return at < it.at; });
    const double end = item.at + length;
    s->items.insert(pos, std::move(item));
    s->duration = std::max(s->duration, end);
}

// Takes a root tween that has not started into the sequence at `at`.
void Adopt(Record* s, const Tween& tween, double at, const char* op) {
    Record* c = detail::Access::Get(tween);
    if (!c) {
        Warn(std::string(op) + " ignored: the tween is no longer alive");
        return;
    }
    // Taking in itself would make the sequence its own parent, and a tween can have only one.
    if (c == s || c->parent != kNone || c->initialized || c->started) {
        Warn(std::string(op) + " ignored: the tween is this sequence, already in a sequence, or already started");
        return;
    }
    // Loops and speed are settled before NestedLength measures the child below.
    if (c->loops < 0) {
        Warn("a tween inside a sequence cannot loop for ever; it plays once");
        c->loops = 1;
    }
    if (c->speedBased) {
        Warn("a tween inside a sequence cannot be speed-based; its duration is used as seconds");
        c->speedBased = false;
    }
    c->parent = s->index;
    // Kept without the child's delay. If a tween with delay 0.5 is appended at 2, it starts at
    // 2.5, but a following Join is placed from 2.
    s->lastInsertAt = at;
    // The child's own delay moves its start; children are kept in order of their starts.
    Place(s, SeqItem{at + c->delay, c->index, c->generation, nullptr, 0}, detail::NestedLength(c));
}

double NonNegative(float seconds, const char* op) {
    // NaN fails this test as well and becomes 0.
    if (seconds >= 0.0f) return seconds;
    Warn(std::string(op) + ": a negative time counts as 0");
    return 0.0;
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
    if (Record* s = Editable(record(), "Append")) Adopt(s, tween, s->duration, "Append");
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (Record* s = Editable(record(), "Join")) Adopt(s, tween, s->lastInsertAt, "Join");
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
    if (Record* s = Editable(record(), "Insert")) Adopt(s, tween, NonNegative(seconds, "Insert"), "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Leaves lastInsertAt alone, so a Join after an interval still lines up with the last tween,
    // not with the end of the gap.
    if (Record* s = Editable(record(), "AppendInterval")) s->duration += NonNegative(seconds, "AppendInterval");
    return *this;
}

Sequence& Sequence::AppendCallback(Callback fn) {
    // Has no length, so a tween appended next starts at the same time but is ordered after the
    // callback.
    if (Record* s = Editable(record(), "AppendCallback")) Place(s, SeqItem{s->duration, kNone, 0, std::move(fn), 0}, 0.0);
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, Callback fn) {
    if (Record* s = Editable(record(), "InsertCallback"))
        Place(s, SeqItem{NonNegative(seconds, "InsertCallback"), kNone, 0, std::move(fn), 0}, 0.0);
    return *this;
}

Sequence DOSequence() {
    Record* r = detail::Allocate();
    r->shape = detail::Shape::Sequence;
    r->ease = Ease::Linear;
    return detail::Access::MakeSequence(r);
}

}  // namespace engine::tween
