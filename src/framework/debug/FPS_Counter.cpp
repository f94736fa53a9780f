#include "framework/debug/FPS_Counter.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"

void FPS_Counter::Start() {
    if (!txt) txt = GetComponent<engine::Text>();
    fps_timeleft = fps_updateInterval;
}

void FPS_Counter::Update() {
    float dt = engine::Time::deltaTime();
    // A paused frame (time scale 0) has no rate to measure; it neither counts nor moves the
    // interval, so the last shown rate stays.
    if (dt <= 0.0f) return;
    fps_timeleft -= dt;
    fps_accum += engine::Time::timeScale() / dt;
    fps_frames += 1.0f;
    if (fps_timeleft <= 0.0f) {
        frameRate = std::floor(fps_accum / fps_frames + 1e-4f);
        if (engine::Text* t = txt.get()) t->SetText("FPS - " + std::to_string(static_cast<int>(frameRate)));
        fps_accum = 0.0f;
        fps_frames = 0.0f;
        fps_timeleft = fps_updateInterval;
    }
}
