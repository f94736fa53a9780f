#include "clans/ClanAidScreens.h"

#include <cstdio>
#include <optional>

#include "backend/PeyroRequestBehaviour.h"
#include "chat/ChatHandler.h"
#include "chat/ChatRecords.h"
#include "clans/ClanActivityScreens.h"
#include "clans/ClanAidNotice.h"
#include "clans/ClanHomeManager.h"
#include "clans/ClanUi.h"
#include "engine/GameObject.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "profile/GAMESTATE.h"

namespace {

using clan_ui::Click;
using clan_ui::Localize;
void Say(const std::string& text, const std::string& title = "") {
    if (auto* dialog = DialogConfirm::Instance()) dialog->Show(text, nullptr, nullptr, title);
}
// The clan home's stack holds the open clan popups; the top one closes first.
void Push(engine::GameObject* object) {
    if (!object) return;
    object->SetActive(true);
    if (ClanHomeManager* home = ClanHomeManager::Existing()) home->popup.push_back(object);
}
void Pop(engine::GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    if (ClanHomeManager* home = ClanHomeManager::Existing()) std::erase(home->popup, object);
}
std::string CountDown(const DateTime& until) { return ClanClock(until - DateTime::DeviceUtcNow()); }

}  // namespace

void PopupClanAid::Open() {
    Click();
    auto& info = PeyroRequestBehaviour::mGetClanAidInfo;
    if (!info) return;
    info->Request(
        [](int64_t ask, int64_t accept) {
            if (PopupClanAid* popup = PopupClanAid::Current()) popup->Show(ask, accept);
        },
        [](const std::string& text) { Say(text); });
}

void PopupClanAid::Show(int64_t timeAsk, int64_t timeAccept) {
    ShowAsk(timeAsk);
    ShowAid(timeAccept);
    Push(root);
}

void PopupClanAid::ShowAsk(int64_t timeAsk) {
    const bool ready = timeAsk < 1;
    if (ready) {
        if (txtTimeWaitAsk) txtTimeWaitAsk->SetText(Localize("market_7"));
    } else {
        TStimeAsk = DateTime::DeviceUtcNow() + TimeSpan::FromWholeSeconds(timeAsk);
        countTimeAsk = true;
    }
    for (engine::Button* ask : listBegClan) {
        if (ask) ask->SetInteractable(ready);
    }
}

void PopupClanAid::ShowAid(int64_t timeAccept) {
    if (timeAccept < 1) {
        if (txtTimeAccpet) txtTimeAccpet->SetText(Localize("market_7"));
        return;
    }
    TStimeAid = DateTime::DeviceUtcNow() + TimeSpan::FromWholeSeconds(timeAccept);
    countTimeAid = true;
}

void PopupClanAid::Update() {
    const auto tick = [](bool& counting, const DateTime& until, engine::Text* label) {
        if (!counting) return;
        if ((until - DateTime::DeviceUtcNow()).TotalSeconds() > 0) {
            if (label) label->SetText(CountDown(until));
            return;
        }
        if (label) label->SetText(Localize("market_7"));
        counting = false;
    };
    tick(countTimeAsk, TStimeAsk, txtTimeWaitAsk);
    tick(countTimeAid, TStimeAid, txtTimeAccpet);
}

void PopupClanAid::Ask(ClanAidType type) {
    auto& ask = PeyroRequestBehaviour::mAskClanAid;
    if (!ask) return;
    engine::Ref<PopupClanAid> self(this);
    ask->Request(
        type,
        [self](const ClanAid& aid, int64_t cooldown) {
            Say(Localize("txt_want_done"), Localize("clan_txt120"));
            if (self) self->ShowAsk(cooldown);
            // The clan hears of it as the server recorded it.
            clan_aid::Announce(aid);
        },
        [](const std::string& text) { Say(text, Localize("clan_txt120")); });
}

void PopupClanAid::ListAsk() {
    Click();
    auto& fetch = PeyroRequestBehaviour::mFetchSentClanAid;
    if (!fetch) return;
    engine::Ref<PopupClanAid> self(this);
    fetch->Request(
        [self](const Clan::ClanAidList& list) {
            if (!self) return;
            self->showingOwn = true;
            self->listed = list;
            for (size_t i = 0; i < self->rows.size(); ++i) {
                const bool shown = i < list.size();
                self->rowObjects[i]->SetActive(shown);
                if (!shown) continue;
                const ClanAid& aid = list[i];
                self->rows[i]->SetText("#" + std::to_string(static_cast<int>(aid.aidType)) + "  " +
                                       (aid.approved ? aid.aidedName + " gave it" : std::string("waiting")));
            }
            Push(self->listPopup);
        },
        [](const std::string& text) { Say(text); });
}

void PopupClanAid::ListAid() {
    Click();
    auto& fetch = PeyroRequestBehaviour::mFetchClanAid;
    if (!fetch) return;
    engine::Ref<PopupClanAid> self(this);
    fetch->Request(
        [self](const Clan::ClanAidList& list) {
            if (!self) return;
            self->showingOwn = false;
            self->listed = list;
            for (size_t i = 0; i < self->rows.size(); ++i) {
                const bool shown = i < list.size();
                self->rowObjects[i]->SetActive(shown);
                if (shown) self->rows[i]->SetText(list[i].name + "  #" + std::to_string(static_cast<int>(list[i].aidType)));
            }
            Push(self->listPopup);
        },
        [](const std::string& text) { Say(text); });
}

void PopupClanAid::RowAction(int row) {
    if (row < 0 || static_cast<size_t>(row) >= listed.size()) return;
    const ClanAid aid = listed[static_cast<size_t>(row)];
    engine::GameObject* shownRow = rowObjects[static_cast<size_t>(row)];
    if (showingOwn) {
        if (aid.approved) {
            if (auto& claim = PeyroRequestBehaviour::mClaimClanAid) {
                claim->Request(aid.aidId, [shownRow](ClanAidType type) {
                    PeyroRequestBehaviour::AddItemClanAid(type);
                    shownRow->SetActive(false);
                    Say(Localize("btn_done"));
                });
            }
        } else if (auto& del = PeyroRequestBehaviour::mDelClanAid) {
            del->Request(
                aid.aidId,
                [shownRow](bool ok) {
                    if (!ok) return;
                    shownRow->SetActive(false);
                    Say(Localize("btn_done"));
                },
                [](const std::string& text) { Say(text); });
        }
        return;
    }
    // Gifts wait for the gift cooldown, as the popup last read it.
    if (countTimeAid) return;
    // The listed record is the server's own answer; the row goes once the server has answered.
    clan_aid::Give(aid, nullptr, [shownRow](bool) { shownRow->SetActive(false); });
}

namespace clan_aid {

void Announce(const ClanAid& aid, const ChannelData* channel) {
    ChatHandler* chat = ChatHandler::Existing();
    if (!chat) return;
    ClanAidData notice;
    static_cast<ClanAid&>(notice) = aid;
    chat->SendClanAidNotice(ToJson(notice), channel);
}

void Give(const ClanAid& record, const ChannelData* channel, std::function<void(bool)> answered) {
    if (!PeyroRequestBehaviour::CheckValidAcceptClanAid(record.aidType)) {
        Say(Localize("market_3"));
        return;
    }
    auto& accept = PeyroRequestBehaviour::mAcceptClanAid;
    if (!accept) return;
    // A chat row's channel may be gone by the answer: keep a copy.
    std::optional<ChannelData> target;
    if (channel) target = *channel;
    accept->Request(
        record.aidId,
        [record, target, answered](int point) {
            PeyroRequestBehaviour::MinusClanAid(record.aidType);
            std::string text = Localize("txt_give_done");
            if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(point));
            Say(text);
            if (auto& mail = PeyroRequestBehaviour::mSendInbox) {
                Inbox note;
                note.userId = GAMESTATE::user_id;
                note.name = GAMESTATE::name;
                note.toUserId = record.userId;
                note.title = "Item Request Accepted";
                note.text = "I accepted your item request, go inside Give & Take section to claim it.";
                mail->Request(note, [](bool) {}, [](const std::string&) {});
            }
            ClanAid given = record;
            given.approved = true;
            Announce(given, target ? &*target : nullptr);
            if (answered) answered(true);
        },
        [answered](const std::string& text) {
            Say(text);
            if (answered) answered(false);
        });
}

}  // namespace clan_aid

void PopupClanAid::Close() {
    Pop(listPopup);
    Pop(root);
}

void PopupClanAid::Build(engine::GameObject& parent) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = AddUiChild(parent, "PopupClanAid", {700, 1100});
    auto* popup = root->AddComponent<PopupClanAid>();
    popup->root = root;
    current_ = engine::Ref<PopupClanAid>(popup);
    engine::Ref<PopupClanAid> self(popup);
    popup->txtTimeWaitAsk = AddText(*root, "TxtTimeWaitAsk");
    popup->txtTimeAccpet = AddText(*root, "TxtTimeAccpet");
    for (int i = 0; i < kItems; ++i) {
        const auto type = static_cast<ClanAidType>(i + 1);
        popup->listBegClan[static_cast<size_t>(i)] = AddButton(*root, "Ask" + std::to_string(i + 1), [self, type] {
            if (self) self->Ask(type);
        });
    }
    AddButton(*root, "BtnListAsk", [self] { if (self) self->ListAsk(); });
    AddButton(*root, "BtnListAid", [self] { if (self) self->ListAid(); });
    AddButton(*root, "BtnClose", [self] { if (self) self->Close(); });
    popup->listPopup = AddUiChild(parent, "PopupListClanAid", {700, 900});
    for (int i = 0; i < kRows; ++i) {
        auto* row = AddUiChild(*popup->listPopup, "Aid" + std::to_string(i));
        popup->rowObjects[static_cast<size_t>(i)] = row;
        popup->rows[static_cast<size_t>(i)] = AddText(*row, "TxtAid");
        AddButton(*row, "BtnAction", [self, i] { if (self) self->RowAction(i); });
        row->SetActive(false);
    }
    AddButton(*popup->listPopup, "BtnClose", [self] { if (self) Pop(self->listPopup); });
    popup->listPopup->SetActive(false);
    root->SetActive(false);
}
