#pragma once
// A timeline of tweens and callbacks played as one tween. Build it before it starts (the frame
// it is made, or while paused before its first update); tweens added to it leave the update
// list and are driven by the sequence, so configure each one (ease, loops, delay, callbacks)
// before adding it. A nested tween's delay shifts its place on the timeline; its infinite loops
// count as one loop; it cannot be speed-based.
//
// Playback: children are updated in order of their place on the timeline; a child starts when
// the timeline reaches it and reads its start values then; time that carries a child past its
// end goes to whatever follows. A child's OnStart/OnComplete fire once per pass of the sequence
// (each loop of a looping sequence is a pass). Yoyo sequences play their backward passes
// without callbacks. Incremental loops are not available on sequences (they loop as Restart).
// Killing a sequence kills its children silently; only the sequence's own callbacks fire.
#include "engine/tween/Tween.h"

namespace engine::tween {

class Sequence : public Tween {
public:
    Sequence() = default;

    // At the current end of the sequence.
    Sequence& Append(Tween tween);
    // At the same place as the tween added last.
    Sequence& Join(Tween tween);
    // At `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, Tween tween);
    // Lengthens the sequence by empty time.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback fn);
    Sequence& InsertCallback(float seconds, Callback fn);

private:
    using Tween::Tween;
    friend struct detail::Access;
};

// An empty sequence, playing (an empty sequence completes on its first update).
Sequence DOSequence();

}  // namespace engine::tween
