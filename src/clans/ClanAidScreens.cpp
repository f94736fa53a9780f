/*
 * Runs the aid popup, from reading the two cooldowns to asking for an item and opening the two
 * request lists, and holds the helpers for giving and announcing that the list rows use too. A
 * server call follows one path: the waiting popup goes up, the request is sent, and the answer
 * takes the waiting popup down before a message or the next popup appears. Answers may arrive
 * after the screen has gone, so callbacks hold an engine::Ref and test it before use. The cooldown
 * flags set by ShowAsk and ShowAid drive Update, and the gift flag also decides whether the clan's
 * list offers its give buttons.
 */
#include "clans/ClanAidScreens.h"

#include <cstdio>

#include "backend/PeyroRequestBehaviour.h"
#include "chat/ChatHandler.h"
#include "chat/ChatRecords.h"
#include "clans/ClanActivityScreens.h"
#include "clans/ClanAidLists.h"
#include "clans/ClanAidNotice.h"
#include "engine/ui/Image.h"
#include "engine/Transform.h"
#include "clans/ClanUi.h"
#include "engine/GameObject.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/dialogs/UIWating.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "profile/GAMESTATE.h"
#include "clans/ClanActivities.h"
#include "clans/ClanOperations.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using clan_ui::Click;
using clan_ui::Localize;
using clan_aid::HideWaiting;
using clan_aid::HideWaitingWith;
using clan_aid::Say;
using clan_aid::ShowWaiting;
std::string CountDown(const DateTime& until) { return ClanClock(until - DateTime::DeviceUtcNow()); }

}  // namespace

void PopupClanAid::Open() {
    Click();
    ReadAndShow();
}

// The popup is not opened directly: it needs both waits from the server first, and a refusal shows
// only the server's text.
void PopupClanAid::ReadAndShow() {
    auto& info = PeyroRequestBehaviour::mGetClanAidInfo;
    if (!info) return;
    ShowWaiting();
    info->Request(
        [](int64_t ask, int64_t accept) {
            // The popup comes up once the waiting popup is out of the way.
            HideWaiting([ask, accept] {
                if (PopupClanAid* popup = PopupClanAid::Instance()) popup->Show(ask, accept);
            });
        },
        [](const std::string& text) { HideWaitingWith(text, ""); });
}

void PopupClanAid::Show(int64_t timeAsk, int64_t timeAccept) {
    ShowAsk(timeAsk);
    ShowAid(timeAccept);
    BasePopup::Show(nullptr, true, nullptr);
}

// Takes the seconds left until the next ask; anything below 1 means ready. It runs when the popup
// opens and again after a successful ask, when the fresh wait switches the ask buttons off.
void PopupClanAid::ShowAsk(int64_t timeAsk) {
    const bool ready = timeAsk < 1;
    if (ready) {
        if (txtTimeWaitAsk) txtTimeWaitAsk->SetText(Localize("market_7"));
    } else {
        // The end time is stored instead of a running count, so Update can work out the rest at
        // any frame without drift. Start and end both come from the device clock, so a clock that
        // is merely set wrong does not change the wait.
        TStimeAsk = DateTime::DeviceUtcNow() + TimeSpan::FromWholeSeconds(timeAsk);
        countTimeAsk = true;
    }
    for (const engine::Ref<UiBegClan>& ask : listBegClan) {
        if (UiBegClan* button = ask.get()) ready ? button->Active() : button->InActive();
    }
}

// Besides feeding the label, countTimeAid is what CallbackListAid reads: while it is set, the
// clan's list opens with its give buttons off.
void PopupClanAid::ShowAid(int64_t timeAccept) {
    if (timeAccept < 1) {
        if (txtTimeAccpet) txtTimeAccpet->SetText(Localize("market_7"));
        return;
    }
    TStimeAid = DateTime::DeviceUtcNow() + TimeSpan::FromWholeSeconds(timeAccept);
    countTimeAid = true;
}

void PopupClanAid::Update() {
    // The flag comes by reference because the tick that finds no time left also ends the count.
    const auto tick = [](bool& counting, const DateTime& until, engine::Text* label) {
        if (!counting) return;
        if ((until - DateTime::DeviceUtcNow()).TotalSeconds() > 0) {
            if (label) label->SetText(CountDown(until));
            return;
        }
        if (label) label->SetText(Localize("market_7"));
        // Clearing the flag means the ready text is written once and not at each frame. For the
        // gift clock it also lets the next opened clan list offer gifts.
        counting = false;
    };
    tick(countTimeAsk, TStimeAsk, txtTimeWaitAsk);
    tick(countTimeAid, TStimeAid, txtTimeAccpet);
}

// --- the ask buttons ---

void UiBegClan::Active() {
    if (engine::Button* b = btnBeg.get()) b->SetInteractable(true);
}

void UiBegClan::InActive() {
    if (engine::Button* b = btnBeg.get()) b->SetInteractable(false);
}

void UiBegClan::Beg() {
    Click();
    auto& ask = PeyroRequestBehaviour::mAskClanAid;
    if (!ask) return;
    ShowWaiting();
    // The button can be destroyed while the request is under way, so the callbacks test this
    // reference and fall back to showing the result without it.
    engine::Ref<UiBegClan> self(this);
    ask->Request(
        type,
        [self](const ClanAid& aid, int64_t seconds) {
            if (self) {
                self->Callback(aid, seconds);
                return;
            }
            // The screen went, the request stands: the clan still hears of it.
            HideWaitingWith(Localize("txt_want_done"), Localize("clan_txt120"));
            clan_aid::Announce(aid);
        },
        [self](const std::string& text) {
            if (self) self->Callback(text);
            else HideWaitingWith(text, Localize("clan_txt120"));
        });
}

// `seconds` is the wait until the next ask. The popup may be gone even though the button's
// callback runs, hence the test; the announcement does not depend on it.
void UiBegClan::Callback(const ClanAid& aid, int64_t seconds) {
    HideWaitingWith(Localize("txt_want_done"), Localize("clan_txt120"));
    if (PopupClanAid* popup = mPopupClanAid.get()) popup->ShowAsk(seconds);
    // The clan hears of it as the server recorded it.
    clan_aid::Announce(aid);
}

void UiBegClan::Callback(const std::string& text) { HideWaitingWith(text, Localize("clan_txt120")); }

// --- the lists ---

void PopupClanAid::ListAsk() {
    Click();
    auto& fetch = PeyroRequestBehaviour::mFetchSentClanAid;
    if (!fetch) return;
    ShowWaiting();
    engine::Ref<PopupClanAid> self(this);
    fetch->Request(
        [self](const Clan::ClanAidList& list) {
            // With the popup gone the list is dropped, but the waiting popup must still come down
            // or it would stay over the screen.
            if (self) self->CallbackListASk(list);
            else HideWaiting(nullptr);
        },
        [self](const std::string& text) {
            if (self) self->CallBackError(text);
            else HideWaitingWith(text, "");
        });
}

// Takes the same path as ListAsk, but with the clan's requests and an answer that also weighs the
// gift cooldown.
void PopupClanAid::ListAid() {
    Click();
    auto& fetch = PeyroRequestBehaviour::mFetchClanAid;
    if (!fetch) return;
    ShowWaiting();
    engine::Ref<PopupClanAid> self(this);
    fetch->Request(
        [self](const Clan::ClanAidList& list) {
            if (self) self->CallbackListAid(list);
            else HideWaiting(nullptr);
        },
        [self](const std::string& text) {
            if (self) self->CallBackError(text);
            else HideWaitingWith(text, "");
        });
}

void PopupClanAid::CallbackListASk(const std::vector<ClanAid>& list) {
    // The list is copied into the closure, since it runs once the waiting popup has closed, when
    // the referenced list may no longer exist.
    HideWaiting([list] {
        if (PopupListSendClanAid* popup = PopupListSendClanAid::Instance()) popup->Show(list);
    });
}

void PopupClanAid::CallbackListAid(const std::vector<ClanAid>& list) {
    // Gifts wait for the gift cooldown as this popup last read it; the server decides all the same.
    const bool canAccept = !countTimeAid;
    HideWaiting([list, canAccept] {
        if (PopupListReqClanAid* popup = PopupListReqClanAid::Instance()) popup->Show(list, canAccept);
    });
}

void PopupClanAid::CallBackError(const std::string& text) { HideWaitingWith(text, ""); }

namespace clan_aid {

void Say(const std::string& text, const std::string& title) {
    if (auto* dialog = DialogConfirm::Instance()) dialog->Show(text, nullptr, nullptr, title);
}

void ShowWaiting() {
    if (auto* waiting = UIWating::Instance()) waiting->Show();
}

// `then` runs in both cases: after the waiting popup closes, or at once when there is none.
// Callers can therefore put the next step in it without checking.
void HideWaiting(std::function<void()> then) {
    if (auto* waiting = UIWating::Current()) {
        waiting->Hide(std::move(then), "");
    } else if (then) {
        then();
    }
}

// The text replaces the waiting popup; if that popup cannot be had, a plain dialog shows it so the
// message is not lost.
void HideWaitingWith(const std::string& text, const std::string& title) {
    if (auto* waiting = UIWating::Instance()) {
        waiting->Hide(text, nullptr, title);
    } else {
        Say(text, title);
    }
}

void Announce(const ClanAid& aid, const ChannelData* channel) {
    ChatHandler* chat = ChatHandler::Existing();
    if (!chat) return;
    ClanAidData notice;
    // Copies just the ClanAid part; the members ClanAidData adds keep their initial values.
    static_cast<ClanAid&>(notice) = aid;
    chat->SendClanAidNotice(ToJson(notice), channel);
}

// `answered` is called only after the server has replied. When the player cannot give the item, or
// there is no request object, it is not called, so a list row stays and can be tried again.
void Give(const ClanAid& record, std::function<void(bool)> answered) {
    if (!PeyroRequestBehaviour::CheckValidAcceptClanAid(record.aidType)) {
        Say(Localize("market_3"));
        return;
    }
    auto& accept = PeyroRequestBehaviour::mAcceptClanAid;
    if (!accept) return;
    ShowWaiting();
    accept->Request(
        record.aidId,
        [record, answered](int point) {
            // The item is taken from the player only after the server accepted, so a refusal costs
            // nothing.
            PeyroRequestBehaviour::MinusClanAid(record.aidType);
            std::string text = Localize("txt_give_done");
            // The 3 is the length of "{0}": with 5 points, "+{0}" becomes "+5". A translation
            // without the marker is shown unchanged.
            if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(point));
            HideWaitingWith(text, "");
            if (auto& mail = PeyroRequestBehaviour::mSendInbox) {
                Inbox note;
                note.userId = GAMESTATE::user_id;
                note.name = GAMESTATE::name;
                note.toUserId = record.userId;
                note.title = "Item Request Accepted";
                note.text = "I accepted your item request, go inside Give & Take section to claim it.";
                // Both handlers are empty on purpose of order: the gift already stands, so the
                // outcome of the mail changes nothing.
                mail->Request(note, [](bool) {}, [](const std::string&) {});
            }
            if (answered) answered(true);
        },
        [answered](const std::string& text) {
            HideWaitingWith(text, "");
            // A refusal is reported too, and the list row hides on it just as on success.
            if (answered) answered(false);
        });
}

}  // namespace clan_aid

void PopupClanAid::Close() { Hide(); }

namespace {

// The popup on its panel: title and close at the top, the two cooldowns under their names, the
// ask buttons in rows of four (each the item's picture, its name and how much one unit is), and
// the two lists at the foot.
constexpr int kAskColumns = 4;
constexpr float kAskWidth = 210.0f;
constexpr float kAskHeight = 200.0f;
constexpr float kAskTop = 330.0f;

// Each entry is a name, a position and a size. The names must match the children FillAidPopup
// creates; the ask buttons are absent because its loop places them.
constexpr screenkit::Spot kAidLayout[] = {
    {"Frame", 0, 0, 1000, 1640},
    {"TxtTitle", -60, 740, 700, 90},
    {"BtnClose", 420, 740, 120, 120},
    {"TxtAskName", -250, 610, 440, 60},
    {"TxtTimeWaitAsk", -250, 540, 440, 70},
    {"TxtAidName", 250, 610, 440, 60},
    {"TxtTimeAccpet", 250, 540, 440, 70},
    {"BtnListAsk", -230, -700, 400, 130},
    {"BtnListAid", 230, -700, 400, 130},
};

// What an ask button shows: the item's picture over its name and its unit.
void DressAskButton(engine::GameObject& button, ClanAidType type) {
    using screenkit::Place;
    const float side = clan_aid::PictureSide(type, 90.0f);
    engine::Image* picture = VASKPlugins::AddImage(button, "Item", {side, side});
    picture->SetSprite(clan_aid::ItemSprite(type));
    // The picture lies over the button, so it must let taps through to it.
    picture->SetRaycastTarget(false);
    Place(picture->gameObject(), {0, 40}, {side, side});
    Place(VASKPlugins::AddUiChild(button, "TxtName"), {0, -30}, {200, 44});
    screenkit::AddLabel(clan_aid::ItemNameKey(type), button, "TxtName");
    // The label child exists only once AddLabel has run, so the font size has to be set after it.
    if (engine::Transform* label = button.transform()->Find("TxtName/Label")) label->gameObject()->GetComponent<engine::Text>()->SetFontSize(28);
    engine::Text* unit = VASKPlugins::AddText(button, "TxtCount", {200, 40});
    unit->SetFontSize(28);
    unit->SetAlignment(engine::TextAnchor::MiddleCenter);
    unit->SetText(clan_aid::UnitText(type));
    Place(unit->gameObject(), {0, -70}, {200, 40});
}

void FillAidPopup(engine::GameObject& root, PopupClanAid& popup) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using screenkit::Place;
    popup.root = &root;
    engine::Ref<PopupClanAid> self(&popup);
    // The panel under everything the popup holds.
    VASKPlugins::AddImage(root, "Frame", {1000, 1640});
    // These three are bare holders, positioned by LayOut and given their text by AddLabel further
    // down.
    VASKPlugins::AddUiChild(root, "TxtTitle");
    VASKPlugins::AddUiChild(root, "TxtAskName");
    VASKPlugins::AddUiChild(root, "TxtAidName");
    popup.txtTimeWaitAsk = AddText(root, "TxtTimeWaitAsk", {440, 70});
    popup.txtTimeAccpet = AddText(root, "TxtTimeAccpet", {440, 70});
    for (int i = 0; i < PopupClanAid::kItems; ++i) {
        // Created without an action, because the handler needs the UiBegClan component, which can
        // only be added once the button's object exists.
        engine::Button* button = AddButton(root, "Ask" + std::to_string(i + 1), nullptr);
        auto* beg = button->gameObject()->AddComponent<UiBegClan>();
        // Item values start at 1, so button 0 asks for item 1.
        beg->type = static_cast<ClanAidType>(i + 1);
        beg->btnBeg = button;
        beg->mPopupClanAid = self;
        engine::Ref<UiBegClan> ask(beg);
        button->onClick.AddListener([ask] { if (ask) ask->Beg(); });
        popup.listBegClan[static_cast<size_t>(i)] = ask;
        // Centres four columns on 0: i = 0 gives -1.5 and x = -330, i = 3 gives 1.5 and x = 330.
        // With i = 4 the second row starts, back at x = -330 and 210 lower, at y = 120.
        const float column = static_cast<float>(i % kAskColumns) - (kAskColumns - 1) / 2.0f;
        const float row = static_cast<float>(i / kAskColumns);
        Place(button->gameObject(), {column * (kAskWidth + 10.0f), kAskTop - row * (kAskHeight + 10.0f)}, {kAskWidth, kAskHeight});
        DressAskButton(*button->gameObject(), beg->type);
    }
    popup.btnListAsk = AddButton(root, "BtnListAsk", [self] { if (self) self->ListAsk(); });
    popup.btnListAid = AddButton(root, "BtnListAid", [self] { if (self) self->ListAid(); });
    popup.btnClose = AddButton(root, "BtnClose", [self] { if (self) self->Close(); });
    // Runs after the children are made, since the layout refers to them by name.
    screenkit::LayOut(root, kAidLayout);
    screenkit::AddLabel("txt_clan_aid_title", root, "TxtTitle");
    screenkit::AddLabel("txt_aid_next_ask", root, "TxtAskName");
    screenkit::AddLabel("txt_aid_next_give", root, "TxtAidName");
    screenkit::AddLabel("txt_aid_my_requests", root, "BtnListAsk");
    screenkit::AddLabel("txt_aid_clan_requests", root, "BtnListAid");
}

}  // namespace

void PopupClanAid::RegisterTemplate() { VASKPlugins::RegisterPopupTemplate<PopupClanAid>(FillAidPopup); }
