#pragma once
// Small parts of the home and menu screens (the event button is EventController): the start
// button, the twinkling stars and the spinning decoration of the background, the displayed
// ship's super-wing look, the combat-power league card and the crystal exchange button. None
// keeps state across scenes.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class GameObject;
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine
class ImageChange;
class SoundFollow;

class StarFxHome : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> fxStar;
    float randomTime = 0.0f;
    int randomStar = 0;
    int currentStarActive = -1;

    void Start() override;
    engine::Routine WaitShowStar();
};

class SpinObject : public engine::Component {
public:
    float speed = 2.0f;  // degrees per frame
    void Update() override;
};

class SuperWingController : public engine::Component {
public:
    std::vector<engine::Ref<ImageChange>> imgWings;
    engine::Ref<engine::GameObject> FxFrostLeft, FxFrostRight;
    void Start() override;
};

class PanelCPInfo : public VASKPlugins::SingletonPopup<PanelCPInfo> {
public:
    static constexpr int kLeagues = 5;
    engine::Ref<engine::Text> txtCombatPower;
    std::array<engine::Ref<engine::GameObject>, kLeagues> currentLeague;
    std::array<engine::Ref<engine::Text>, kLeagues> txtNameLeague;
    std::vector<float> combatList{90000, 170000, 300000, 450000};
    engine::Ref<engine::Button> btnClose;

    void Show();
    // The league of a combat power against four lower limits; -1 for a negative power.
    static int League(float combatPower, const std::vector<float>& limits);

    static void RegisterTemplate();
};

class ConvertCrystal : public engine::Component,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerClickHandler {
public:
    engine::Ref<SoundFollow> sound;
    int index = 100;  // crystals per exchange
    engine::Ref<engine::Text> txtCoutCrystal;
    engine::Ref<engine::Transform> mTransform;

    void Awake() override;
    void OnEnable() override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void Press();
    void Exchange();

private:
    void ShowCount();
};
