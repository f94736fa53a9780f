#pragma once
// The weapon-power indicator of the round's HUD: one pip per level and a label showing the
// level (counted from 1), "M" at the ship's cap and "S" in super mode.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"

class PlayerController;

class PowerController : public SingletonGame<PowerController> {
public:
    engine::Ref<engine::Text> mesh;
    engine::Ref<PlayerController> playerCtrl;
    int levelPower = 0;
    std::vector<engine::Ref<engine::GameObject>> powerIndex;  // 15 pips, index = level
    engine::Ref<engine::GameObject> superObj;

    void Awake() override;
    void Start() override;

    // The live indicator of the scene, or nullptr (never creates one).
    static PowerController* Find();
    void UpdateText();
    // Sets the pips and returns the label.
    std::string GetPower();
    void UpdateLevelText(const std::string& value);
    void CancelUpdateText() { CancelInvoke("UpdateText"); }
};
