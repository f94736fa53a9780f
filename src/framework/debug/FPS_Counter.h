#pragma once
// Measures the frame rate over short intervals and shows "FPS - <rate>" in a text.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class FPS_Counter : public engine::Component {
public:
    static inline engine::Ref<FPS_Counter> instance;
    float frameRate = 0.0f;
    engine::Ref<engine::Text> txt;
    float fps_updateInterval = 0.2f;
    float fps_accum = 0.0f;
    float fps_frames = 0.0f;
    float fps_timeleft = 0.0f;

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;
};
