/*
 * Turns queued touch and key events into per-frame state. The Inject methods only append to
 * pending; BeginFrame, hooked into EarlyUpdate, ages the previous frame's state and then applies
 * what the queue allows. The query methods read the result, so their answers hold steady between
 * two BeginFrame calls unless Reset intervenes. All of it lives in one InputState reached through
 * S(), whose first use installs the hooks.
 */
#include "engine/input/Input.h"

#include <array>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace {

enum class EventKind { Touch, KeyDown, KeyUp };

// For key events only kind and id are read; phase and position are fillers.
struct Pending {
    EventKind kind;
    int id;  // finger id or key
    TouchPhase phase;
    Vector2 position;
};

struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
};

constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);

struct InputState {
    std::vector<Touch> touches;
    std::vector<Pending> pending;
    std::vector<int> touchedThisFrame;  // finger ids and (key + offset) already given an event
    std::array<KeyState, kKeyCount> keys{};
    Vector2 mouse;
    InputState() {
        touches.reserve(16);
        pending.reserve(64);
        touchedThisFrame.reserve(32);
    }
};

// Keeps keys and fingers apart in one id list: key 3 becomes 1048579, which clashes with no finger
// id below 1 << 20.
constexpr int kKeyIdOffset = 1 << 20;

InputState& S() {
    static InputState s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] { Input::Reset(); });
        // Registered on first use, so that a module reading touches in the same phase (the
        // window's touch router) is always hooked in after the touches are applied.
        World::AddFrameHook(FramePhase::EarlyUpdate, &Input::BeginFrame);
    }
    return s;
}

// Leaves out None and Count, so an accepted key is also a valid index into keys.
bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }

// The pointer goes into the touches vector, so adding or removing touches can invalidate it.
Touch* FindTouch(InputState& s, int fingerId) {
    for (Touch& t : s.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Contains(const std::vector<int>& ids, int id) {
    for (int i : ids)
        if (i == id) return true;
    return false;
}

// Creates, restarts or updates one finger's touch. A Began for a finger already down resets its
// record in place, so it keeps its position in the list and, if first, stays the one the mouse
// helpers follow.
void ApplyTouch(InputState& s, const Pending& e) {
    Touch* t = FindTouch(s, e.id);
    if (!t || e.phase == TouchPhase::Began) {
        if (!t && (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)) {
            Log::Warning("Input: touch " + std::to_string(e.id) + " ended before it began; ignored");
            return;
        }
        if (!t && e.phase != TouchPhase::Began)
            Log::Warning("Input: touch " + std::to_string(e.id) + " moved before it began; taken as a new touch");
        if (!t) {
            s.touches.push_back(Touch{});
            t = &s.touches.back();
        }
        *t = Touch{};
        t->fingerId = e.id;
        t->position = t->rawPosition = e.position;
        t->phase = TouchPhase::Began;
        t->deltaTime = Time::unscaledDeltaTime();
        return;
    }
    // Must precede the position update: moving x from 100 to 130 gives 30, while the reverse order
    // would always give zero.
    t->deltaPosition = e.position - t->position;
    t->position = e.position;
    t->phase = e.phase;
    t->deltaTime = Time::unscaledDeltaTime();
}

}  // namespace

void Input::BeginFrame() {
    InputState& s = S();
    // Last frame's ends are gone; the rest hold still until told otherwise.
    size_t kept = 0;
    // Compacts in place: kept never passes the read position, so no unread touch is overwritten
    // and the order of the survivors is preserved.
    for (const Touch& t : s.touches) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        s.touches[kept] = t;
        s.touches[kept].phase = TouchPhase::Stationary;
        s.touches[kept].deltaPosition = Vector2::zero();
        ++kept;
    }
    s.touches.resize(kept);
    for (KeyState& k : s.keys) k.down = k.up = false;

    s.touchedThisFrame.clear();
    size_t waiting = 0;
    for (size_t i = 0; i < s.pending.size(); ++i) {
        // A copy, because deferred events are written back to the front of this same vector.
        const Pending e = s.pending[i];
        int slot = e.kind == EventKind::Touch ? e.id : kKeyIdOffset + e.id;
        // A finger or key already served this frame has its event moved to the kept front of the
        // queue. With down and up of one key queued, down applies now and up waits at index 0 for
        // the next frame; order per id is preserved.
        if (Contains(s.touchedThisFrame, slot)) {
            s.pending[waiting++] = e;
            continue;
        }
        s.touchedThisFrame.push_back(slot);
        if (e.kind == EventKind::Touch) {
            ApplyTouch(s, e);
        } else {
            KeyState& k = s.keys[static_cast<size_t>(e.id)];
            // A down for a held key, or an up for a released one, changes nothing but still uses
            // that key's turn for the frame.
            if (e.kind == EventKind::KeyDown && !k.held) k.held = k.down = true;
            if (e.kind == EventKind::KeyUp && k.held) {
                k.held = false;
                k.up = true;
            }
        }
    }
    s.pending.resize(waiting);
    // Skipped without touches, so the last position remains. A touch ending this frame is still
    // listed and still updates it.
    if (!s.touches.empty()) s.mouse = s.touches.front().position;
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 screenPosition) {
    S().pending.push_back({EventKind::Touch, fingerId, phase, screenPosition});
}

void Input::InjectKeyDown(KeyCode key) {
    if (!ValidKey(key)) return;
    S().pending.push_back({EventKind::KeyDown, static_cast<int>(key), TouchPhase::Began, {}});
}

void Input::InjectKeyUp(KeyCode key) {
    if (!ValidKey(key)) return;
    S().pending.push_back({EventKind::KeyUp, static_cast<int>(key), TouchPhase::Ended, {}});
}

// The queue order matters: an up applied first would be ignored and leave the key held.
void Input::InjectKey(KeyCode key) {
    InjectKeyDown(key);
    InjectKeyUp(key);
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
const std::vector<Touch>& Input::touches() { return S().touches; }

Touch Input::GetTouch(int index) {
    const InputState& s = S();
    if (index < 0 || index >= static_cast<int>(s.touches.size())) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " out of bounds");
        return Touch{};
    }
    return s.touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) {
    const InputState& s = S();
    return button == 0 && !s.touches.empty() && s.touches.front().phase == TouchPhase::Began;
}

// A canceled touch counts as a release too, so mouse-driven code does not miss the end of a press.
bool Input::GetMouseButtonUp(int button) {
    const InputState& s = S();
    if (button != 0 || s.touches.empty()) return false;
    TouchPhase p = s.touches.front().phase;
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// True from the Began frame on, but already false in the frame that reports the release.
bool Input::GetMouseButton(int button) {
    const InputState& s = S();
    return button == 0 && !s.touches.empty() && !GetMouseButtonUp(0);
}

Vector3 Input::mousePosition() { return S().mouse; }

bool Input::GetKey(KeyCode key) { return ValidKey(key) && S().keys[static_cast<size_t>(key)].held; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && S().keys[static_cast<size_t>(key)].down; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && S().keys[static_cast<size_t>(key)].up; }

bool Input::anyKeyDown() {
    for (const KeyState& k : S().keys)
        if (k.down) return true;
    return false;
}

// Clears the fields rather than replacing the state, which keeps the vectors' reserved capacity.
void Input::Reset() {
    InputState& s = S();
    s.touches.clear();
    s.pending.clear();
    s.touchedThisFrame.clear();
    s.keys = {};
    s.mouse = Vector2::zero();
}

}  // namespace engine
