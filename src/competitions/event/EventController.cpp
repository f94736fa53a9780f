/*
 * Drives the home screen's event button by polling: each Update reads the phase and remaining
 * seconds from TimeEvent and turns them into visibility, picture and countdown text. A click
 * passes a chain of checks (event started, signed in, campaign level), then runs two requests in
 * turn, event info and award, before the event scene loads. The award's result code travels to
 * that scene through GAMESTATE::CheckClamGive. AddTo builds the objects and must set the
 * references before Start binds the listeners.
 */
#include "competitions/event/EventController.h"

#include <cstdio>

#include "backend/PeyroRequestBehaviour.h"
#include "competitions/TimeEvent.h"
#include "competitions/boards/BoardText.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/tween/Shortcuts.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundFollow.h"
#include "hangar/HangarPrompts.h"
#include "liveops/Rentmanager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/FBManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using screenkit::Localize;

// A rental needs both its local check and the profile's flag; live ops needs only its own flag.
bool RentOrLiveOpsOn() {
    return (ItemManager::isCheckRentGun && GAMESTATE::has_rentpack == 1) || GAMESTATE::hasLiveOps == 1;
}

}  // namespace

void EventController::Awake() { instance = this; }

void EventController::Start() {
    // A second call would add the click listeners again, and one click would then run its handler
    // twice.
    if (bound_) return;
    bound_ = true;
    engine::Ref<EventController> self(this);
    if (engine::Button* b = btnEvent.get()) b->onClick.AddListener([self] {
            if (self) self->ClickEvent();
        });
    if (engine::Button* b = btnRentOrLiveOps.get()) b->onClick.AddListener([self] {
            if (self) self->ClickRentOrLiveOps();
        });
    if (engine::Button* b = btnEvent.get()) {
        // The button pulses there and back for as long as the home screen is up.
        engine::tween::DOScale(b->transform(), 0.8f, 0.7f).SetLoops(10000, engine::tween::LoopType::Yoyo);
    }
    Updateboss_V2();
    // Read once here and appended straight after the number in Update, so any space between them
    // has to come from the localized text.
    strDay = Localize("txt_event_day");
    // The phase comes from the event read; without one this run the button would never show.
    if (GAMESTATE::eventInfo.id == 0 && PeyroRequestBehaviour::Ready()) PeyroRequestBehaviour::GetDataEvent();
}

void EventController::Updateboss_V2() {
    if (engine::Prefs::GetInt(stored_keys::CHECKUPDATE_V2, 0) != 0) return;
    ItemManager::UpdateValueBoss();
    engine::Prefs::SetInt(stored_keys::CHECKUPDATE_V2, 1);
}

void EventController::Update() {
    boards::Active(btnRentOrLiveOps, RentOrLiveOpsOn());
    const int status = TimeEvent::status;
    if (status == 0) {
        // shownStatus_ starts at -1, so the first frame counts as a change in any phase. After
        // that the clearing runs only on the frame the phase drops to 0.
        if (shownStatus_ != 0) {
            // Nothing of an ended event stays behind for the next one to flash up.
            if (engine::Image* image = imgEvent.get()) image->SetSprite(std::string());
            boards::Set(txtDay, "");
            boards::Set(txtMinute, "");
        }
        shownStatus_ = 0;
        boards::Active(btnEvent, false);
        return;
    }
    boards::Active(btnEvent, true);
    // The picture is replaced only when the phase changes, not on every frame; the native size is
    // then taken again from the new picture.
    if (engine::Image* image = imgEvent.get(); image && status != shownStatus_) {
        image->SetSprite(status == 1 ? BeforeEvent : status == 2 ? Eventstart : AfterEvent);
        image->SetNativeSize();
    }
    shownStatus_ = status;
    if (status >= 2) IsClickEvent = true;
    Totalsecond = TimeEvent::seconds;
    // For example, 90061 seconds give day 1, housr 1 and minutes 1, and the button shows only the
    // day count. 86399 seconds give day 0 and show 23:59.
    day = Totalsecond / 86400;
    housr = Totalsecond % 86400 / 3600;
    minutes = Totalsecond % 86400 % 3600 / 60;
    if (Totalsecond > 86399) {
        boards::Set(txtDay, std::to_string(day) + strDay);
        return;
    }
    boards::Set(txtDay, "");
    // A count run below zero (an ended event past its reward days) shows 00:00.
    char text[48];
    // Division truncates toward zero, so -90 seconds give housr 0 and minutes -1; clamping each
    // part keeps a minus sign out of the text.
    std::snprintf(text, sizeof text, "%02d:%02d", std::max(housr, 0), std::max(minutes, 0));
    boards::Set(txtMinute, text);
}

void EventController::ClickEvent() {
    if (!IsClickEvent) return;
    if (engine::GameObject* sound = engine::GameObject::Find("SoundClick")) {
        if (SoundFollow* s = sound->GetComponent<SoundFollow>()) s->PlaySound();
    }
    ItemManager::isLoginFBInvite = false;
    FBManager* fb = FBManager::Existing();
    // A missing FBManager is treated like being signed out. The click ends here either way, so the
    // player has to press again after signing in.
    if (!fb || !fb->isLogin) {
        if (engine::GameObject* panel = loginface.get()) {
            panel->SetActive(true);
        } else if (PopupLoginFB* login = PopupLoginFB::Instance()) {
            login->Show();
        }
        return;
    }
    // Level 4 is the first that passes, which is why the message names 3 as the level to clear.
    if (DecodeData::Get(GAMESTATE::LEVEL, 0) < 4) {
        if (DialogConfirm* dialog = DialogConfirm::Instance())
            dialog->Show(screenkit::Localize("msg_pass_x_lv_campaign_first", "3", ""));
        return;
    }
    ItemManager::isHome = false;
    // Neither lambda captures the controller, so both can still run if an answer comes after the
    // home screen has gone.
    const auto open = [] {
        const auto load = [](int code) {
            GAMESTATE::CheckClamGive = code;
            WaitScene::Instance()->LoadScene(scene_names::kEvent);
        };
        GetAwardEvent* award = PeyroRequestBehaviour::Ready() ? PeyroRequestBehaviour::mGetAwardEvent.get() : nullptr;
        // With no award request to make, the scene still opens, with code 0 stored as the result.
        if (!award) return load(0);
        award->RequestAwardEvent(load);
    };
    GetInforEvent* info = PeyroRequestBehaviour::Ready() ? PeyroRequestBehaviour::mGetInforEvent.get() : nullptr;
    if (!info) return open();
    // The success flag is ignored on purpose of the flow: a failed info read still goes on to the
    // award request and the scene. The award waits for this answer, so the two requests never
    // overlap within one click.
    info->RequestEventInfoRequest([open](bool) { open(); });
}

void EventController::ClickRentOrLiveOps() {
    // The rental comes first: when both offers are on, the click opens the rental popup and not
    // the live-ops one.
    if (GAMESTATE::has_rentpack == 1) {
        if (UIRentGun* popup = UIRentGun::Instance()) popup->Show();
    } else if (GAMESTATE::hasLiveOps == 1) {
        if (UILiveOps* popup = UILiveOps::Instance()) popup->Show();
    }
    boards::Active(btnRentOrLiveOps, false);
}

EventController* EventController::AddTo(engine::GameObject& homeRoot) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    // The controller sits beside its buttons, so it keeps running while they are hidden.
    auto* holder = VASKPlugins::AddUiChild(homeRoot, "EventButton", {220, 220});
    auto* controller = holder->AddComponent<EventController>();
    engine::Button* button = AddButton(*holder, "BtnEvent", nullptr);
    controller->btnEvent = button;
    controller->imgEvent = button->gameObject()->GetComponent<engine::Image>();
    // The button's own image is reused when it has one, so the phase picture replaces it and no
    // second image is added.
    if (!controller->imgEvent) controller->imgEvent = button->gameObject()->AddComponent<engine::Image>();
    controller->txtDay = AddText(*button->gameObject(), "TxtDay", {200, 60});
    controller->txtMinute = AddText(*button->gameObject(), "TxtMinute", {200, 60});
    controller->btnRentOrLiveOps = AddButton(*holder, "BtnRentOrLiveOps", nullptr);
    // Both buttons start hidden, and the first Update decides which of them to show. Only the
    // buttons are switched off; the holder stays active.
    controller->btnRentOrLiveOps->gameObject()->SetActive(false);
    button->gameObject()->SetActive(false);
    return controller;
}
