#pragma once
// The first round's hints: a greeting with a pointing hand that waits for the first touch, then,
// each time a pickup the tutorial points at has fallen into the lower half of the screen, a short
// hint beside it while time stands nearly still, until the player takes it (or ten seconds of
// real time pass, which the ship watches).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Math.h"
#include "engine/ui/TextAnchor.h"
#include "framework/Singleton.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class BonusController;
class Player;

class TutorialManager : public Singleton<TutorialManager> {
public:
    enum class TutConfig { Egnored = 0, NoSlowMotion = 1, SlowMotion = 2 };

    // The pointed pickup's hint sits this far below it; a pickup at or below kShowBelowY gets it.
    static constexpr float kTextBelow = 1.5f;
    static constexpr float kShowBelowY = -0.5f;
    static constexpr float kShowFirstDelay = 1.6f;
    static constexpr float kSlowTimeScale = 0.1f;

    // ---- scene objects (any may be left unset) ----
    engine::Ref<engine::GameObject> modeText, levelText;
    engine::Ref<engine::Transform> bonusEffect;
    engine::Ref<engine::Text> tutorialTextMesh;
    engine::Ref<engine::Text> beybeyText;
    std::vector<std::string> dialogMsg;  // hint keys, in the order they are shown
    engine::Ref<engine::GameObject> hand;

    // ---- state ----
    engine::Ref<engine::Transform> tutorialBonusTran;
    int dialogIndex = 0;
    // The greeting waits for the player's first touch; the ship clears it.
    bool checkFirstTouch = true;
    bool showingMsg = false;
    engine::Ref<BonusController> bonus;
    bool isShowFisrtTutorial = false;
    engine::Ref<Player> mPlayer;
    TutConfig tutorialConfig = TutConfig::SlowMotion;

    // Creates the hint objects of the tutorial level under `host` and the hint keys.
    static TutorialManager* Build(engine::GameObject& host);

    void Start() override;
    void Update() override;

    // Shows or hides the HUD's mode and level titles.
    void ShowText(bool active);
    void CheckShowTutorialWithItem(BonusController* pickup);
    void HideTutorial();
    void ShowFirstTutorial();
    void ShowNextMessage();
    void ShowBeyBeyMessage();
    void Pause();
    void Resume();

    // Where the hint of a pickup at x goes (x') and how it is anchored; `keep` when the anchor
    // stays as it was.
    struct TextPlace {
        float x;
        engine::TextAnchor anchor;
        bool keep;
    };
    static TextPlace PlaceText(float x);
    // Where a hint's box, pinned at (x, y) on its pivot's side, is drawn so that a player reads it:
    // moved in from the screen's sides (half `viewHalfWidth` wide), and put above the pickup at
    // `pickupY` when below it the box would lie over the ship at `ship`.
    static engine::Vector2 KeepReadable(engine::Vector2 at, float pivotX, float pickupY, engine::Vector2 ship,
                                        float viewHalfWidth);
    // The hint box's size in world units, and how far from the ship's middle its picture reaches.
    static constexpr float kHintWidth = 4.0f, kHintHeight = 1.6f;
    static constexpr float kShipReach = 0.8f;
    // Aligns a hint's text and pins its box on the same side, so that the hint's point is where
    // a left-anchored text starts, a centred one's middle, a right-anchored one's end.
    static void Align(engine::Text* text, engine::TextAnchor anchor);

private:
    std::string Hint(size_t index) const;
};
