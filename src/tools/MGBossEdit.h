#pragma once
// The boss tuner: a panel over a live modular boss that sets its hit-point, animation-speed and
// bullet-speed multipliers and how its total hit points are shared among its modules, then
// exports the result in the configuration text the boss controller's ApplyConfig reads.
//
// Shares always add up to one: moving one module's share rebalances the unlocked, unpaired
// others in proportion; paired modules carry equal shares and lock together; a locked module
// keeps its share.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace engine

class MGBaseModule;
class MGBossController;
class MGBossEdit_ModuleInfo;
class MGStickGUItoWorld;

class MGBossEdit_BossInfo : public engine::Component {
public:
    engine::Ref<engine::Text> txtSliderHP, txtSliderAnim, txtSliderBullet;
    engine::Ref<engine::Slider> sliderHP, sliderAnim, sliderBullet;
    engine::Ref<MGBossController> boss;
    std::vector<engine::Ref<MGBossEdit_ModuleInfo>> moduleInfos;
    engine::Ref<engine::InputField> ifExport;
    // The controls above, where they sit outside the panel (the developer panel's rows): they
    // go with the panel.
    engine::Ref<engine::GameObject> controls;
    float minDistH = 0.01f;
    float maxDistH = 1.0f;  // computed at set-up from minDistH and the module count

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnSliderHPChange(float val);
    void OnSliderAnimChange(float val);
    void OnSliderBulletChange(float val);
    // Writes the configuration into ifExport (when there is one) and the log; returns it.
    std::string OnExport();
    std::string GetConfig() const;
    void SetModuleHP(MGBossEdit_ModuleInfo* moduleInfo, float hpPercent);
    void OnModuleLock();
    MGBossEdit_ModuleInfo* GetInfoFromMod(const MGBaseModule* mod) const;
    bool isSetUp() const { return setUp_; }
    // Runs the first-frame set-up now (a panel created by the overlay is usable at once).
    void SetUp();

private:
    float ClampShare(float share) const;
    bool setUp_ = false;
    // What the texts last showed, so that an unchanged boss costs no text rebuild per frame.
    float shownTotal_ = -1.0f, shownHP_ = -1.0f, shownAnim_ = -1.0f, shownBullet_ = -1.0f;
};

class MGBossEdit_ModuleInfo : public engine::Component {
public:
    engine::Ref<MGBossEdit_BossInfo> bossInfo;
    engine::Ref<MGBaseModule> module;
    engine::Ref<MGStickGUItoWorld> sticker;
    engine::Ref<engine::Toggle> toggleLock;
    engine::Ref<engine::Slider> sliderHP;
    engine::Ref<engine::Text> txtInfo;
    std::string mName;
    std::string path;
    float minHP = 0.01f;
    float maxHP = 1.0f;

    void Start() override;
    void Update() override;

    void OnToggleLock(bool val);
    void OnSliderHPChange(float val);
    void SetHP(float percentage);
    const std::string& GetPath();
    bool locked() const;
    // Builds the label's name from its module (also done on its first frame).
    void SetUpLabel();

private:
    float shownMax_ = -1.0f, shownTotal_ = -1.0f;
};
