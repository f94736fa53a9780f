#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine::tween::detail {

namespace {

constexpr uint32_t kChunk = 256;
// Loop ends and starts compare with the same slack as timed waits, so a whole number of frames
// ends a tween on the frame it names despite rounding in the running sum.
constexpr double kSlack = Time::kWaitSlack;

struct Module {
    std::vector<std::unique_ptr<Record[]>> chunks;
    uint32_t count = 0;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> active;
    std::vector<uint32_t> pending;    // made during the walk; joins `active` after it
    std::vector<uint32_t> graveyard;  // killed; slots freed after the walk
    bool walking = false;
    uint64_t nextPass = 1;
    uint64_t nextEpoch = 1;
    uint64_t resetSerial = 0;
    RandomStream effects{};
};

// Never destroyed: callbacks held by records may capture things that are torn down at exit.
Module& M() {
    static Module* m = new Module;
    return *m;
}

void ResetAll();

void EnsureHooks() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    World::AddFrameHook(FramePhase::Update, [] { Tick(Time::deltaTime(), Time::unscaledDeltaTime()); });
    World::AddResetHook([] { ResetAll(); });
}

uint64_t NewEpoch() { return M().nextEpoch++; }

// Cuts off any callback chain running in this tween or those inside it.
void BumpEpoch(Record* r) {
    r->epoch = NewEpoch();
    for (SeqItem& it : r->items) {
        if (it.child == kNone) continue;
        Record* c = At(it.child);
        if (c->generation == it.childGen) BumpEpoch(c);
    }
}

// Calls a callback held by the record. The function is swapped out while it runs, so that the
// callback may replace it (or kill the tween) without destroying the code being executed.
void FireSlow(Record* r, Callback& slot) {
    const uint32_t gen = r->generation;
    Callback fn;
    fn.swap(slot);
    fn();
    if (r->generation == gen && !slot) slot.swap(fn);
}

// Returns whether there was a callback to call.
inline bool Fire(Record* r, Callback Record::*member) {
    Callback& slot = r->*member;
    if (!slot) return false;
    FireSlow(r, slot);
    return true;
}

// True when a callback cut the tween's run short: it was killed, completed or restarted, or
// its target was destroyed (the tween then dies silently).
bool Cut(Record* r, uint64_t epoch) {
    if (r->epoch != epoch) return true;
    if (TargetsAlive(r)) return false;
    KillRecord(r, false);
    return true;
}

void Release(Record* r) {
    const uint32_t index = r->index, gen = r->generation;
    // Keep the vectors' storage so that reused records allocate nothing.
    std::vector<Vector3> points = std::move(r->points);
    std::vector<SeqItem> items = std::move(r->items);
    Path path = std::move(r->path);
    points.clear();
    items.clear();
    path.Clear();
    *r = Record{};
    r->points = std::move(points);
    r->items = std::move(items);
    r->path = std::move(path);
    r->index = index;
    r->generation = gen;
    M().freeSlots.push_back(index);
}

void ResetAll() {
    Module& m = M();
    for (uint32_t i = 0; i < m.count; ++i) {
        Record* r = At(i);
        if (!r->inUse) continue;
        ++r->generation;
        Release(r);
    }
    m.active.clear();
    m.pending.clear();
    m.graveyard.clear();
    ++m.resetSerial;
    m.effects.InitState(RandomStream::DefaultSeed);
}

// ------------------------------------------------------------------ values

// `tr` is the record's transform, already resolved (null for value tweens).
Vec4 Read(const Record* r, Transform* tr) {
    Vec4 v;
    Vector3 p;
    switch (r->channel) {
        case Channel::Position: p = r->local ? tr->localPosition() : tr->position(); break;
        case Channel::Scale: p = tr->localScale(); break;
        case Channel::Float: v.x = r->getFloat ? r->getFloat() : 0.0f; return v;
        case Channel::Vector: p = r->getVector ? r->getVector() : Vector3{}; break;
        case Channel::Color: {
            const Color c = r->getColor ? r->getColor() : Color{};
            return {c.r, c.g, c.b, c.a};
        }
        default: return v;
    }
    return {p.x, p.y, p.z, 0.0f};
}

void Write(const Record* r, Transform* tr, Vec4 v) {
    const uint8_t full = r->channel == Channel::Color ? 0xF : (r->channel == Channel::Float ? 0x1 : 0x7);
    if ((r->mask & full) != full) {
        const Vec4 cur = Read(r, tr);
        if (!(r->mask & 1)) v.x = cur.x;
        if (!(r->mask & 2)) v.y = cur.y;
        if (!(r->mask & 4)) v.z = cur.z;
        if (!(r->mask & 8)) v.w = cur.w;
    }
    const Vector3 p{v.x, v.y, v.z};
    switch (r->channel) {
        case Channel::Position:
            if (r->local) tr->SetLocalPosition(p);
            else tr->SetPosition(p);
            break;
        case Channel::Scale: tr->SetLocalScale(p); break;
        case Channel::Float:
            if (r->setFloat) r->setFloat(v.x);
            break;
        case Channel::Vector:
            if (r->setVector) r->setVector(p);
            break;
        case Channel::Color:
            if (r->setColor) r->setColor(Color{v.x, v.y, v.z, v.w});
            break;
        default: break;
    }
}

void WriteRotation(const Record* r, Transform* tr, const Quaternion& q) {
    if (r->local) tr->SetLocalRotation(q);
    else tr->SetRotation(q);
}

Vec4 Add(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Vec4 Sub(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
Vec4 Mul(Vec4 a, float k) { return {a.x * k, a.y * k, a.z * k, a.w * k}; }
Vector3 XYZ(Vec4 v) { return {v.x, v.y, v.z}; }
Vec4 FromXYZ(Vector3 p) { return {p.x, p.y, p.z, 0.0f}; }

float MaskedDistance(const Record* r, Vec4 a, Vec4 b) {
    const Vec4 d = Sub(b, a);
    float s = 0.0f;
    if (r->mask & 1) s += d.x * d.x;
    if (r->mask & 2) s += d.y * d.y;
    if (r->mask & 4) s += d.z * d.z;
    if (r->mask & 8) s += d.w * d.w;
    return std::sqrt(s);
}

void ToAngleAxis(Quaternion q, float& angleDeg, Vector3& axis) {
    q = q.normalized();
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};  // the shorter way round
    const float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
    if (s < 1e-6f) {
        angleDeg = 0.0f;
        axis = Vector3::forward();
        return;
    }
    angleDeg = 2.0f * std::acos(std::clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    axis = {q.x / s, q.y / s, q.z / s};
}

void BuildShake(Record* r) {
    RandomStream& rng = M().effects;
    const int n = std::max(2, static_cast<int>(std::lround(static_cast<double>(r->count) * r->duration)));
    r->points.assign(static_cast<size_t>(n) + 1, Vector3::zero());
    const float spread = std::clamp(r->randomness, 0.0f, 180.0f);
    float angle = rng.Range(0.0f, 360.0f);
    for (int k = 1; k < n; ++k) {
        const float fade = r->fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(n) : 1.0f;
        if (r->channel == Channel::Rotation) {
            // Swings alternate sides, each a random share of the strength.
            const float share = rng.Range(1.0f - spread / 180.0f, 1.0f);
            const float sign = (k & 1) ? 1.0f : -1.0f;
            r->points[static_cast<size_t>(k)] = r->amount * (sign * fade * share);
        } else {
            // Each kick heads roughly opposite the last one, turned by up to `randomness` degrees.
            const float turn = rng.Range(-spread, spread);
            const float depth = rng.Range(-1.0f, 1.0f);
            angle += 180.0f + turn;
            const float rad = angle * Mathf::Deg2Rad;
            r->points[static_cast<size_t>(k)] = Vector3{std::cos(rad) * r->amount.x, std::sin(rad) * r->amount.y,
                                                        depth * r->amount.z} * fade;
        }
    }
}

// Reads start values and settles what depends on them.
void Initialize(Record* r) {
    r->initialized = true;
    Transform* tr = r->transform.get();
    float distance = -1.0f;
    switch (r->shape) {
        case Shape::Lerp:
            r->start = Read(r, tr);
            r->end = r->relative ? Add(r->start, r->input) : r->input;
            distance = MaskedDistance(r, r->start, r->end);
            break;
        case Shape::Jump:
            r->start = Read(r, tr);
            r->end = r->relative ? Add(r->start, r->input) : r->input;
            distance = (XYZ(r->end) - XYZ(r->start)).magnitude();
            break;
        case Shape::Path: {
            r->start = Read(r, tr);
            const Vector3 origin = XYZ(r->start);
            // The path starts where the object is and then runs through the waypoints.
            std::vector<Vector3>& pts = r->points;
            if (r->relative)
                for (Vector3& p : pts) p += origin;
            pts.insert(pts.begin(), origin);
            // Four table samples per step of resolution keep the speed within a few percent on
            // curves whose points are spaced unevenly; ten samples alone let it wander by ~10 %.
            r->path.Build(pts, r->pathType, r->closed, r->resolution * 4);
            r->pathDelta = r->path.closed() ? Vector3::zero() : r->path.last() - r->path.first();
            distance = r->path.length();
            break;
        }
        case Shape::Punch:
        case Shape::Shake:
            if (r->channel == Channel::Rotation) r->qStart = r->local ? tr->localRotation() : tr->rotation();
            else r->start = Read(r, tr);
            break;
        case Shape::RotateAxis:
            if (!(r->relative && r->eulerInput)) {
                r->qStart = r->local ? tr->localRotation() : tr->rotation();
                if (r->relative) r->qEnd = r->qStart * r->qEnd;
                ToAngleAxis(Quaternion::Inverse(r->qStart) * r->qEnd, r->angle, r->axis);
                distance = r->angle;
                break;
            }
            // Relative Euler angles turn through their full size, past 360 if need be.
            r->shape = Shape::RotateEuler;
            [[fallthrough]];
        case Shape::RotateEuler:
            r->eStart = r->local ? tr->localEulerAngles() : tr->eulerAngles();
            r->eEnd = r->relative ? r->eStart + XYZ(r->input) : XYZ(r->input);
            distance = (r->eEnd - r->eStart).magnitude();
            break;
        default: break;
    }
    if (r->speedBased) {
        const double speed = r->duration;
        if (distance < 0.0f) {
            Log::Warning("tween: this kind of tween cannot be speed-based; its duration is used as seconds");
        } else if (speed > 0.0) {
            r->duration = distance / speed;
        } else {
            Log::Warning("tween: speed-based tween with a speed of 0 or less completes at once");
            r->duration = 0.0;
        }
    }
    if (r->loops < 0 && r->duration <= 0.0) {
        Log::Warning("tween: a zero-length tween cannot loop for ever; it plays once");
        r->loops = 1;
    }
    if (r->shape == Shape::Shake) BuildShake(r);
}

float EaseAt(const Record* r, float t) {
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (r->customEase) return r->customEase(t);
    return r->easeParams ? Evaluate(r->ease, t, r->easeA, r->easeB) : Evaluate(r->ease, t);
}

Vector3 ShakeOffset(const Record* r, float p) {
    const size_t n = r->points.size() - 1;
    const float s = p * static_cast<float>(n);
    const size_t i = std::min(static_cast<size_t>(s), n - 1);
    return Vector3::LerpUnclamped(r->points[i], r->points[i + 1], s - static_cast<float>(i));
}

Vector3 PunchOffset(const Record* r, float p) {
    float s = std::sin(p * static_cast<float>(r->count) * Mathf::PI);
    if (s < 0.0f) s *= r->elasticity;
    return r->amount * ((1.0f - p) * s);
}

void Face(const Record* r, Transform* tr, Vector3 pos, float distance, bool backward) {
    const Path& path = r->path;
    const float length = path.length();
    if (length <= 0.0f) return;
    const float ahead = std::max(r->lookAhead, 1e-4f) * length * (backward ? -1.0f : 1.0f);
    float d = distance + ahead;
    Vector3 dir;
    if (path.closed()) {
        d = std::fmod(d, length);
        if (d < 0.0f) d += length;
        dir = path.PointAtDistance(d) - pos;
    } else if (d > length || d < 0.0f) {
        // Past the end: keep facing the way the last stretch goes.
        const float back = std::clamp(distance - ahead, 0.0f, length);
        dir = pos - path.PointAtDistance(back);
    } else {
        dir = path.PointAtDistance(d) - pos;
    }
    if (dir.x == 0.0f && dir.y == 0.0f) return;
    const Quaternion q = r->lookAxis == LookAxis::Up
                             ? Quaternion::LookRotation2D({dir.x, dir.y})
                             : Quaternion::Euler(0.0f, 0.0f, std::atan2(dir.y, dir.x) * Mathf::Rad2Deg);
    WriteRotation(r, tr, q);
}

// Writes the value of loop `k` at `local` seconds into it. False when the target is gone (the
// tween has then died silently).
bool Render(Record* r, int k, double local) {
    if (r->shape == Shape::None) return true;
    Transform* tr = r->usesTransform() ? r->transform.get() : nullptr;
    if ((r->usesTransform() && !tr) || (r->hasLife && !r->life)) {
        KillRecord(r, false);
        return false;
    }
    const double d = r->duration;
    const bool backward = r->loopType == LoopType::Yoyo && (k & 1);
    local = std::clamp(local, 0.0, d);
    const double tl = backward ? d - local : local;
    const float raw = d > 0.0 ? static_cast<float>(tl / d) : (backward ? 0.0f : 1.0f);
    const float p = EaseAt(r, raw);
    const bool atEnd = raw >= 1.0f;
    const float inc = r->loopType == LoopType::Incremental ? static_cast<float>(k) : 0.0f;

    switch (r->shape) {
        case Shape::Lerp: {
            const Vec4 delta = Sub(r->end, r->start);
            Vec4 v;
            if (atEnd && inc == 0.0f) v = r->end;
            else v = Add(r->start, Mul(delta, inc + p));
            Write(r, tr, v);
            break;
        }
        case Shape::Jump: {
            const Vector3 a = XYZ(r->start), b = XYZ(r->end), delta = b - a;
            Vector3 v;
            if (atEnd) {
                v = b + delta * inc;
            } else {
                v = a + delta * (inc + p);
                const float jumps = p * static_cast<float>(r->count);
                const float u = jumps - std::floor(jumps);
                v.y += r->power * 4.0f * u * (1.0f - u);
            }
            Write(r, tr, FromXYZ(v));
            break;
        }
        case Shape::Path: {
            const float distance = p * r->path.length();
            Vector3 v = atEnd ? r->path.last() : r->path.PointAtDistance(distance);
            v += r->pathDelta * inc;
            Write(r, tr, FromXYZ(v));
            if (r->lookAxis != LookAxis::None) Face(r, tr, v - r->pathDelta * inc, distance, backward);
            break;
        }
        case Shape::Punch:
        case Shape::Shake: {
            const Vector3 o = (raw <= 0.0f || atEnd) ? Vector3::zero()
                                                     : (r->shape == Shape::Punch ? PunchOffset(r, p) : ShakeOffset(r, p));
            if (r->channel == Channel::Rotation) WriteRotation(r, tr, r->qStart * Quaternion::Euler(o));
            else Write(r, tr, FromXYZ(XYZ(r->start) + o));
            break;
        }
        case Shape::RotateAxis:
            if (atEnd && inc == 0.0f) WriteRotation(r, tr, r->qEnd);
            else WriteRotation(r, tr, r->qStart * Quaternion::AngleAxis(r->angle * (inc + p), r->axis));
            break;
        case Shape::RotateEuler:
            if (atEnd && inc == 0.0f) WriteRotation(r, tr, Quaternion::Euler(r->eEnd));
            else WriteRotation(r, tr, Quaternion::Euler(r->eStart + (r->eEnd - r->eStart) * (inc + p)));
            break;
        default: break;
    }
    return true;
}

// ------------------------------------------------------------------ sequences

void RenderSequenceAt(Record* s, double time);

// Puts a child at `lt` seconds into its own timeline, without callbacks.
void RenderChildAt(Record* c, double lt) {
    const double d = c->duration;
    const int loops = std::max(c->loops, 1);
    lt = std::clamp(lt, 0.0, d * loops);
    int k = d > 0.0 ? std::min(static_cast<int>((lt + kSlack) / d), loops - 1) : loops - 1;
    k = std::max(k, 0);
    const double local = lt - k * d;
    if (c->isSequence()) {
        const bool backward = c->loopType == LoopType::Yoyo && (k & 1);
        RenderSequenceAt(c, backward ? d - local : local);
    } else {
        Render(c, k, local);
    }
}

// The state the sequence shows at `time` of one forward pass. Children not yet reached are put
// at their start first (latest first), then the others in timeline order, so that a later
// child's start never overwrites an earlier child's progress on the same property.
void RenderSequenceAt(Record* s, double time) {
    auto childAt = [s](size_t i, double& start) -> Record* {
        const SeqItem& it = s->items[i];
        if (it.child == kNone) return nullptr;
        Record* c = At(it.child);
        if (c->generation != it.childGen || !c->initialized) return nullptr;
        start = it.at;
        return c;
    };
    double start = 0.0;
    for (size_t i = s->items.size(); i-- > 0;)
        if (Record* c = childAt(i, start); c && start > time + kSlack) RenderChildAt(c, 0.0);
    for (size_t i = 0; i < s->items.size(); ++i)
        if (Record* c = childAt(i, start); c && start <= time + kSlack) RenderChildAt(c, time - start);
}

void ResetForPass(Record* r) {
    r->complete = false;
    r->started = false;
    r->elapsed = 0.0;
    r->completedLoops = 0;
    r->pass = NewPass();
    for (SeqItem& it : r->items) {
        if (it.child == kNone) continue;
        Record* c = At(it.child);
        if (c->generation == it.childGen) ResetForPass(c);
    }
}

bool GotoForward(Record* r, double time, bool forceFinish);

// A child enters (reading its start values the first time) and moves to `lt` of its timeline.
void EnterAndGoto(Record* c, double lt) {
    if (!c->initialized) {
        if (!TargetsAlive(c)) {
            KillRecord(c, false);
            return;
        }
        Initialize(c);
    }
    const uint64_t ep = c->epoch;
    if (!c->started) {
        c->started = true;
        if (Fire(c, &Record::onStart) && Cut(c, ep)) return;
    }
    GotoForward(c, lt, false);
}

// A forward pass of the sequence up to `b` seconds, with callbacks. False once the sequence was
// killed, completed or restarted by one of them.
bool SequenceForward(Record* s, double b) {
    const uint64_t ep = s->epoch;
    for (size_t i = 0; i < s->items.size(); ++i) {
        SeqItem& it = s->items[i];
        if (it.child == kNone) {
            if (it.at <= b + kSlack && it.firedPass != s->pass && it.fn) {
                it.firedPass = s->pass;
                // Items never move once the sequence plays, so the swap is safe.
                Callback fn;
                fn.swap(it.fn);
                fn();
                if (Cut(s, ep)) return false;
                if (!it.fn) it.fn.swap(fn);
            }
            continue;
        }
        Record* c = At(it.child);
        if (c->generation != it.childGen || c->complete) continue;
        const double start = it.at;
        if (b + kSlack < start) continue;
        EnterAndGoto(c, std::min(std::max(b - start, 0.0), NestedLength(c)));
        if (Cut(s, ep)) return false;
    }
    return true;
}

bool EvaluateAt(Record* r, int k, double local) {
    if (!r->isSequence()) return Render(r, k, local);
    const bool backward = r->loopType == LoopType::Yoyo && (k & 1);
    if (backward) {
        RenderSequenceAt(r, r->duration - local);
        return true;
    }
    return SequenceForward(r, local);
}

// After loop k - 1 ended and before loop k plays.
void BeginLoop(Record* r) {
    if (!r->isSequence()) return;
    const bool backward = r->loopType == LoopType::Yoyo && (r->completedLoops & 1);
    if (backward) return;
    if (r->loopType != LoopType::Yoyo) RenderSequenceAt(r, 0.0);
    const int loopsDone = r->completedLoops;
    const double elapsed = r->elapsed;
    const bool started = r->started;
    ResetForPass(r);
    r->completedLoops = loopsDone;
    r->elapsed = elapsed;
    r->started = started;
}

// Moves a started tween forward to `time` seconds of its timeline (loops included), firing the
// callbacks on the way in time order. False once the tween was cut off by a callback or died.
bool GotoForward(Record* r, double time, bool forceFinish) {
    const uint64_t ep = r->epoch;
    auto cut = [&] { return Cut(r, ep); };
    const double d = r->duration;
    const bool infinite = r->loops < 0;
    const int loops = infinite ? 0 : r->loops;
    bool finishing;
    if (forceFinish) {
        finishing = true;
        time = infinite ? (r->completedLoops + 1) * d : d * loops;
    } else {
        finishing = !infinite && time >= d * loops - kSlack;
        if (finishing) time = d * loops;
    }
    // Loops ending at or before `time` end one by one, each with its own callback.
    for (;;) {
        const bool another = infinite ? !forceFinish : r->completedLoops < loops - 1;
        if (!another) break;
        if (d > 0.0 ? time < (r->completedLoops + 1) * d - kSlack : !finishing) break;
        EvaluateAt(r, r->completedLoops, d);
        if (r->epoch != ep) return false;
        ++r->completedLoops;
        if (Fire(r, &Record::onStepComplete) && cut()) return false;
        BeginLoop(r);
    }
    r->elapsed = time;
    const double local = finishing ? d : std::clamp(time - r->completedLoops * d, 0.0, d);
    // Rendering kills a tween whose target is gone, which moves its epoch on too.
    EvaluateAt(r, r->completedLoops, local);
    if (r->epoch != ep) return false;
    if (Fire(r, &Record::onUpdate) && cut()) return false;
    if (finishing) {
        r->complete = true;
        r->completedLoops = infinite ? r->completedLoops + 1 : loops;
        if (Fire(r, &Record::onStepComplete) && cut()) return false;
        if (Fire(r, &Record::onComplete) && cut()) return false;
    }
    return true;
}

void UpdateRoot(Record* r, float dt, float unscaledDt) {
    if (!TargetsAlive(r)) {
        KillRecord(r, false);
        return;
    }
    if (r->paused || r->complete) return;
    double step = static_cast<double>(r->ignoreTimeScale ? unscaledDt : dt) * r->timeScale;
    if (r->delayLeft > 0.0) {
        r->delayLeft -= step;
        if (r->delayLeft > kSlack) return;
        step = std::max(0.0, -r->delayLeft);
        r->delayLeft = 0.0;
    }
    if (!r->initialized) Initialize(r);
    const uint64_t ep = r->epoch;
    if (!r->started) {
        r->started = true;
        if (Fire(r, &Record::onStart) && Cut(r, ep)) return;
    }
    if (GotoForward(r, r->elapsed + step, false) && r->complete && r->autoKill) KillRecord(r, true);
}

void Compact() {
    Module& m = M();
    auto gone = [](uint32_t i) {
        const Record* r = At(i);
        return !r->inUse || r->killed || r->parent != kNone;
    };
    m.active.erase(std::remove_if(m.active.begin(), m.active.end(), gone), m.active.end());
    for (uint32_t i : m.pending)
        if (!gone(i)) m.active.push_back(i);
    m.pending.clear();
    for (uint32_t i : m.graveyard) Release(At(i));
    m.graveyard.clear();
}

}  // namespace

// ------------------------------------------------------------------ public to the library

Record* At(uint32_t index) { return &M().chunks[index / kChunk][index % kChunk]; }

const std::vector<uint32_t>& ActiveList() { return M().active; }
const std::vector<uint32_t>& PendingList() { return M().pending; }
RandomStream& EffectStream() { return M().effects; }
uint64_t NewPass() { return M().nextPass++; }

Record* Allocate() {
    EnsureHooks();
    Module& m = M();
    uint32_t index;
    if (!m.freeSlots.empty()) {
        index = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        if (m.count == m.chunks.size() * kChunk) m.chunks.push_back(std::make_unique<Record[]>(kChunk));
        index = m.count++;
        At(index)->index = index;
    }
    Record* r = At(index);
    r->inUse = true;
    r->epoch = NewEpoch();
    r->pass = NewPass();
    (m.walking ? m.pending : m.active).push_back(index);
    return r;
}

Record* Resolve(uint32_t index, uint32_t generation) {
    if (index >= M().count) return nullptr;
    Record* r = At(index);
    return r->inUse && !r->killed && r->generation == generation ? r : nullptr;
}

bool TargetsAlive(const Record* r) {
    if (r->usesTransform() && !r->transform) return false;
    if (r->hasLife && !r->life) return false;
    return true;
}

double NestedLength(const Record* r) { return r->duration * std::max(r->loops, 1); }

void KillRecord(Record* r, bool fireOnKill) {
    if (!r->inUse || r->killed) return;
    r->killed = true;
    ++r->generation;
    r->epoch = NewEpoch();
    M().graveyard.push_back(r->index);
    for (SeqItem& it : r->items) {
        if (it.child == kNone) continue;
        Record* c = At(it.child);
        if (c->generation == it.childGen) KillRecord(c, false);
    }
    if (fireOnKill) Fire(r, &Record::onKill);
}

void CompleteRecord(Record* r) {
    if (r->complete) return;
    if (!TargetsAlive(r)) {
        KillRecord(r, false);
        return;
    }
    BumpEpoch(r);
    const uint64_t ep = r->epoch;
    r->delayLeft = 0.0;
    if (!r->initialized) Initialize(r);
    if (!r->started) {
        r->started = true;
        if (Fire(r, &Record::onStart) && Cut(r, ep)) return;
    }
    if (GotoForward(r, 0.0, true) && r->complete && r->autoKill) KillRecord(r, true);
}

void RestartRecord(Record* r, bool includeDelay) {
    if (!TargetsAlive(r)) {
        KillRecord(r, false);
        return;
    }
    BumpEpoch(r);
    if (r->initialized) {
        if (r->isSequence()) RenderSequenceAt(r, 0.0);
        else if (!Render(r, 0, 0.0)) return;
    }
    ResetForPass(r);
    r->delayLeft = includeDelay ? r->delay : 0.0;
    r->paused = false;
}

void Tick(float deltaTime, float unscaledDeltaTime) {
    Module& m = M();
    if (m.walking) return;  // a callback stepping the world does not update tweens twice
    m.walking = true;
    const uint64_t serial = m.resetSerial;
    const size_t n = m.active.size();
    for (size_t i = 0; i < n; ++i) {
        Record* r = At(m.active[i]);
        if (!r->inUse || r->killed || r->parent != kNone) continue;
        UpdateRoot(r, deltaTime, unscaledDeltaTime);
        if (m.resetSerial != serial) break;  // the world was reset from a callback
    }
    m.walking = false;
    Compact();
}

// ------------------------------------------------------------------ handles

Tween Access::Make(const Record* r) { return r ? Tween(r->index, r->generation) : Tween(); }
Sequence Access::MakeSequence(const Record* r) { return r ? Sequence(r->index, r->generation) : Sequence(); }

}  // namespace engine::tween::detail
