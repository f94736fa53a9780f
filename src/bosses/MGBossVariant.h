#pragma once
// Set-up helpers around a modular boss: a difficulty variant that creates the boss with its hit
// points, multipliers, disabled shots and shot changes (MGBossVariant), a set of modules whose
// shot animations play one after another (MGBossShotSet), hit boxes of a group shown and hidden
// together (MGModuleGroup), a module refilled and revived when enabled (MGSetHealthOnEnable), a
// boss text (MGBossDialog), the removal of a boss that flew away (MGBossFlyAway), and the start
// of the boss scene for a chosen level (MGSetBoss).
#include <functional>
#include <string>
#include <vector>

#include "bosses/MGArrays.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class Text;
struct Template;
namespace bullets {
class BaseShot;
}
}  // namespace engine

class MGBaseModule;
class MGBossController;

struct MGBossVariant_ShotSetting {
    std::string path;
    int bulletNum = 0;
    float bulletSpeed = -1.0f;
    float acceSpeed = -1.0f;
    std::vector<float> randomAccelTurn;
    float homingAngleSpeed = -1.0f;
    float shuffleShot_fixedGap = -1.0f;
};

class MGBossVariant : public engine::Component {
public:
    std::string prefab;  // template path of the boss
    float maxHP = 0.0f;
    float healthMult = 1.0f;
    float bulletSpeedMult = 1.0f;
    float animSpeedMult = 1.0f;
    bool flyAwayEnabled = true;
    std::vector<MGListInt> disabledShots;
    std::vector<MGBossVariant_ShotSetting> shotSettings;
    float tempPerHitMult = 1.0f;
    // The boss this variant made.
    engine::Ref<MGBossController> boss;

    void Awake() override;
    void ApplyDifficult();
};

class MGShotGroupSetting : public engine::Component {
public:
    std::vector<engine::Ref<engine::bullets::BaseShot>> shots;
    void Apply(const MGBossVariant_ShotSetting& setting);
};

class MGBossShotSet : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    std::vector<std::string> animNames;
    std::vector<engine::Ref<MGBaseModule>> modules;
    int shotIndex = 0;
    std::function<void()> onComplete;

    void Awake() override;
    void Play(std::function<void()> callback);
    int GetFirstAlive();
    void OnComplete();
};

class MGModuleGroup : public engine::Component {
public:
    std::vector<engine::Ref<MGBaseModule>> modules;
    void Awake() override;
    void HideAllHitBoxes();
    void ShowAllHitBoxes();
};

class MGSetHealthOnEnable : public engine::Component {
public:
    float targetHealthPerc = 1.0f;
    engine::Ref<MGBaseModule> module;
    bool removeBurning = false;
    void OnEnable() override;
};

class MGBossDialog : public engine::Component {
public:
    std::string strContent;
    engine::Ref<engine::Text> txtContent;
    engine::Ref<engine::GameObject> objUI;
    void Awake() override;
    void Show();
};

// Bound to the end of a fly-away animation. The animation's end event normally calls OnFinish;
// FinishAfter makes sure it comes even when the clip carries no such event, so a round never
// waits for a boss that has left.
class MGBossFlyAway : public engine::Component {
public:
    engine::Ref<engine::GameObject> body, boss;
    void Awake() override;
    void OnFinish();
    // Finishes `seconds` after the fly-away began at the latest, clearing `wave` too (what the
    // boss's death would have cleared).
    void FinishAfter(float seconds, engine::GameObject* wave = nullptr);

private:
    bool finished_ = false;
    engine::Ref<engine::GameObject> wave_;
};

class MGSetBoss : public engine::Component {
public:
    static inline engine::Ref<MGSetBoss> instance;
    static void ResetStatics() { instance.Reset(); }
    int levelScene = 21;
    int difficultLevelBoss = 1;
    void Awake() override;
    void Load();
};
