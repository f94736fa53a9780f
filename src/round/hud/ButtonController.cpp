/*
 * Turns pointer input into messages and messages into actions. A click is sent to the button's own
 * object under its Method's name; the handlers registered in Awake catch it and call Run, which
 * finds the action in ButtonActions and gives it a context copied from this button's fields.
 * Update polls the few kinds of button that follow the back key or a stored setting. The methods
 * ending in Done finish what a watched video started and log it.
 */
#include "round/hud/ButtonController.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/RewardRunner.h"
#include "framework/SceneComponents.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/debug/BPDebug.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/sound/SoundFollow.h"
#include "framework/GameContext.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/hud/DialogPauseAds.h"
#include "round/hud/UIPause.h"
#include "round/results/GoldDoubleView.h"
#include "services/RewardedVideo.h"
#include "services/AnalysticManager.h"

namespace {

bool IsZero(const engine::Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// A button at the scene root or directly under it has no grandparent, and then nothing is hidden.
void HideGrandparent(engine::GameObject* self) {
    engine::Transform* parent = self ? self->transform()->parent() : nullptr;
    engine::Transform* grand = parent ? parent->parent() : nullptr;
    if (grand) grand->gameObject()->SetActive(false);
}

}  // namespace

void ButtonController::Awake() {
    for (const ButtonActions::Entry& entry : ButtonActions::Table()) {
        if (!entry.action) continue;  // Play, Relife, Invite: the engine reports the missing receiver
        const Method m = entry.method;
        RegisterHandler(std::string(MethodName(m)), std::function<void()>([this, m] { Run(m); }));
    }
    // EndReplay is registered apart from the table loop and calls the member directly, without a
    // ButtonContext.
    RegisterHandler("EndReplay", std::function<void()>([this] { EndReplay(); }));
}

void ButtonController::Start() {
    BPDebug::LogMessage("Version " + engine::Device::appVersion(), false, false);
    saveScale = transform()->localScale();
    if (methodName == Method::RelileCrystal) gameObject()->SetActive(false);
}

void ButtonController::OnEnable() {
    RestoreScale();
    // A revive already counted in this level hides the revive button whenever it is enabled;
    // EndReplay sets the count back to zero.
    if (methodName == Method::Relife && GameManager::relifeInlevel != 0) gameObject()->SetActive(false);
}

// A button hidden while the pointer is over it may get no exit event, so the hover size is undone
// here too.
void ButtonController::OnDisable() { RestoreScale(); }

void ButtonController::RestoreScale() {
    // Before the first frame the stored scale is still zero; keep the button's own.
    if (!IsZero(saveScale)) transform()->SetLocalScale(saveScale);
}

void ButtonController::Update() {
    switch (methodName) {
        case Method::Pause:
            if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) break;
            // A time scale of exactly 0 is read as paused. At 0 the back key resumes, through
            // ResumeAds or Resume; at any other value it opens the pause popup.
            if (engine::Time::timeScale() == 0.0f) {
                // Only a resume dialog that is actually up brings the ship back; a plain pause
                // resumes without reviving anyone.
                if (DialogPauseAds::Current()) {
                    Run(Method::ResumeAds);
                } else {
                    Run(Method::Resume);
                    // The back key may have opened the pause popup: it closes with the resume.
                    if (UIPause* pause = UIPause::Current(); pause && pause->IsShowed()) pause->Hide();
                }
            } else if (!GameContext::Instance()->isTutorial) {
                // The tutorial check guards only this branch: during a tutorial the back key can
                // still resume a stopped round but does not pause a running one.
                if (UIPause* pause = UIPause::Instance()) pause->PauseActive();
            }
            break;
        case Method::DoubleGold:
            if (engine::Prefs::GetInt(stored_keys::X2_GOLD, 0) == 1) {
                // Only the picture and the collider go off. The object stays active, so this check
                // keeps running each frame.
                if (auto* r = GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
                if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(false);
            }
            break;
        case Method::Sound:
            // Set every frame, so the marker follows the setting whichever code changed it.
            if (engine::GameObject* g = gob.get()) g->SetActive(Context::soundSetting != 0);
            break;
        case Method::Music:
            if (engine::GameObject* g = gob.get()) g->SetActive(Context::musicSetting != 0);
            break;
        default: break;
    }
}

void ButtonController::OnPointerEnter(engine::PointerEventData&) {
    // A hover can come before Start has stored the scale. Without this, a button of scale 1 would
    // be set to 0 + 0.1 and shrink instead of growing to 1.1.
    if (IsZero(saveScale)) saveScale = transform()->localScale();
    // Computed from the stored scale, not the current one, so repeated enter events do not add up.
    transform()->SetLocalScale(saveScale + engine::Vector3{0.1f, 0.1f, 0.1f});
}

void ButtonController::OnPointerExit(engine::PointerEventData&) { RestoreScale(); }

void ButtonController::OnPointerClick(engine::PointerEventData&) { Release(); }

void ButtonController::Release() {
    if (SoundFollow* s = sound.get()) s->PlaySound();
    // Restored before the message goes out, because the action it triggers may destroy this
    // button.
    RestoreScale();
    gameObject()->SendMessage(MethodName(methodName), {}, engine::SendMessageOptions::RequireReceiver);
}

// The context is a copy: what an action writes into it is lost, except checkRLC, which Run copies
// back.
ButtonContext ButtonController::MakeContext() {
    ButtonContext ctx;
    ctx.self = gameObject();
    ctx.gob = gob;
    ctx.gob2 = gob2;
    ctx.gob3 = gob3;
    ctx.indexShow = indexShow;
    ctx.endless = endless;
    ctx.bossLevel = bossLevel;
    ctx.checkRLC = checkRLC;
    return ctx;
}

// FreeGold is handled before the table lookup. True means an action was started, not that it
// succeeded or that a video was watched.
bool ButtonController::Run(Method method) {
    if (method == Method::FreeGold) {
        // The video's completion credits nothing; it runs on the surviving runner a frame later,
        // so a button gone by then still reports it.
        RewardedVideo::Request([] { RewardRunner::After(0.0f, [] { FreeGoldDone(); }); });
        return true;
    }
    ButtonActions::Action action = ButtonActions::Find(method);
    if (!action) return false;
    ButtonContext ctx = MakeContext();
    // Taken before the action runs, so that afterwards the code can tell whether this button still
    // exists.
    engine::Ref<ButtonController> self(this);
    action(ctx);
    // The action may have left the scene or destroyed this button.
    if (ButtonController* b = self.get()) b->checkRLC = ctx.checkRLC;
    return true;
}

void ButtonController::ShowDialog(const std::string& mes, std::function<void()> YesAction,
                                  std::function<void()> NoAction) {
    // Without a dialog the message is only logged and neither callback runs, so a caller cannot
    // rely on one of them being called.
    if (DialogConfirm* d = DialogConfirm::Instance()) d->Show(mes, std::move(YesAction), std::move(NoAction), "");
    else engine::Log::Warning("ButtonController: no message dialog for \"" + mes + "\"");
}

void ButtonController::EndReplay() {
    HideGrandparent(gameObject());
    GameManager::relifeInlevel = 0;
    const GameManager* gm = GameManager::Instance.get();
    // With no GameManager the replay counts as an ordinary one and shows `gob`.
    if (gm && gm->bossCampaign) {
        WaitScene::Instance()->LoadScene(scene_names::kLoadingBoss);
    } else if (engine::GameObject* g = gob.get()) {
        g->SetActive(true);
    }
}

engine::Routine ButtonController::RelifeDone() {
    co_await engine::WaitForSeconds{0.0f};
    // This also deactivates the button itself. The rest still runs, because nothing after the
    // single wait above suspends again.
    if (engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
    if (engine::GameObject* moved = gob2.get()) moved->transform()->SetLocalPosition({-2.1f, -4.17f, 0.0f});
    if (engine::GameObject* g = gob3.get()) g->SetActive(true);
    if (EventBackButton* back = EventBackButton::Existing()) back->endGameSuccess = false;
    const GameManager* gm = GameManager::Instance.get();
    // Tournament runs are left out of the saved-game flag; a missing GameManager counts as no
    // tournament.
    if (endless && !(gm && gm->isTournament)) engine::Prefs::SetInt(stored_keys::SAVE_GAME_NEW, 1);
    // The ship is not revived here: that waits for the dialog's ClickResume.
    if (DialogPauseAds* d = DialogPauseAds::Instance()) d->Show();
    if (engine::GameObject* g = gob.get()) g->SetActive(false);
    AnalysticManager::Instance()->LogEvent("TimesShowVideo", {{"value", "1"}, {"fb_content_id", "Relife"}});
}

engine::Routine ButtonController::DoubleGoldDone() {
    co_await engine::WaitForSeconds{0.0f};
    if (GoldDoubleView* view = GoldDoubleView::Existing()) view->RunDouble();
    // Logged after RunDouble, so any change it makes to goldMake is in the reported value. The
    // event is sent even when no view exists.
    AnalysticManager::Instance()->LogEvent(
        "TimesShowVideo", {{"value", std::to_string(GameManager::goldMake)}, {"fb_content_id", "x2 Coin"}});
}

// Static, so the delayed callback in Run needs no living button.
void ButtonController::FreeGoldDone() {
    AnalysticManager::Instance()->LogEvent("TimesShowVideo", {{"value", "100"}, {"fb_content_id", "Free Coin"}});
}
