#pragma once
// Touches and keys, injected by tests (or a window front end). An injected event takes effect
// at the start of the next frame (phase EarlyUpdate); each finger and each key takes at most one
// event per frame, later ones wait for the following frames, so a press and release injected
// together still show as two frames. Began, Ended and Canceled last one frame: a touch that got
// no event becomes Stationary, an ended one is gone the frame after.
//
// The mouse helpers follow the first touch, as engines do when a phone is driven by mouse code.
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;    // where the touch began
    Vector2 deltaPosition;  // since the previous frame
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None, Escape, Return, Space, Backspace, Tab, Delete, UpArrow, DownArrow, LeftArrow, RightArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

class Input {
public:
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 screenPosition);
    // A press and a release (the release a frame later).
    static void InjectKey(KeyCode key);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);

    static int touchCount();
    // Index out of range gives a default touch (logged).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Button 0 only (the first touch); other buttons are never pressed.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    // The first touch's position, or where the last one was.
    static Vector3 mousePosition();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    // Drops every touch, key and queued event.
    static void Reset();
    // Applies the queued events; run by the world at the start of each frame.
    static void BeginFrame();
};

}  // namespace engine
