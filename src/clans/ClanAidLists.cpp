#include "clans/ClanAidLists.h"

#include "clans/ClanAidNotice.h"

#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanActivities.h"
#include "clans/ClanAidScreens.h"
#include "clans/ClanUi.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/GAMESTATE.h"
#include "social/Avatars.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using clan_ui::Click;
using clan_ui::Localize;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// The side of an item's picture on a row.
constexpr float kPictureSide = 100.0f;

// The list's header: which of the two parts is shown.
template <class Popup>
void ShowHeader(Popup& popup, bool any) {
    SetShown(popup.noReq, !any);
    SetShown(popup.hasReq, any);
}

// The list as long as the rows it shows, from the top of its view.
void FitToRows(const std::vector<engine::Ref<UiAidPack>>& rows) {
    UiAidPack* first = rows.empty() ? nullptr : rows.front().get();
    if (engine::Transform* content = first ? first->transform()->parent() : nullptr) clan_ui::FitRows(content->gameObject());
}

}  // namespace

// --- the row ---

void UiAidPack::Show(const ClanAid& aid, bool canAccept) {
    data = aid;
    isClaim = false;
    const int value = static_cast<int>(aid.aidType);
    if (value < 1 || value > kItems) return;
    const size_t index = static_cast<size_t>(value - 1);
    clan_ui::SetText(name.get(), aid.name);
    if (engine::Image* a = avatar.get(); a && !aid.userId.empty()) FBAvatarDownloader::Instance()->DownloadAvatar(a, aid.userId);
    if (engine::Image* pack = sptPack.get(); pack && index < spriteItem.size()) {
        pack->SetSprite(spriteItem[index]);
        const float side = clan_aid::PictureSide(aid.aidType, kPictureSide);
        engine::RectTransform::Of(pack->gameObject())->SetSizeDelta({side, side});
    }
    const int count = countOfItem[index];
    clan_ui::SetText(countItem.get(), count == 1 ? "x1" : clan_ui::N0(count));
    clan_ui::SetText(itemName.get(), Localize(clan_aid::ItemNameKey(aid.aidType)));
    if (aid.userId == GAMESTATE::user_id && txtBtnCancel) {
        isClaim = aid.approved;
        if (engine::Image* background = imgItem.get()) background->SetSprite(isClaim ? sprClaim : sprDefault);
        txtBtnCancel->SetText(Localize(isClaim ? "btn_claim" : "clan_txt111"));
    }
    if (engine::Button* accept = btnAccept.get()) accept->SetInteractable(canAccept);
    gameObject()->SetActive(true);
}

void UiAidPack::Cancel() {
    Click();
    engine::Ref<UiAidPack> self(this);
    if (isClaim) {
        // No waiting popup: a claim the server refuses shows nothing and the row stays.
        if (auto& claim = PeyroRequestBehaviour::mClaimClanAid) {
            claim->Request(data.aidId, [self](ClanAidType type) {
                if (self) self->Callback(type);
                else PeyroRequestBehaviour::AddItemClanAid(type);
            });
        }
        return;
    }
    auto& del = PeyroRequestBehaviour::mDelClanAid;
    if (!del) return;
    clan_aid::ShowWaiting();
    del->Request(
        data.aidId,
        [self](bool deleted) {
            if (self) self->CallbackCancel(deleted);
            else if (deleted) clan_aid::HideWaitingWith(Localize("btn_done"), "");
        },
        [self](const std::string& text) {
            if (self) self->CallbackCancel(text);
            else clan_aid::HideWaitingWith(text, "");
        });
}

void UiAidPack::Callback(ClanAidType aidType) {
    // The item was the server's to hand out: it is added once the server has marked it claimed.
    PeyroRequestBehaviour::AddItemClanAid(aidType);
    clan_aid::Say(Localize("btn_done"));
    HideRow();
}

void UiAidPack::CallbackCancel(bool deleted) {
    // A refusal is followed by its text, which hides the row.
    if (!deleted) return;
    clan_aid::HideWaitingWith(Localize("btn_done"), "");
    HideRow();
}

void UiAidPack::CallbackCancel(const std::string& text) {
    clan_aid::HideWaitingWith(text, "");
    HideRow();
}

void UiAidPack::Accept() {
    Click();
    engine::Ref<UiAidPack> self(this);
    // The record is the server's own answer, and the clan hears of the gift on the clan channel
    // (even when the list has closed meanwhile).
    clan_aid::Give(data, [self, record = data](bool given) {
        if (given) {
            ClanAid told = record;
            told.approved = true;
            clan_aid::Announce(told);
        }
        if (self) self->CallbackAccept(given);
    });
}

void UiAidPack::CallbackAccept(bool /*given*/) { HideRow(); }

void UiAidPack::ClickAvatar() {
    if (data.userId.empty()) return;
    engine::Image* a = avatar.get();
    UIFriendLeaderboard::ShowById(data.userId, a ? a->sprite() : nullptr);
}

void UiAidPack::HideRow() { gameObject()->SetActive(false); }

// --- the own list ---

void PopupListSendClanAid::Show(const std::vector<ClanAid>& list) {
    ShowHeader(*this, !list.empty());
    for (size_t i = 0; i < list.size() && i < listAidPack.size(); ++i) {
        if (UiAidPack* row = listAidPack[i].get()) row->Show(list[i], false);
    }
    FitToRows(listAidPack);
    BasePopup::Show(nullptr, true, nullptr);
}

void PopupListSendClanAid::ClaimAidClan(const std::string& aidId) {
    if (auto& claim = PeyroRequestBehaviour::mClaimClanAid) claim->Request(aidId, [](ClanAidType type) { PeyroRequestBehaviour::AddItemClanAid(type); });
}

void PopupListSendClanAid::Close() {
    Click();
    Hide();
}

// --- the clan's list ---

void PopupListReqClanAid::Show(const std::vector<ClanAid>& list, bool canAccept) {
    ShowHeader(*this, !list.empty());
    for (size_t i = 0; i < list.size() && i < listAidPack.size(); ++i) {
        // Nobody gives to themselves: the slot of one's own request stays as it was made.
        if (list[i].userId == GAMESTATE::user_id) continue;
        if (UiAidPack* row = listAidPack[i].get()) row->Show(list[i], canAccept);
    }
    FitToRows(listAidPack);
    BasePopup::Show(nullptr, true, nullptr);
}

void PopupListReqClanAid::Close() {
    Click();
    Hide();
}

// --- templates ---

namespace {

constexpr float kRowHeight = 170.0f;

// A row under `content` at slot `i`: the item, its quantity, the asker and, for the own list,
// the claim/cancel button with its label, for the clan's list the give button.
UiAidPack* AddRow(engine::GameObject& content, int i, int slots, bool own) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    engine::GameObject* object = VASKPlugins::AddUiChild(content, "Aid" + std::to_string(i), {900, kRowHeight - 10});
    auto* row = object->AddComponent<UiAidPack>();
    engine::Ref<UiAidPack> self(row);
    for (int item = 1; item <= UiAidPack::kItems; ++item) row->spriteItem.push_back(clan_aid::ItemSprite(static_cast<ClanAidType>(item)));
    row->sprClaim = "UI/ClanAid/Claim";
    row->sprDefault = "UI/ClanAid/Default";
    engine::Button* avatar = AddButton(*object, "Avatar", [self] { if (self) self->ClickAvatar(); });
    row->avatar = avatar->gameObject()->GetComponent<engine::Image>();
    // The stand-in face until the asker's own picture arrives.
    row->avatar->SetSprite(UIFriendLeaderboard::kDefaultAvatar);
    row->name = AddText(*object, "Name", {360, 70});
    row->name->SetAlignment(engine::TextAnchor::MiddleLeft);
    row->itemName = AddText(*object, "TxtItem", {360, 50});
    row->itemName->SetAlignment(engine::TextAnchor::MiddleLeft);
    row->itemName->SetFontSize(28);
    row->itemName->SetColor({0.75f, 0.85f, 1.0f, 1.0f});
    row->sptPack = AddImage(*object, "SptPack", {kPictureSide, kPictureSide});
    row->countItem = AddText(*object, "CountItem", {180, 60});
    row->countItem->SetAlignment(engine::TextAnchor::MiddleCenter);
    static constexpr screenkit::Spot kCommon[] = {
        {"Avatar", -380, 0, 120, 120}, {"Name", -120, 25, 360, 60}, {"TxtItem", -120, -30, 360, 50}, {"SptPack", 110, 15, kPictureSide, kPictureSide}, {"CountItem", 110, -55, 180, 50},
    };
    screenkit::LayOut(*object, kCommon);
    if (own) {
        engine::Button* cancel = AddButton(*object, "BtnCancel", [self] { if (self) self->Cancel(); });
        row->btnCancel = cancel;
        row->imgItem = cancel->gameObject()->GetComponent<engine::Image>();
        row->txtBtnCancel = AddText(*cancel->gameObject(), "TxtBtnCancel", {220, 80});
        row->txtBtnCancel->SetAlignment(engine::TextAnchor::MiddleCenter);
        screenkit::Place(cancel->gameObject(), {330, 0}, {220, 100});
    } else {
        engine::Button* accept = AddButton(*object, "BtnAccept", [self] { if (self) self->Accept(); });
        row->btnAccept = accept;
        screenkit::Place(accept->gameObject(), {330, 0}, {220, 100});
        screenkit::AddLabel("txt_aid_give", *object, "BtnAccept");
    }
    // Slot 0 at the top of the content.
    screenkit::Place(object, {0, kRowHeight * (static_cast<float>(slots) / 2.0f - static_cast<float>(i) - 0.5f)}, {900, kRowHeight - 10});
    object->SetActive(false);
    return row;
}

// The parts both lists share: the close button, the empty and the filled view, and `slots` rows
// in a scrolling list under the filled view.
template <class Popup>
void FillList(engine::GameObject& root, Popup& popup, int slots, bool own) {
    using VASKPlugins::AddUiChild;
    engine::Ref<Popup> self(&popup);
    // The panel under the list, and the list's name over it.
    VASKPlugins::AddImage(root, "Frame", {1000, 1640});
    AddUiChild(root, "TxtTitle");
    popup.btnClose = VASKPlugins::AddButton(root, "BtnClose", [self] { if (self) self->Close(); });
    popup.noReq = AddUiChild(root, "NoReq", {800, 200});
    engine::GameObject* has = AddUiChild(root, "HasReq", {940, 1300});
    popup.hasReq = has;
    // The rows scroll inside the view and show only there; each showing fits the list to the
    // rows it fills (FitToRows), so a drag ends at the last request.
    engine::GameObject* content = screenkit::ScrollRows(*has, slots, kRowHeight);
    for (int i = 0; i < slots; ++i) popup.listAidPack.push_back(AddRow(*content, i, slots, own));
    static constexpr screenkit::Spot kLayout[] = {
        {"Frame", 0, 0, 1000, 1640},       {"TxtTitle", -60, 740, 700, 90}, {"BtnClose", 420, 740, 120, 120},
        {"NoReq", 0, 0, 800, 200}, {"HasReq", 0, -40, 940, 1300},
    };
    screenkit::LayOut(root, kLayout);
    screenkit::AddLabel(own ? "txt_aid_my_requests" : "txt_aid_clan_requests", root, "TxtTitle");
    screenkit::AddLabel("txt_aid_no_requests", root, "NoReq");
    popup.noReq.get()->SetActive(false);
    has->SetActive(false);
}

}  // namespace

void PopupListSendClanAid::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<PopupListSendClanAid>(
        [](engine::GameObject& root, PopupListSendClanAid& p) { FillList(root, p, kSlots, true); });
}

void PopupListReqClanAid::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<PopupListReqClanAid>(
        [](engine::GameObject& root, PopupListReqClanAid& p) { FillList(root, p, kSlots, false); });
}
