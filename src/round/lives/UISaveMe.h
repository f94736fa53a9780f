#pragma once
// The revive popup: opened by the round controller when the ship is lost and a revive is still
// allowed. On opening it picks which of its four revive buttons show (free, gold, crystal,
// video) and their prices; the buttons run the revive actions (RevivePurchase), skip and the
// back key decline. While its count-down display shows, a count-down of totalSecond seconds
// runs with a ring around it, and its end declines the revive like skip does.
#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

class CountDownNumber;
class GameManager;
class UIGameplay;

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class UISaveMe : public VASKPlugins::SingletonPopup<UISaveMe> {
public:
    // The live popup, set when it is created.
    static inline engine::Ref<UISaveMe> instance;

    engine::Ref<CountDownNumber> countDownNumber;
    engine::Ref<engine::Button> btnRelifeFree, btnRelifeGold, btnRelifeCrystal, btnRelifeVideo;
    engine::Ref<engine::Button> btnSkip;
    engine::Ref<engine::GameObject> txtResurrect;
    engine::Ref<engine::GameObject> obCountSave;
    engine::Ref<engine::Image> imgAround;
    engine::Ref<engine::Text> txtCountdown;
    engine::Ref<engine::Text> txtCrystal, txtGold;
    int totalSecond = 5;
    float timeRun = 5.0f;
    bool isActiveAround = false;
    // The gold price computed when the popup opened; the gold revive charges it.
    int GoldCost = 0;
    // Set once the revive was declined (skip, back key or time-out), or once a revive was taken
    // (paid, free or earned); after either the popup decides nothing more.
    bool declined = false;
    bool reviveTaken = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Puts the popup on the popup stack (it is already laid out by OnEnable).
    void Open();
    // Open and not yet declined or closing: the revive actions act only then.
    bool IsOffering() const;

    void StopCountDown();
    void ResumeCountDown();
    // Declines the revive: the lost (or endless) result follows.
    void ClickSkip();
    // Closes without a result (the round is being ended another way, as a tournament's end).
    void Dismiss();
    // Starts hiding; the popup's closing runs now, not when its hide animation ends. Hiding an
    // undecided popup declines the revive.
    void Hide() override;
    using BasePopup::Hide;

    // The template "Popups/UISaveMe" with its buttons, captions and count-down.
    static void RegisterTemplate();

protected:
    void OnCreate() override;

private:
    void Layout(GameManager& gm, UIGameplay* hud);
    void LayoutFirstRevive(GameManager& gm);
    void StartCountDown();
    void Decline(bool clicked);
    // Time scale 1 (when asked), count-down stopped, ring full, paid buttons hidden.
    void Close(bool restoreTime);
    bool closed_ = false;
    bool wired_ = false;
};
