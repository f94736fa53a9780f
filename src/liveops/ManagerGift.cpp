/*
 * Runs the gift screen, which shows and hands out a pending award, and the popups through which a
 * player enters a gift code. An award waits in HandleAward with GAMESTATE::IsGift at 1;
 * ManagerGift::Start reads it, writes the unlocks to DecodeData and clears it, so it is given
 * once. A granted code leads from UIDialogGiftCode to the gift scene, closing the services panel
 * on the way if it is open. The unlock tables are addressed by award numbers counted from 1, so
 * their row order is part of the award format.
 */
#include "liveops/ManagerGift.h"

#include "round/actions/ButtonActions.h"

#include <algorithm>
#include <string>

#include "backend/PeyroRequestBehaviour.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/dialogs/UIWating.h"
#include "framework/localization/LocalizationManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupTemplates.h"
#include "liveops/HandleAward.h"
#include "liveops/HomeOffers.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using screenkit::Localize;

// Switches the component's whole game object, and accepts null so callers can pass references that
// were never filled.
void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- the unlock tables

const std::vector<ManagerGift::Set2Entry>& ManagerGift::Set2Table() {
    // The upgrade cards at grades 1 and 2, then the first five at grade 3.
    static const std::vector<Set2Entry> table = [] {
        // This order fixes what an award number means and differs from the card numbering of the
        // recommendation popup, so the two cannot share an index.
        const char* cards[] = {stored_keys::CARD_SUPER_TIME, stored_keys::CARD_DAMAGE,     stored_keys::CARD_POWER,
                               stored_keys::CARD_SLOW_BULLET, stored_keys::CARD_SLOW_ENEMY, stored_keys::CARD_SHEILD_TIME,
                               stored_keys::CARD_BOMB_DAME,  stored_keys::CARD_DRONE_TIME, stored_keys::CARD_QUEST_DROP,
                               stored_keys::CARD_LUCKY_SHIP};
        std::vector<Set2Entry> rows;
        for (int grade = 1; grade <= 3; ++grade) {
            // Gives 10 + 10 + 5 = 25 rows. Award 13 is row 12, the third card at grade 2; award 21
            // is row 20, the first card at grade 3.
            for (int c = 0; c < (grade == 3 ? 5 : 10); ++c) {
                const std::string card = cards[c];
                rows.push_back({"GiftCardFrame" + std::to_string(grade), "Gift" + card, card + " " + std::to_string(grade),
                                card, grade});
            }
        }
        return rows;
    }();
    return table;
}

// Award numbers 1 to 30 are skins, 31 to 36 wings and 37 to 40 drones. Award 5 is row 4, which is
// ship 2, skin 2. Inserting a row anywhere but at the end would change what later numbers unlock.
const std::vector<ManagerGift::Set3Entry>& ManagerGift::Set3Table() {
    // The ships' skins (ship 1..10, skin 1..3), the super wings 1..6, then the four top drones
    // (5..8): the forty entries an award may name.
    static const std::vector<Set3Entry> table = [] {
        std::vector<Set3Entry> rows;
        for (int ship = 1; ship <= 10; ++ship) {
            for (int skin = 1; skin <= 3; ++skin) {
                const std::string key = stored_keys::SKIN + std::to_string(ship) + std::to_string(skin);
                rows.push_back({"Gift" + key, "Skin " + std::to_string(ship) + "-" + std::to_string(skin), key});
            }
        }
        for (int wing = 1; wing <= 6; ++wing) {
            const std::string key = stored_keys::SUPER_WING + std::to_string(wing);
            rows.push_back({"Gift" + key, "Super wing " + std::to_string(wing), key});
        }
        for (int drone = 5; drone <= 8; ++drone) {
            const std::string key = stored_keys::MINI_SHIP + std::to_string(drone);
            rows.push_back({"Gift" + key, "Drone " + std::to_string(drone), key});
        }
        return rows;
    }();
    return table;
}

// ---------------------------------------------------------------- the gift scene

void ManagerGift::Start() {
    // Everything starts hidden, so a slot or panel the award does not use stays off the screen.
    for (int i = 0; i < kShownItems; ++i) {
        SetShown(imgItem[static_cast<size_t>(i)].get(), false);
        SetShown(txtItem[static_cast<size_t>(i)].get(), false);
    }
    if (engine::GameObject* p = panelSet2.get()) p->SetActive(false);
    if (engine::GameObject* p = panelSet3.get()) p->SetActive(false);
    // Reached with nothing to hand out (from Home's gift button), the screen says so.
    if (engine::Text* t = txtTitle.get()) t->SetText(GAMESTATE::IsGift == 1 ? "" : Localize("txt_gift_none"));
    // Ends here for a visit without an award, before anything is written to the profile.
    if (GAMESTATE::IsGift != 1) return;

    if (engine::Text* t = txtTitle.get()) t->SetText(HandleAward::Tit);
    const auto& items = HandleAward::ID_Set1;
    // Only the first kShownItems entries get a slot; further ones are not drawn.
    for (size_t i = 0; i < items.size() && i < static_cast<size_t>(kShownItems); ++i) {
        if (engine::Image* icon = imgItem[i].get()) {
            icon->SetSprite(ItemPicture(items[i].id));
            icon->gameObject()->SetActive(true);
        }
        if (engine::Text* t = txtItem[i].get()) {
            t->SetText("x" + screenkit::Thousands(items[i].data));
            t->gameObject()->SetActive(true);
        }
    }
    const int set2 = HandleAward::ID_Set2;
    // 0 means the award has no such part, and a number past the table is ignored; either way the
    // panel stays hidden and nothing is stored.
    if (set2 > 0 && set2 <= static_cast<int>(Set2Table().size())) {
        const Set2Entry& entry = Set2Table()[static_cast<size_t>(set2 - 1)];
        if (engine::GameObject* p = panelSet2.get()) p->SetActive(true);
        if (engine::Image* i = imgSet2Frame.get()) {
            i->SetSprite(entry.frame);
            i->SetNativeSize();
        }
        if (engine::Image* i = imgSet2Picture.get()) {
            i->SetSprite(entry.picture);
            i->SetNativeSize();
        }
        if (engine::Text* t = txtSet2.get()) t->SetText(entry.name);
        // A gift never lowers what the player already holds.
        DecodeData::Set(entry.nameindex, std::max(entry.index, DecodeData::Get(entry.nameindex, 0)));
    }
    const int set3 = HandleAward::ID_Set3;
    if (set3 > 0 && set3 <= static_cast<int>(Set3Table().size())) {
        const Set3Entry& entry = Set3Table()[static_cast<size_t>(set3 - 1)];
        if (engine::GameObject* p = panelSet3.get()) p->SetActive(true);
        if (engine::Image* i = imgSet3.get()) i->SetSprite(entry.sprite);
        if (engine::Text* t = txtSet3.get()) t->SetText(entry.name);
        // An unlock is a plain flag, so receiving the same one again changes nothing.
        DecodeData::Set(entry.nameindex, 1);
    }
    // The first set has only been drawn so far. This call must come before the clearing below,
    // while ID_Set1 still holds the items.
    HandleAward::HandleSet1Final();
    HandleAward::ID_Set1.clear();
    HandleAward::ID_Set2 = 0;
    HandleAward::ID_Set3 = 0;
    // Resetting the flag along with the ids keeps the next visit from handing out the same award;
    // that visit shows the no-gift title instead.
    GAMESTATE::IsGift = 0;
}

std::string ManagerGift::ItemPicture(int kind) {
    // In the award's kind order: gold, power booster, crystals, super booster, life, bomb,
    // shield, ships 1 to 10, pieces, normal and epic chests.
    static constexpr const char* kPictures[] = {"IconGold",  "IconItemPower", "IconCrystal", "IconItemSuper",
                                                "IconHeart", "IconItemBomb",  "IconItemShield"};
    // Kind 1 is gold at index 0 and kind 7 the shield at index 6.
    if (kind >= 1 && kind <= 7) return kPictures[kind - 1];
    // Kind 8 is ship 1 and kind 17 is ship 10.
    if (kind >= 8 && kind <= 17) return "UI/Ships/Ship" + std::to_string(kind - 7);
    if (kind == 18) return "IconPiece";
    if (kind == 19) return "IconLucky1";
    if (kind == 20) return "IconLucky3";
    // Any other kind, including 0 and negatives, gets the general gift picture.
    return "IconGift";
}

// Serves both the close and the claim button. Start has already handed out the award, so leaving
// by either one gives the same result.
void ManagerGift::ClickClose() {
    PlayClickSound();
    WaitScene::Instance()->LoadScene(scene_names::kHome);
}

namespace {

// The gift screen: its title and close at the top, the gift's three items in a row and its
// picture under them.
constexpr screenkit::Spot kGiftLayout[] = {
    {"BtnClose", 450, 820, 120, 120},
    {"TxtTitle", 0, 640, 860, 200},
    screenkit::Grid("Item{}", -320, 330, 240, 280, ManagerGift::kShownItems, ManagerGift::kShownItems, 320, 0, 1),
    screenkit::Rows("Item{}/ImgItem", 0, 30, 200, 200, ManagerGift::kShownItems, 0, 1),
    screenkit::Rows("Item{}/TxtItem", 0, -110, 240, 60, ManagerGift::kShownItems, 0, 1),
    {"PanelSet2", 0, -150, 500, 440},
    {"PanelSet2/Frame", 0, 40, 300, 300},
    {"PanelSet2/Picture", 0, 40, 260, 260},
    {"PanelSet2/Name", 0, -170, 500, 70},
    {"PanelSet3", 0, -150, 500, 440},
    {"PanelSet3/Picture", 0, 40, 300, 300},
    {"PanelSet3/Name", 0, -170, 500, 70},
    {"BtnClaim", 0, -620, 440, 140},
};

// The gift-code popups: close at the top, the entry with its hint and error over confirm.
constexpr screenkit::Spot kFirstGiftCodeLayout[] = {
    {"btnClose", 400, 330, 110, 110},
    {"btnGiftCode", 0, 60, 500, 130},
    {"btnFanpage", 0, -120, 500, 130},
};
constexpr screenkit::Spot kGiftCodeLayout[] = {
    {"btnClose", 400, 330, 110, 110},
    {"FillText", 0, 170, 760, 70},
    {"InputCode", 0, 60, 600, 100},
    {"TextEr", 0, -40, 760, 60},
    {"btnConfirm", 0, -180, 340, 120},
};

}  // namespace

void ManagerGift::BuildScene() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = engine::GameObject::Create(scene_names::kGift);
    // Kept inactive while the parts are created and wired, because Start works on these
    // references; the last step activates the finished tree.
    root->SetActive(false);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* screen = root->AddComponent<ManagerGift>();
    engine::Ref<ManagerGift> self(screen);
    screen->btnClose = AddButton(*root, "BtnClose", [self] { if (self) self->ClickClose(); });
    screen->btnClaim = AddButton(*root, "BtnClaim", [self] { if (self) self->ClickClose(); });
    screen->txtTitle = AddText(*root, "TxtTitle");
    screen->txtTitle->SetAlignment(engine::TextAnchor::MiddleCenter);
    for (int i = 0; i < kShownItems; ++i) {
        // The names Item1, Item2 and so on, and the children's names, must agree with the paths in
        // kGiftLayout, which finds them by name.
        auto* slot = AddUiChild(*root, "Item" + std::to_string(i + 1), {200, 260});
        screen->imgItem[static_cast<size_t>(i)] = AddImage(*slot, "ImgItem");
        screen->txtItem[static_cast<size_t>(i)] = AddText(*slot, "TxtItem", {200, 60});
    }
    auto* set2 = AddUiChild(*root, "PanelSet2", {400, 400});
    screen->panelSet2 = set2;
    screen->imgSet2Frame = AddImage(*set2, "Frame", {300, 300});
    screen->imgSet2Picture = AddImage(*set2, "Picture", {260, 260});
    screen->txtSet2 = AddText(*set2, "Name");
    auto* set3 = AddUiChild(*root, "PanelSet3", {400, 400});
    screen->panelSet3 = set3;
    screen->imgSet3 = AddImage(*set3, "Picture", {300, 300});
    screen->txtSet3 = AddText(*set3, "Name");
    // Comes after all children exist, since the layout addresses them by path.
    screenkit::LayOut(*root, kGiftLayout);
    screenkit::AddLabel("btn_claim", *root, "BtnClaim");
    root->SetActive(true);
}

// ---------------------------------------------------------------- the gift-code popups

void UIFirstOpenGiftCode::ClickClose() {
    PlayClickSound();
    Hide();
}

void UIFirstOpenGiftCode::ClickGiftCode() {
    PlayClickSound();
    // The entry popup opens from the hide callback, so this one has closed first. If there is no
    // entry popup, the click only closes this one.
    Hide([] {
        if (auto* entry = UIDialogGiftCode::Instance()) entry->Show();
    });
}

void UIFirstOpenGiftCode::ClickFanpage() {
    PlayClickSound();
    AnalysticManager::Instance()->SubMenuAction(3);
    // No social network app here: the fan page opens in the device's browser.
    ButtonActions::OpenUrl(ButtonActions::kSocialPage);
}

// Clears what an earlier visit left behind: the typed code, the error line and the flags. Without
// this, a refusal from last time would make the first press of confirm close the popup.
void UIDialogGiftCode::Show() {
    SetShown(FillText.get(), true);
    SetShown(TextEr.get(), false);
    IsEr = false;
    noAnswer = false;
    action = true;
    if (engine::InputField* field = input.get()) field->SetText("");
    BasePopup::Show(nullptr, true, nullptr);
}

// Confirm has two meanings. Normally it sends the code; after a refusal the next press just closes
// the popup. After a missing answer it sends again, because noAnswer is set.
void UIDialogGiftCode::checkcode() {
    // action is false while a claim is running, so repeated presses cannot start a second one.
    // Each way out of a claim, here or in Done, sets it back to true.
    if (!action) return;
    action = false;
    if (IsEr && !noAnswer) {
        action = true;
        Hide();
        return;
    }
    const std::string code = input ? input->text() : std::string();
    const bool promo = code == kPromoCode;
    // The promotional code is marked on the device once granted, so a second use is refused here
    // without a request.
    if (promo && engine::Prefs::GetInt(stored_keys::FIRST_TIME_GIFT_CODE, 0) == 1) {
        Done(GiftCodeAnswer::Refused, false, promo);
        return;
    }
    // The waiting panel is shown only for ordinary codes. The waited argument given to Done
    // mirrors this, so Done hides the panel only when it was shown.
    if (!promo) UIWating::Instance()->Show();
    GetGiftCodeRequest* request = PeyroRequestBehaviour::Ready()->mGiftCodeRequest.get();
    // With no request object the claim ends as unanswered, which also takes down the waiting panel
    // and lets the player try again.
    if (!request) {
        Done(GiftCodeAnswer::NoAnswer, !promo, promo);
        return;
    }
    // The answer may come after the popup is gone, so the callback holds a Ref and tests it before
    // calling Done.
    engine::Ref<UIDialogGiftCode> self(this);
    request->Request(code, [self, promo](GiftCodeAnswer answer) {
        if (self) self->Done(answer, !promo, promo);
    });
}

// The common end of a claim, reached from the request's callback and from the early exits of
// checkcode. A grant closes the popup and loads the gift scene; other answers keep it open with a
// message.
void UIDialogGiftCode::Done(GiftCodeAnswer answer, bool waited, bool promo) {
    if (waited) UIWating::Instance()->Hide(nullptr, "");
    if (answer == GiftCodeAnswer::Granted) {
        // Marked only on a grant, so a refused or unanswered promotional claim does not use up the
        // code.
        if (promo) engine::Prefs::SetInt(stored_keys::FIRST_TIME_GIFT_CODE, 1);
        ItemManager::isHome = false;
        action = true;
        Hide();
        // Popups outlive scenes: the services panel this entry was opened from closes too, and
        // the gift scene comes once it has, or the panel would stay over the gift and its claim.
        const auto toGift = [] { WaitScene::Instance()->LoadScene(scene_names::kGift); };
        // When the panel is showing, the scene load is passed to its Hide as the callback;
        // otherwise it starts at once.
        if (UIService* service = UIService::Current(); service && service->IsShowed()) service->Hide(toGift);
        else toGift();
        return;
    }
    // Without an answer the code is not refused: the claim is kept and goes again, and the
    // player is told so.
    noAnswer = answer == GiftCodeAnswer::NoAnswer;
    if (TextEr) TextEr->SetText(Localize(noAnswer ? "txt_gift_code_no_answer" : "txt_gift_code_error"));
    // The hint and the error line take turns: Show brings the hint back and hides the error.
    SetShown(FillText.get(), false);
    SetShown(TextEr.get(), true);
    // Set for both a refusal and a missing answer; noAnswer is what lets checkcode tell them
    // apart.
    IsEr = true;
    action = true;
}

void RegisterGiftTemplates() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    using VASKPlugins::RegisterPopupTemplate;
    RegisterPopupTemplate<UIFirstOpenGiftCode>([](engine::GameObject& root, UIFirstOpenGiftCode& p) {
        // The handlers capture this Ref and test it, so a click that outlives the popup is
        // ignored.
        engine::Ref<UIFirstOpenGiftCode> self(&p);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        p.btnGiftCode = AddButton(root, "btnGiftCode", [self] { if (self) self->ClickGiftCode(); });
        p.btnFanpage = AddButton(root, "btnFanpage", [self] { if (self) self->ClickFanpage(); });
        screenkit::LayOut(root, kFirstGiftCodeLayout);
        screenkit::AddBackdrop(root, "Frame", {0, 100}, {920, 620});
        screenkit::Place(screenkit::AddCaption(root, "Title", "txt_service_gift_code", {640, 90}, 44)->gameObject(), {-40, 300},
                           {640, 90});
        screenkit::AddLabel("txt_gift_code_enter", root, "btnGiftCode");
        screenkit::AddLabel("txt_service_fanpage", root, "btnFanpage");
    });
    RegisterPopupTemplate<UIDialogGiftCode>([](engine::GameObject& root, UIDialogGiftCode& p) {
        engine::Ref<UIDialogGiftCode> self(&p);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->Hide(); });
        p.btnConfirm = AddButton(root, "btnConfirm", [self] { if (self) self->checkcode(); });
        p.FillText = AddText(root, "FillText");
        p.FillText->SetText(Localize("txt_gift_code_hint"));
        p.FillText->SetAlignment(engine::TextAnchor::MiddleCenter);
        p.TextEr = AddText(root, "TextEr");
        // A starting text on a line that Show hides; Done replaces it with the message for the
        // actual answer before showing it.
        p.TextEr->SetText(Localize("txt_gift_code_error"));
        p.TextEr->SetAlignment(engine::TextAnchor::MiddleCenter);
        auto* field = AddUiChild(root, "InputCode", {600, 100});
        p.input = field->AddComponent<engine::InputField>();
        // Limits what can be typed, so the promotional code must also fit in 16 characters.
        p.input->SetCharacterLimit(16);
        // The field's face and the code as typed.
        field->AddComponent<engine::Image>()->SetColor({0.12f, 0.14f, 0.22f, 1.0f});
        engine::Text* typed = AddText(*field, "Text", {560, 80});
        typed->SetAlignment(engine::TextAnchor::MiddleCenter);
        typed->SetFontSize(40);
        // Connects the field to the text that displays the typing; checkcode reads the code from
        // the field and not from this text.
        p.input->SetTextComponent(typed);
        screenkit::LayOut(root, kGiftCodeLayout);
        screenkit::AddBackdrop(root, "Frame", {0, 90}, {920, 640});
        screenkit::Place(screenkit::AddCaption(root, "Title", "txt_service_gift_code", {640, 90}, 44)->gameObject(), {-40, 300},
                           {640, 90});
        screenkit::AddLabel("txt_gift_code_confirm", root, "btnConfirm");
    });
}
