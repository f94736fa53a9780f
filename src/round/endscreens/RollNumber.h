#pragma once
// A number that counts from one value to another over a short time, or blinks its children. Set
// to show the level's high score or the best endless wave, it shows that value when enabled.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class RollNumber : public engine::Component {
public:
    int begin = 0, end = 0;
    float tmp = 0.0f;
    float speed = 0.0f;  // change per second
    bool hightScore = false, highWave = false;
    engine::Ref<engine::Text> mesh;
    float sec = 0.0f;
    bool roll = false;  // true once the count has stopped
    int fadeCout = 5;
    float timeRoll = 1.0f;
    engine::Ref<engine::Transform> mTransform;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Roll(int start, int finish, float time);
    void SetRoll();
    void UpdateHighScore();
    void UpdateHighWave() {}
    // Hides the children for 0.15 s, shows them for 0.15 s, while blinks are left.
    void Fade();
    void Fade2();

private:
    void ShowChildren(bool on);
    int shown_ = 0;
    bool hasShown_ = false;
};
