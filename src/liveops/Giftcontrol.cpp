/*
 * Builds the home screen's gift bar in code and reacts to its three buttons. Build creates the
 * object, adds the component, fills its references and leaves the subscription button hidden;
 * Start then attaches the click handlers and decides whether that button appears. Both the picture
 * and the dialog opened by a click take their tier from
 * ClientSubscriptionManager::showSubscription, so Start runs the subscription check before reading
 * it.
 */
#include "liveops/Giftcontrol.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "liveops/UIDialogMessage.h"
#include "framework/popups/PopupTemplates.h"
#include "liveops/SubscriptionScreens.h"
#include "liveops/Subscriptions.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

void Bind(const engine::Ref<engine::GameObject>& button, Giftcontrol* bar, void (Giftcontrol::*click)()) {
    engine::Button* b = button ? button->GetComponent<engine::Button>() : nullptr;
    if (!b) return;
    // The listener keeps a Ref and not the raw pointer, and looks the bar up again at each click,
    // so a click that finds no bar does nothing.
    engine::Ref<Giftcontrol> self(bar);
    // Clearing the listeners first leaves one handler on the button, even if Bind runs on it
    // twice.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([self, click] { if (Giftcontrol* g = self.get()) (g->*click)(); });
}

// Down the home screen's left side, under the offers.
constexpr screenkit::Spot kGiftBarLayout[] = {
    {"GiftBar", -420, -160, 220, 400},
    {"GiftBar/BtnGift", 0, 130, 200, 110},
    {"GiftBar/BtnMessage", 0, 0, 200, 110},
    {"GiftBar/BtnSubscription", 0, -130, 200, 110},
};

}  // namespace

void Giftcontrol::Start() {
    Bind(btnGift, this, &Giftcontrol::ClickGift);
    Bind(btnMessage, this, &Giftcontrol::ClickMessage);
    Bind(btnSubscription, this, &Giftcontrol::ClickSubs);
    ClientSubscriptionManager::AffterCheck();
    const int tier = static_cast<int>(ClientSubscriptionManager::showSubscription);
    // With a tier on offer, a stored level of 3 hides the button and 4 shows it; with no stored
    // level the default 0 hides it.
    const bool offer = DecodeData::Get(GAMESTATE::LEVEL, 0) > 3 && tier != 0;
    if (offer && imgSubscription) imgSubscription->SetSprite(SubscriptionPicture(tier));
    if (btnSubscription) btnSubscription->SetActive(offer);
}

void Giftcontrol::ClickGift() {
    PlayClickSound();
    WaitScene::Instance()->LoadScene(scene_names::kGift);
}

void Giftcontrol::ClickMessage() {
    PlayClickSound();
    if (UIDialogMessage* dialog = UIDialogMessage::Instance()) dialog->Show(GAMESTATE::Mes.Content);
}

void Giftcontrol::ClickSubs() {
    PlayClickSound();
    if (UiSubscription* offer = UiSubscription::Instance()) {
        offer->Show(static_cast<int>(ClientSubscriptionManager::showSubscription), nullptr);
    }
}

Giftcontrol* Giftcontrol::Build(engine::GameObject& screen) {
    engine::GameObject* bar = VASKPlugins::AddUiChild(screen, "GiftBar");
    auto* gift = bar->AddComponent<Giftcontrol>();
    gift->btnGift = VASKPlugins::AddButton(*bar, "BtnGift", nullptr)->gameObject();
    gift->btnMessage = VASKPlugins::AddButton(*bar, "BtnMessage", nullptr)->gameObject();
    gift->btnSubscription = VASKPlugins::AddButton(*bar, "BtnSubscription", nullptr)->gameObject();
    gift->btnSubscription->SetActive(false);
    // Tier 1 is only the starting picture. Start sets the one for the tier on offer before it
    // shows the button.
    gift->imgSubscription = screenkit::AddPicture(*gift->btnSubscription, "ImgTier", SubscriptionPicture(1), {50, 50});
    screenkit::Place(gift->imgSubscription->gameObject(), {-70, 30}, {50, 50});
    screenkit::LayOut(screen, kGiftBarLayout);
    screenkit::AddLabel("btn_gift", *bar, "BtnGift");
    screenkit::AddLabel("btn_message", *bar, "BtnMessage");
    screenkit::AddLabel("btn_subscription", *bar, "BtnSubscription");
    return gift;
}
