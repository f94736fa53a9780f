#pragma once
// Small displays of the round screen: the score, the level or wave label and the crystal badge.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/Singleton.h"

namespace engine {
class Text;
}

// The round's score in endless, event and tournament rounds.
class Score : public Singleton<Score> {
public:
    int point = 0;
    engine::Ref<engine::Text> mesh;
    engine::Ref<engine::Text> txtScore;
    void Start() override;
    void AddPoint(int p) {
        point += p;
        UpdateScore();
    }
    void UpdateScore();
};

// The level number, or the wave number in endless rounds and missions, in the HUD corner.
class LevelChontroller : public engine::Component {
public:
    engine::Ref<engine::Text> mesh;
    float time = 0.0f, fps = 0.0f, lfps = 0.0f;
    bool endless = false;
    // What the label reads: "txt_level_x" or "txt_wave_x" filled with the value.
    std::string shownText;
    void Start() override;
    void UpdateText();
    // The number the label shows ("07" for wave 7 in the wave form).
    std::string ValueText() const;
};

// The badge shown when a boss pays a crystal.
class DropCrystalView : public Singleton<DropCrystalView> {
public:
    int shows = 0;
    void Show();
};
