/*
 * Drives the first round's hints. Build lays out the hand, the effect and two world-space texts,
 * Start schedules the greeting, and CheckShowTutorialWithItem hands over the pickup to point at.
 * Update follows that pickup each frame and, once it is low enough, shows the next message and
 * pauses; HideTutorial hides what was shown and lets time run again. The messages share
 * dialogIndex, which ShowFirstTutorial resets and ShowNextMessage advances, so hints come in the
 * order of dialogMsg.
 */
#include "round/tutorial/TutorialManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/GameContext.h"
#include "player/Player.h"
#include "round/BonusController.h"
#include "round/hooks/ModularBoss.h"
#include "services/FBRemoteConfigManager.h"

namespace {

// The tutorial boss's pickup: ship 7.
constexpr int kShip7Kind = 6;

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// The hints are written in the world beside what they point at, so they hang on a canvas in
// world space: a box of kHintBox units scaled down to world units, the text wrapped inside it.
constexpr float kHintScale = 0.01f;
// At a scale of 0.01, the 4 by 1.6 world-unit hint is a box of 400 by 160 canvas units.
constexpr engine::Vector2 kHintBox{TutorialManager::kHintWidth / kHintScale, TutorialManager::kHintHeight / kHintScale};
// What a hint keeps clear of the screen's sides.
constexpr float kSideMargin = 0.15f;
constexpr int kHintFontSize = 34;
// Where the greeting sits: under the ship, beside the hand.
constexpr engine::Vector3 kGreetingAt{0.0f, -2.6f, 0.0f};

engine::Text* AddHint(engine::GameObject& host, const char* name, engine::Vector3 at) {
    auto* object = engine::GameObject::Create(name, host.transform());
    engine::RectTransform* box = engine::RectTransform::Of(object);
    box->SetSizeDelta(kHintBox);
    object->transform()->SetLocalScale({kHintScale, kHintScale, 1.0f});
    object->transform()->SetPosition(at);
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(kHintFontSize);
    // A hint is read, never pressed: touches go on to the ship.
    text->SetRaycastTarget(false);
    object->SetActive(false);
    return text;
}

}  // namespace

void TutorialManager::Align(engine::Text* text, engine::TextAnchor anchor) {
    if (!text) return;
    text->SetAlignment(anchor);
    // A left-anchored hint starts at its point, a right-anchored one ends there.
    const int column = static_cast<int>(anchor) % 3;
    // Column 0, 1 or 2 gives a pivot x of 0, 0.5 or 1. Update reads this pivot back so that
    // KeepReadable can find the box's left edge.
    engine::RectTransform::Of(text->gameObject())->SetPivot({column * 0.5f, 0.5f});
}

TutorialManager* TutorialManager::Build(engine::GameObject& host) {
    auto* tm = host.AddComponent<TutorialManager>();
    auto* hand = engine::GameObject::Create("Hand", host.transform());
    hand->transform()->SetPosition({0.0f, -2.0f, 0.0f});
    hand->SetActive(false);
    tm->hand = hand;
    auto* effect = engine::GameObject::Create("BonusEffect", host.transform());
    effect->SetActive(false);
    tm->bonusEffect = effect->transform();
    host.AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    tm->tutorialTextMesh = AddHint(host, "TutorialText", kGreetingAt);
    Align(tm->tutorialTextMesh.get(), engine::TextAnchor::MiddleCenter);
    tm->beybeyText = AddHint(host, "BeyBeyText", {});
    Align(tm->beybeyText.get(), engine::TextAnchor::MiddleCenter);
    // The greeting, the first power-up, the first super, the boss's ship, and the goodbye.
    tm->dialogMsg = {"tutorial_hint_touch", "tutorial_hint_power_up", "tutorial_hint_super", "tutorial_hint_ship",
                     "tutorial_hint_bye"};
    return tm;
}

void TutorialManager::Start() {
    mPlayer = Player::Instance;
    Invoke("ShowFirstTutorial", kShowFirstDelay, [this] { ShowFirstTutorial(); });
    if (FBRemoteConfigManager::Instance()->GetIntValue(RemoteConfigKey::tutorial_control) == 1) {
        tutorialConfig = TutConfig::NoSlowMotion;
    }
}

void TutorialManager::ShowText(bool active) {
    Show(modeText.get(), active);
    Show(levelText.get(), active);
}

std::string TutorialManager::Hint(size_t index) const {
    // An index past the last key, or a negative one cast to a huge size_t, gives an empty text
    // instead of a read beyond the vector.
    if (index >= dialogMsg.size()) return {};
    return screenkit::Localize(std::string_view(dialogMsg[index]));
}

void TutorialManager::CheckShowTutorialWithItem(BonusController* pickup) {
    // A null pickup leaves the current target alone. Otherwise the transform is what Update
    // follows, while bonus keeps the type that HideTutorial looks at.
    if (!pickup) return;
    bonus = pickup;
    tutorialBonusTran = pickup->transform();
}

void TutorialManager::ShowFirstTutorial() {
    // Set before ShowNextMessage, which lights the effect only for a pickup or while this flag is
    // on. Showing the greeting at index 0 leaves dialogIndex at 1, the first power-up's hint.
    isShowFisrtTutorial = true;
    dialogIndex = 0;
    Show(hand.get(), true);
    ShowNextMessage();
}

void TutorialManager::ShowNextMessage() {
    if (engine::Text* t = tutorialTextMesh.get()) {
        t->SetText(Hint(static_cast<size_t>(dialogIndex)));
        t->gameObject()->SetActive(true);
    }
    if (engine::Transform* fx = bonusEffect.get(); fx && (tutorialBonusTran || isShowFisrtTutorial)) {
        fx->gameObject()->SetActive(true);
    }
    ++dialogIndex;
}

void TutorialManager::ShowBeyBeyMessage() {
    if (engine::Text* t = beybeyText.get()) {
        t->SetText(Hint(static_cast<size_t>(dialogIndex)));
        t->gameObject()->SetActive(true);
    }
}

// Each band of x shifts the hint and picks its anchor: a pickup at 1.2 gives 1.7 anchored right,
// so the text ends there and runs back towards the middle. Exactly -0.84, 0, 1 and 1.61 belong to
// no band and reach the last line, which keeps the earlier anchor.
TutorialManager::TextPlace TutorialManager::PlaceText(float x) {
    using A = engine::TextAnchor;
    if (x <= -2.669279f) return {x + 0.5f, A::MiddleLeft, false};
    if (x < -1.76f) return {x - 0.5f, A::MiddleLeft, false};
    if (x >= -1.76f && x < -0.84f) return {x + 0.4f, A::MiddleCenter, false};
    if (x > -0.84f && x < 0.0f) return {x, A::MiddleCenter, false};
    if (x > 0.0f && x < 1.0f) return {x - 0.4f, A::MiddleCenter, false};
    if (x > 1.0f && x < 1.61f) return {x + 0.5f, A::MiddleRight, false};
    if (x > 1.61f) return {x + 0.2f, A::MiddleRight, false};
    return {x, A::MiddleCenter, true};  // exactly on a boundary
}

engine::Vector2 TutorialManager::KeepReadable(engine::Vector2 at, float pivotX, float pickupY, engine::Vector2 ship,
                                              float viewHalfWidth) {
    // The view is taken as centred on x = 0. With a half width of 3, a point at 3.2 and pivot 1
    // has its left edge at -0.8; the limit is 3 - 0.15 - 4 = -1.15, so the point moves to 2.85.
    float left = at.x - pivotX * kHintWidth;
    const float lowest = -viewHalfWidth + kSideMargin, highest = viewHalfWidth - kSideMargin - kHintWidth;
    // A view narrower than 4.3 units cannot hold the box and both margins, so the box is centred;
    // std::clamp with its bounds crossed would be undefined behaviour.
    left = lowest > highest ? -kHintWidth * 0.5f : std::clamp(left, lowest, highest);
    at.x = left + pivotX * kHintWidth;
    const bool acrossShip = ship.x + kShipReach > left && ship.x - kShipReach < left + kHintWidth;
    const bool overShip = ship.y + kShipReach > at.y - kHintHeight * 0.5f && ship.y - kShipReach < at.y + kHintHeight * 0.5f;
    // With the ship at y = -4 and the pickup at -2, a hint at -3.5 is nearer than the 1.6 at which
    // the two overlap vertically, so it goes to -0.5.
    if (acrossShip && overShip) at.y = pickupY + kTextBelow;
    return at;
}

void TutorialManager::Update() {
    engine::Transform* pickup = tutorialBonusTran.get();
    if (!pickup) return;
    // A pooled pickup that went back to its pool is no longer the one pointed at.
    if (!pickup->gameObject()->activeInHierarchy()) {
        tutorialBonusTran.Reset();
        return;
    }
    const engine::Vector3 p = pickup->position();
    if (engine::Transform* fx = bonusEffect.get()) fx->SetPosition(p);
    if (engine::Text* t = tutorialTextMesh.get()) {
        const TextPlace place = PlaceText(p.x);
        if (!place.keep) Align(t, place.anchor);
        // The side table gives the hint's point; the hint is then kept on the screen and off the
        // ship, which the falling pickup draws near.
        const float pivotX = engine::RectTransform::Of(t->gameObject())->pivot().x;
        // Without a ship this far point never meets the hint; without a camera the half width of
        // 100 keeps the side limits out of play.
        engine::Vector2 ship{0.0f, -100.0f};
        if (Player* s = mPlayer.get()) ship = {s->transform()->position().x, s->transform()->position().y};
        const engine::Camera* camera = engine::Camera::main();
        const float halfWidth = camera ? camera->orthographicSize * camera->aspect() : 100.0f;
        const engine::Vector2 at = KeepReadable({place.x, p.y - kTextBelow}, pivotX, p.y, ship, halfWidth);
        t->transform()->SetPosition({at.x, at.y, p.z});
    }
    // showingMsg makes this fire once until HideTutorial clears it; otherwise every frame below
    // the line would advance dialogIndex and stamp a new pauseTime.
    if (p.y <= kShowBelowY && !showingMsg) {
        showingMsg = true;
        ShowNextMessage();
        Pause();
    }
}

void TutorialManager::Pause() {
    GameContext* ctx = GameContext::Instance();
    // Real time, because the time scale set below would slow a scaled clock to a tenth.
    ctx->pauseTime = engine::Time::realtimeSinceStartup();
    if (Player* ship = mPlayer.get(); ship && ship->isDieOnTutorial) ship->RealiveOnTutorial();
    if (tutorialConfig == TutConfig::NoSlowMotion) engine::Time::SetTimeScale(1.0f);
    else if (tutorialConfig == TutConfig::SlowMotion) engine::Time::SetTimeScale(kSlowTimeScale);
    ctx->isPause = true;
}

void TutorialManager::HideTutorial() {
    if (BonusController* b = bonus.get(); b && b->type == kShip7Kind) {
        if (MGBossController* boss = modular_boss::live()) {
            modular_boss::enableActions(*boss);
            modular_boss::setCanTakeDamage(*boss, true);
        }
    }
    isShowFisrtTutorial = false;
    tutorialBonusTran.Reset();
    // dialogIndex is left as it is, so the next pickup gets the next hint.
    showingMsg = false;
    Show(hand.get(), false);
    if (engine::Text* t = tutorialTextMesh.get()) t->gameObject()->SetActive(false);
    if (engine::Text* t = beybeyText.get()) t->gameObject()->SetActive(false);
    if (engine::Transform* fx = bonusEffect.get()) fx->gameObject()->SetActive(false);
    Resume();
}

void TutorialManager::Resume() {
    engine::Time::SetTimeScale(1.0f);
    GameContext::Instance()->isPause = false;
}
