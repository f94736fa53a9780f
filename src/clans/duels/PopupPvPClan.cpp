/*
 * Runs the clan duel popups on the clan home: the duel popup itself, the lists of received and
 * sent challenges, and the challenge button on another clan's information. PopupPvPClan::Build
 * creates them hidden and sets each popup's current_, so it has to run before anything opens them.
 * A press usually shows the waiting popup, sends a request through one of PeyroRequestBehaviour's
 * hooks, and lets the reply close the waiting popup before a text or the next popup appears. Rows
 * keep a copy of the challenge they show, and their buttons act on that copy. Open popups are
 * tracked in ClanHomeManager's `popup` list, which the push and pop helpers keep in step with what
 * is visible.
 */
#include "clans/duels/PopupPvPClan.h"

#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanHomeManager.h"
#include "clans/duels/ClanDuel.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/dialogs/UIWating.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "round/actions/ButtonActions.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "clans/ClanActivities.h"
#include "clans/ClanOperations.h"
#include "framework/screenkit/ScreenKit.h"

namespace clan_duel {

// Shows the popup and makes it the last entry of the home's list. Erasing first keeps an object
// from being listed twice when it is shown again: pushing A onto [A, B, C] gives [B, C, A].
// Without a clan home the popup is still shown, just not tracked.
void PushClanPopup(engine::GameObject* object) {
    if (!object) return;
    object->SetActive(true);
    if (ClanHomeManager* home = ClanHomeManager::Existing()) {
        std::erase(home->popup, object);
        home->popup.push_back(object);
    }
}

// Removes the popup wherever it stands, not only from the end: closing B in [A, B, C] leaves [A,
// C]. The other popups keep their state, and closing one that is not listed is harmless.
void PopClanPopup(engine::GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    if (ClanHomeManager* home = ClanHomeManager::Existing()) std::erase(home->popup, object);
}

namespace {

using screenkit::Localize;

void ShowWaiting() {
    if (UIWating* waiting = UIWating::Instance()) waiting->Show();
}
// Closes the waiting popup with `text` under `title`.
void CloseWaitingWith(const std::string& text, const std::string& title) {
    // The text is handed to the waiting popup, which closes with it. If there is none, the confirm
    // dialog shows the text instead, so the result of a request is not lost.
    if (UIWating* waiting = UIWating::Instance()) {
        waiting->Hide(text, nullptr, title);
    } else if (DialogConfirm* dialog = DialogConfirm::Instance()) {
        dialog->Show(text, nullptr, nullptr, title);
    }
}
// Lets the next popup open only through the closing of the waiting one. With no waiting popup
// `then` runs at once; it is tested first because calling an empty std::function throws.
void CloseWaitingThen(std::function<void()> then) {
    if (UIWating* waiting = UIWating::Instance()) {
        waiting->Hide(std::move(then), "");
    } else if (then) {
        then();
    }
}
// This helper and the two after it accept a null widget and do nothing, so callers can pass fields
// that have not been set.
void SetAvatar(engine::Image* image, int avatar, int vip) {
    if (image) image->SetSprite(GAMESTATE::Instance()->GetAvatarClan(avatar, vip));
}
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Keeps the clan information popup's challenge button for the leader of a clan, and hides it
// for the player's own clan (a clan cannot challenge itself).
class ChallengeSlot : public engine::Component {
public:
    // Decides anew each time the slot is enabled, which is also how a button hidden by Challenge
    // comes back. The player must lead a clan, and the clan shown must be another one: with own
    // clan 12, showing 12 hides the button and showing 30 leaves it visible. The button may still
    // be null here, because Build adds this component before it assigns the field; SetActive
    // allows for that.
    void OnEnable() override {
        const int32_t shown = ClanHomeManager::Existing() ? ClanHomeManager::Existing()->inforClan.clanId : 0;
        SetActive(button, GAMESTATE::clanInfo.clanId != 0 && PeyroRequestBehaviour::CheckLeaderClan() &&
                              shown != GAMESTATE::clanInfo.clanId);
    }
    // Sends the challenge to the clan whose information is open at the moment of the press. Both
    // checks come before the waiting popup is shown, since with no request sent nothing would
    // close it.
    void Challenge() {
        auto& send = PeyroRequestBehaviour::mSendClanPvP;
        ClanHomeManager* home = ClanHomeManager::Existing();
        if (!send || !home) return;
        PlayClickSound();
        ShowWaiting();
        engine::Ref<ChallengeSlot> self(this);
        send->Request(
            home->inforClan.clanId,
            [self](bool ok) {
                // The button goes away whatever the answer, so the same view cannot send a second
                // challenge. A false result closes nothing here; on failure it is the text
                // callback that closes the waiting popup.
                if (self) SetActive(self->button, false);
                if (ok) CloseWaitingWith(Localize("txt_challegen_success"), Localize("clan_txt01"));
            },
            [self](const std::string& text) {
                if (self) SetActive(self->button, false);
                CloseWaitingWith(text, Localize("clan_txt01"));
            });
    }
    engine::GameObject* button = nullptr;
};

}  // namespace

// Reads a clan's full information and opens it on the clan home. The rows and the duel popup all
// come through here when a clan's picture or details are pressed.
void ShowClanInfor(int32_t clanId) {
    auto& read = PeyroRequestBehaviour::mReadFullClanInfor;
    if (!read) return;
    PlayClickSound();
    ShowWaiting();
    read->Request(
        "", clanId,
        [](const Clan::ReadFullClanInfoResponse& data) {
            // The response is copied into the inner function, because that may run after this
            // callback has returned and its reference has ended. The clan home is looked up again
            // at that point for the same reason.
            CloseWaitingThen([data] {
                if (ClanHomeManager* home = ClanHomeManager::Existing()) home->ShowInfor(data);
            });
        },
        [](bool) { CloseWaitingThen(nullptr); });
}

}  // namespace clan_duel

using clan_duel::CloseWaitingThen;
using clan_duel::CloseWaitingWith;
using clan_duel::Localize;
using clan_duel::SetActive;
using clan_duel::SetAvatar;
using clan_duel::SetText;
using clan_duel::ShowWaiting;

// --- received challenges ---

void ShowListClanPvPReq::Show(const Clan::ClanPvPReq& data) {
    // Kept for the row's buttons: Answer takes the request id from it and ClickClanAvatar the clan
    // id. A row therefore has to be shown with data before it is used.
    thisData = data;
    SetAvatar(avatar, data.clanAvatar, data.clanAvatarVip);
    SetText(name, data.clanName.value_or(""));
}

// Both buttons end here and differ only in `accept`. The reference to the row is tested in the
// callbacks because the reply may arrive after the row has been destroyed.
void ShowListClanPvPReq::Answer(bool accept) {
    auto& approve = PeyroRequestBehaviour::mApproveClanPvP;
    if (!approve) return;
    ShowWaiting();
    engine::Ref<ShowListClanPvPReq> self(this);
    approve->Request(
        accept, thisData.reqId.value_or(""),
        [self, accept](bool ok) {
            // The row is hidden on every outcome, errors included, and stays so until the list is
            // shown again with fresh data.
            if (self) self->gameObject()->SetActive(false);
            if (!ok) return;  // the failure's text follows
            if (!accept) return CloseWaitingWith("Done", "Clan");
            // The match arrives with the clan's next read, which reloads the clan home.
            CloseWaitingThen([] { PeyroRequestBehaviour::InitClan(); });
        },
        [self](const std::string& text) {
            if (self) self->gameObject()->SetActive(false);
            CloseWaitingWith(text, "Clan");
        });
}

void ShowListClanPvPReq::Reject() { Answer(false); }
void ShowListClanPvPReq::Accept() { Answer(true); }
void ShowListClanPvPReq::ClickClanAvatar() { clan_duel::ShowClanInfor(thisData.clanId); }

// Fills rows from the top and hides the rest: with two challenges, rows 0 and 1 are shown and the
// others switched off. Challenges beyond the number of rows are not displayed. An empty list
// leaves the rows as they were, which is not seen because their panel is hidden.
void PopupListReqClanPvP::Show(const Clan::ClanPvPReqList& data) {
    const size_t n = data.size();
    if (n > 0) {
        for (size_t i = 0; i < listSend.size(); ++i) {
            ShowListClanPvPReq* row = listSend[i];
            if (!row) continue;
            row->gameObject()->SetActive(i < n);
            if (i < n) row->Show(data[i]);
        }
    }
    SetActive(hasReq, n > 0);
    SetActive(noReq, n == 0);
    clan_duel::PushClanPopup(root);
}

// Sends the request without a waiting popup and ignores both outcomes, so the caller learns
// nothing of the result.
void PopupListReqClanPvP::DeleteReq(const std::string& reqId) {
    if (auto& cancel = PeyroRequestBehaviour::mCancelSentClanPvP) cancel->Request(reqId, [](bool) {}, [](const std::string&) {});
}

void PopupListReqClanPvP::Close() { clan_duel::PopClanPopup(root); }

// --- sent challenges ---

void ShowListSendClanPvPReq::Show(const Clan::ClanPvPReq& data) {
    // The same request type as in the received list, but read from the other side: the `to` fields
    // describe the clan that was challenged.
    thisData = data;
    SetAvatar(avatar, data.toClanAvatar, data.toClanAvatarVip);
    SetText(name, data.toClanName.value_or(""));
}

// Withdraws this row's challenge and hides the row whether that succeeds or fails. Success and
// error texts share one title.
void ShowListSendClanPvPReq::CancelRequest() {
    auto& cancel = PeyroRequestBehaviour::mCancelSentClanPvP;
    if (!cancel) return;
    ShowWaiting();
    engine::Ref<ShowListSendClanPvPReq> self(this);
    cancel->Request(
        thisData.reqId.value_or(""),
        [self](bool ok) {
            if (self) self->gameObject()->SetActive(false);
            if (ok) CloseWaitingWith(Localize("txt_success"), Localize("clan_txt120"));
        },
        [self](const std::string& text) {
            if (self) self->gameObject()->SetActive(false);
            CloseWaitingWith(text, Localize("clan_txt120"));
        });
}

void ShowListSendClanPvPReq::ClickClanAvatar() { clan_duel::ShowClanInfor(thisData.toClanId); }

void PopupShowListSendClanPvPReq::Show(const Clan::ClanPvPReqList& data) {
    const size_t n = data.size();
    if (n > 0) {
        for (size_t i = 0; i < listSend.size(); ++i) {
            ShowListSendClanPvPReq* row = listSend[i];
            if (!row) continue;
            // The range test has to stay first, as the next branch reads data[i]. With three
            // challenges of which the second was refused, rows 0 and 2 are filled, row 1 is left
            // untouched while its request is deleted, and rows from 3 on are hidden.
            if (i >= n) {
                row->gameObject()->SetActive(false);
            } else if (data[i].status == JoinClanReqStatus::REJECTED) {
                // A refused challenge is cleared; the row keeps what it showed.
                DeleteReq(data[i].reqId.value_or(""));
            } else {
                row->gameObject()->SetActive(true);
                row->Show(data[i]);
            }
        }
    }
    SetActive(hasReq, n > 0);
    SetActive(noReq, n == 0);
    clan_duel::PushClanPopup(root);
}

void PopupShowListSendClanPvPReq::DeleteReq(const std::string& reqId) {
    auto& cancel = PeyroRequestBehaviour::mCancelSentClanPvP;
    if (!cancel) return;
    engine::Ref<PopupShowListSendClanPvPReq> self(this);
    // Either reply closes the whole popup. The function is copied into both callbacks and tests
    // its reference, so a late reply to a destroyed popup does nothing.
    const auto close = [self] {
        if (self) self->Close();
    };
    cancel->Request(reqId, [close](bool) { close(); }, [close](const std::string&) { close(); });
}

void PopupShowListSendClanPvPReq::Close() { clan_duel::PopClanPopup(root); }

// --- the duel popup ---

void PopupPvPClan::Show(const std::optional<Clan::ClanPvPMatch>& data) {
    // A match counts only if it has a non-empty id; a match object without one is treated like no
    // match at all.
    const bool inMatch = data && !data->matchId.value_or("").empty();
    if (inMatch) {
        // Kept for ClickAvatarClan. Outside a match it keeps its earlier value, but the button
        // that uses it sits in the InMatchPvP panel, which is hidden then.
        idOpClan = data->opClanId;
        SetText(OpnameClan, data->opClanName.value_or(""));
        SetAvatar(OpavatarClan, data->opClanAvatar, data->opClanAvatarVip);
        SetText(nameClan, GAMESTATE::clanInfo.name.value_or(""));
        SetAvatar(avatarClan, GAMESTATE::clanInfo.avatar, GAMESTATE::clanInfo.avatarVip);
    } else {
        const bool leader = PeyroRequestBehaviour::CheckLeaderClan();
        // The two panels are children of NotInMatch, so they need setting only in this branch: the
        // leader gets the challenge lists, other members the explanation.
        SetActive(Leader, leader);
        SetActive(Member, !leader);
    }
    SetActive(NotInMatch, !inMatch);
    SetActive(InMatchPvP, inMatch);
    clan_duel::PushClanPopup(root);
}

namespace {

// Reads one of the leader's challenge lists behind the waiting popup, then shows it in `List`.
template <class List, class Fetch>
void OpenChallengeList(Fetch& fetch) {
    // Tested before the waiting popup opens, since without a request no reply would come to close
    // it.
    if (!fetch) return;
    PlayClickSound();
    ShowWaiting();
    fetch->Request(
        [](const Clan::ClanPvPReqList& list) {
            // The list is copied because it has to outlive this callback. The popup is looked up
            // when the waiting one closes, so if it no longer exists nothing opens.
            CloseWaitingThen([list] {
                if (List* popup = List::Current()) popup->Show(list);
            });
        },
        [](const std::string& text) { CloseWaitingWith(text, Localize("clan_txt120")); });
}

}  // namespace

void PopupPvPClan::ClickListReq() { OpenChallengeList<PopupListReqClanPvP>(PeyroRequestBehaviour::mFetchReceivedClanPvP); }

void PopupPvPClan::ClicListSendReq() { OpenChallengeList<PopupShowListSendClanPvPReq>(PeyroRequestBehaviour::mFetchSentClanPvP); }

void PopupPvPClan::Fight() {
    PlayClickSound();
    clan_duel::InitClanPvP();
}

void PopupPvPClan::ClickAvatarClan() { clan_duel::ShowClanInfor(idOpClan); }

void PopupPvPClan::Help() {
    PlayClickSound();
    // Only the configured walkthrough video host is opened.
    if (ButtonActions::IsAllowedLink(GAMESTATE::videoPvPClan)) ButtonActions::OpenUrl(GAMESTATE::videoPvPClan);
}

void PopupPvPClan::Close() { clan_duel::PopClanPopup(root); }

void PopupPvPClan::ClickPvPClan() {
    PlayClickSound();
    if (PopupPvPClan* popup = Current()) popup->Show(GAMESTATE::clanPvPMatch);
}

bool PopupPvPClan::OpensByItself() {
    // True when the player has a clan, its match has an id and at least one turn is left. The
    // order matters: the match is optional, so it is tested before its id is read. A running match
    // with 0 turns left does not open the popup.
    return GAMESTATE::clanInfo.clanId != 0 && GAMESTATE::clanPvPMatch && !GAMESTATE::clanPvPMatch->matchId.value_or("").empty() &&
           GAMESTATE::turnPlayClanPvP > 0;
}

namespace {

// A challenge list on the clan home: its empty and filled panels, its rows (a clan's picture
// that opens its information, its name, and the buttons `actions` adds) and its close button.
template <class List, class Row, class Actions>
void BuildList(engine::GameObject& clanHome, const std::string& name, Actions actions) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = AddUiChild(clanHome, name, {700, 1000});
    auto* list = root->template AddComponent<List>();
    list->root = root;
    // Makes this list the one later found as current, so building the clan home again replaces the
    // earlier reference.
    List::current_ = engine::Ref<List>(list);
    list->noReq = AddUiChild(*root, "NoReq");
    list->hasReq = AddUiChild(*root, "HasReq", {700, 900});
    for (int i = 0; i < List::kRows; ++i) {
        auto* rowObject = AddUiChild(*list->hasReq, "Req" + std::to_string(i));
        auto* row = rowObject->template AddComponent<Row>();
        engine::Ref<Row> r(row);
        row->avatar = AddImage(*rowObject, "Avatar");
        AddButton(*row->avatar->gameObject(), "BtnAvatar", [r] { if (r) r->ClickClanAvatar(); });
        row->name = AddText(*rowObject, "Name");
        // Adds the buttons that differ between the two lists. It gets the row as a reference, so
        // the callbacks it makes can test that the row still exists.
        actions(*rowObject, r);
        rowObject->SetActive(false);
        // Stored by index, not appended, so listSend must already have room for kRows entries.
        list->listSend[static_cast<size_t>(i)] = row;
    }
    engine::Ref<List> l(list);
    AddButton(*root, "BtnClose", [l] { if (l) l->Close(); });
    root->SetActive(false);
}

}  // namespace

void PopupPvPClan::Build(engine::GameObject& clanHome, engine::GameObject* clanInfor) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;

    auto* root = AddUiChild(clanHome, "PopupPvPClan", {700, 1000});
    auto* popup = root->AddComponent<PopupPvPClan>();
    popup->root = root;
    current_ = engine::Ref<PopupPvPClan>(popup);
    engine::Ref<PopupPvPClan> self(popup);
    // Turns a method of the popup into a button callback. The method pointer is captured with the
    // reference, and the call is skipped once the popup is gone.
    const auto on = [self](void (PopupPvPClan::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };
    popup->NotInMatch = AddUiChild(*root, "NotInMatch", {700, 800});
    popup->Leader = AddUiChild(*popup->NotInMatch, "Leader", {700, 400});
    AddButton(*popup->Leader, "ListReq", on(&PopupPvPClan::ClickListReq));
    AddButton(*popup->Leader, "ListSendReq", on(&PopupPvPClan::ClicListSendReq));
    popup->Member = AddUiChild(*popup->NotInMatch, "Member", {700, 400});
    AddText(*popup->Member, "TxtExplain")->SetText(Localize("clan_txt_pvp_member"));
    popup->InMatchPvP = AddUiChild(*root, "InMatchPvP", {700, 800});
    popup->avatarClan = AddImage(*popup->InMatchPvP, "AvatarClan");
    popup->nameClan = AddText(*popup->InMatchPvP, "NameClan");
    popup->OpavatarClan = AddImage(*popup->InMatchPvP, "OpAvatarClan");
    popup->OpnameClan = AddText(*popup->InMatchPvP, "OpNameClan");
    AddButton(*popup->InMatchPvP, "Fight", on(&PopupPvPClan::Fight));
    AddButton(*popup->InMatchPvP, "DetailOpClan", on(&PopupPvPClan::ClickAvatarClan));
    AddButton(*root, "BtnHelp", on(&PopupPvPClan::Help));
    AddButton(*root, "BtnClose", on(&PopupPvPClan::Close));
    root->SetActive(false);

    // The received challenges, each row answered; the sent ones, each row cancelled.
    BuildList<PopupListReqClanPvP, ShowListClanPvPReq>(clanHome, "PopupListReqClanPvP", [](engine::GameObject& row, auto r) {
        AddButton(row, "BtnAccept", [r] { if (r) r->Accept(); });
        AddButton(row, "BtnReject", [r] { if (r) r->Reject(); });
    });
    BuildList<PopupShowListSendClanPvPReq, ShowListSendClanPvPReq>(
        clanHome, "PopupShowListSendClanPvPReq",
        [](engine::GameObject& row, auto r) { AddButton(row, "BtnCancel", [r] { if (r) r->CancelRequest(); }); });

    // The leader's challenge on another clan's information.
    if (clanInfor) {
        // The slot is added only when there is a clan information popup to hold it; the rest of
        // the duel popups work without one.
        auto* slotObject = AddUiChild(*clanInfor, "Challenge");
        auto* slot = slotObject->AddComponent<clan_duel::ChallengeSlot>();
        engine::Ref<clan_duel::ChallengeSlot> c(slot);
        // The button is a child of the slot, not the slot itself. Hiding it leaves the slot
        // active, so OnEnable still runs the next time the information opens and can show the
        // button again.
        slot->button = AddButton(*slotObject, "BtnChallenge", [c] { if (c) c->Challenge(); })->gameObject();
        // Hidden until OnEnable has checked who is looking and at which clan.
        slot->button->SetActive(false);
    }
}
