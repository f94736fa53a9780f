#pragma once
// The end screens of the special missions: ship and skin missions (UIEndSpecialMode) and drone
// missions (UIEndDroneSpecial). They show the outcome, pay the mission's reward once per round
// (a first-clear reward, later replay gold), record the mission as passed and lead out through
// the round's ways home, next and replay.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// What both screens share: their texts and lights and the three ways out.
class SpecialEndScreen : public engine::Component {
public:
    engine::Ref<engine::Text> txtTitle, txtMission, txtTime, txtAward;
    engine::Ref<engine::Button> btnHome, btnNext, btnReplay;
    engine::Ref<engine::GameObject> lightDead, lightStar;
    void OnDisable() override;
    // Home and next put the player's own skins back first; replay keeps the mission's.
    void ClickHome();
    void ClickNext();
    void ClickReplay();

protected:
    void BindButtons();
};

class UIEndSpecialMode : public SpecialEndScreen {
public:
    static inline engine::Ref<UIEndSpecialMode> instance;
    // The reward picture's kind: "Gold", "Crystal", "Normal" or "Epic".
    std::string awardKind;
    int valueReward = 0;

    void Awake() override { instance = this; }
    void Start() override;
};

class UIEndDroneSpecial : public SpecialEndScreen {
public:
    static inline engine::Ref<UIEndDroneSpecial> instace;
    engine::Ref<engine::Text> txtAwardTicket;
    engine::Ref<engine::GameObject> awardTicket;
    std::string awardKind;
    int valueCoinReward = 0;
    int valueTicketReward = 0;

    void Awake() override { instace = this; }
    void Start() override;
};

// Puts each ship's worn skin back to the player's stored choice (a mission may have set another).
void UpdateSkin();
