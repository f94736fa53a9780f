#pragma once
// The loading bar of "LoadStart" (start-up mode) and of the small loading scenes, whose flags
// name the play scene they load next.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"

class LoadingController : public engine::Component {
public:
    std::shared_ptr<engine::SceneLoadOperation> checkLoad;
    // The bar; taken from the object or its children when the scene does not set it, and added
    // to the object when it has none.
    engine::Ref<engine::Image> imageFill;

    bool endless = false;
    bool boss = false;
    bool multi = false;
    bool fourPlayer = false;
    bool fourPlayerTeam = false;
    bool tournament = false;
    bool isEvent = false;
    bool isArena = false;
    bool isClan = false;
    bool isPvPClan = false;
    bool clanTour = false;
    bool survival = false;
    bool loadStart = false;

    float dumpProgress = 0.0f;
    bool loadEnable = false;
    bool homeLoaded = false;

    // The play scene the flags choose (first set flag wins) and whether it is a multiplayer one.
    struct Choice {
        std::string scene;
        bool isPvP = false;
    };
    Choice ChoosePlayScene() const;
    // The start-up target: "Home", or in the tutorial "ChoseLevel" when tutorial_control is 2,
    // else "Level".
    static std::string StartupTarget(bool isTutorial, int tutorialControl);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowBar(float value);
    bool barShown_ = false;
};
