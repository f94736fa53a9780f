#pragma once
// Internal to the tween library: the pooled records behind Tween handles and the update that
// drives them. Game code includes Tween.h, Sequence.h, Shortcuts.h or TweenManager.h instead.
//
// Records live in fixed chunks, so a record's address never changes while callbacks create more
// tweens. A killed record's generation moves on at once (its handles read as dead), but its slot
// is only reused after the tween phase has finished walking.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Path.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine::tween::detail {

inline constexpr uint32_t kNone = 0xFFFFFFFFu;

// What the tween writes to.
enum class Channel : uint8_t { None, Position, Scale, Rotation, Float, Vector, Color };
// How the value moves.
enum class Shape : uint8_t { None, Lerp, Jump, Path, Punch, Shake, RotateAxis, RotateEuler, Sequence };

struct Vec4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
};

struct SeqItem {
    double at = 0.0;         // where it starts in the sequence (a child's own delay included)
    uint32_t child = kNone;  // record index, or kNone for a callback
    uint32_t childGen = 0;
    Callback fn;
    uint64_t firedPass = 0;
};

// Fields read every frame come first, so that a frame touches few cache lines per tween.
struct Record {
    // --- state and timing
    uint32_t index = 0;
    uint32_t generation = 1;
    uint64_t epoch = 0;  // changes whenever Kill/Complete/Restart cut into running callbacks
    uint32_t parent = kNone;
    bool inUse = false;
    bool killed = false;
    bool paused = false;
    bool complete = false;
    bool initialized = false;
    bool started = false;
    bool ignoreTimeScale = false;
    bool autoKill = true;

    Channel channel = Channel::None;
    Shape shape = Shape::None;
    bool local = false;
    uint8_t mask = 0x7;  // components written (x y z w)
    Ease ease = kDefaultEase;
    bool easeParams = false;
    LoopType loopType = LoopType::Restart;
    bool hasLife = false;

    int loops = 1;  // -1: for ever
    int completedLoops = 0;
    float timeScale = 1.0f;
    float easeA = kDefaultOvershoot, easeB = 0.0f;
    double duration = 0.0, delay = 0.0;
    double elapsed = 0.0, delayLeft = 0.0;

    Ref<Transform> transform;
    Ref<Object> life;
    Vec4 start, end;

    Callback onUpdate, onStepComplete, onComplete;
    EaseFunction customEase;

    // --- the rest
    Callback onStart, onKill;
    const void* target = nullptr;
    uint64_t pass = 0;  // a sequence's current pass over its timeline
    bool speedBased = false, relative = false;

    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vector3()> getVector;
    std::function<void(const Vector3&)> setVector;
    std::function<Color()> getColor;
    std::function<void(const Color&)> setColor;

    Vec4 input;
    Quaternion qStart, qEnd;
    bool eulerInput = false;  // a rotation given as Euler angles (relative rotations add them)
    Vector3 eStart, eEnd, axis;
    float angle = 0.0f;
    Vector3 amount;  // punch vector or shake strength
    float power = 0.0f;
    int count = 1;  // jumps or vibrato
    float elasticity = 1.0f, randomness = 90.0f;
    bool fadeOut = true;
    std::vector<Vector3> points;  // path waypoints as given, or shake offsets
    Path path;
    PathType pathType = PathType::Linear;
    bool closed = false;
    int resolution = 10;
    LookAxis lookAxis = LookAxis::None;
    float lookAhead = 0.01f;
    Vector3 pathDelta;

    bool hasIntId = false, hasStringId = false;
    int intId = 0;
    std::string stringId;

    std::vector<SeqItem> items;  // sequences: sorted by `at`
    double lastInsertAt = 0.0;

    bool usesTransform() const {
        return channel == Channel::Position || channel == Channel::Scale || channel == Channel::Rotation;
    }
    bool isSequence() const { return shape == Shape::Sequence; }
};

// Builds handles from records; the one friend of Tween's constructor.
struct Access {
    static Tween Make(const Record* r);
    static Sequence MakeSequence(const Record* r);
    static Record* Get(const Tween& t) { return t.record(); }
};

// A fresh record, already on the update list (or on the pending list during the tween phase).
Record* Allocate();
// Alive record for a handle, or null.
Record* Resolve(uint32_t index, uint32_t generation);

void KillRecord(Record* r, bool fireOnKill);
void CompleteRecord(Record* r);
void RestartRecord(Record* r, bool includeDelay);
bool TargetsAlive(const Record* r);
// The full length of a tween inside a sequence (its delay excluded).
double NestedLength(const Record* r);
uint64_t NewPass();

// Walks every root tween (active, then those made during the walk) without disturbing the walk.
template <class F>
void ForEachRoot(F&& f);
const std::vector<uint32_t>& ActiveList();
const std::vector<uint32_t>& PendingList();
Record* At(uint32_t index);

void Tick(float deltaTime, float unscaledDeltaTime);
RandomStream& EffectStream();

template <class F>
void ForEachRoot(F&& f) {
    // Only the tweens that exist now: those made by callbacks during the walk are left alone.
    const std::vector<uint32_t>* lists[] = {&ActiveList(), &PendingList()};
    const size_t sizes[] = {lists[0]->size(), lists[1]->size()};
    for (int l = 0; l < 2; ++l) {
        for (size_t i = 0; i < sizes[l] && i < lists[l]->size(); ++i) {
            Record* r = At((*lists[l])[i]);
            if (r->inUse && !r->killed && r->parent == kNone) f(r);
        }
    }
}

}  // namespace engine::tween::detail
