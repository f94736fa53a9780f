// The clan home's lists and popups beyond its own panel: the search and the ranking with a clan's
// whole information, the member ranking with the leader's kick and hand-over, the join requests
// received and sent, the sign-in and award ladder, the monthly reward, the expansion, the create
// and edit popups and a mail to one member. Every popup sits on the screen's own stack and closes
// by its BtnClose or the back key.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanHomeManager.h"
#include "clans/ClanUi.h"
#include "social/Avatars.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/time/TimeFromToGoogle.h"
#include "profile/CurrencyReasons.h"
#include "profile/DecodeData.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "clans/ClanOperations.h"
#include "framework/screenkit/ScreenKit.h"
#include "services/AnalysticManager.h"

namespace {

// joinFeeValue is an index into this list, not an amount of gold. The steps are an even 10000
// apart, and ShowEditClan relies on it: a stored fee of 30000 becomes 30000 / 10000 = 3, and entry
// 3 is 30000 again. Uneven steps would need a real lookup there.
constexpr std::array<int, 11> kReqGold{0, 10000, 20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000, 100000};
constexpr int kCreateGold = 100000;
// The price of a changed picture in Edit: gold for a basic one, crystals for a VIP one, never
// both. Creat does not use these two amounts; it asks for kCreateGold and its own count of
// crystals.
constexpr int kAvatarGold = 10000;
constexpr int kAvatarCrystal = 10;
// Wraps the picture index in the next-picture button, so the index runs 0 to 19 and then starts
// over. The same wrap serves the basic and the VIP page.
constexpr int kBasicAvatars = 20;
// Added to the member's and the clan's local points after a sign-in. CheckAttend writes the same
// 100 out in its "100/100" and "0/100" texts, so a change here has to be made there as well.
constexpr int kSignInPoints = 100;

using screenkit::Localize;

// With no dialog instance the message is dropped and `yes` never runs, so nothing that must happen
// may depend on it. It returns void, which lets the void methods below tell the player something
// and leave in one statement: `return Show(...)`.
void Show(const std::string& text, const std::string& title = "", std::function<void()> yes = nullptr) {
    if (auto* dialog = DialogConfirm::Instance()) dialog->Show(text, std::move(yes), nullptr, title);
}

std::string N0(int64_t value) { return GoldInapp::FormatBalance(value); }

// Takes null because some parts are built under a condition: BuildRewardPopups creates the reward
// button and its texts only when the myClan panel exists, yet CheckAttend updates them without
// asking.
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Asked afresh at each use and not kept, so a list drawn after a hand-over follows the new role.
// ShowMembers calls it once per drawing.
bool IsLeader() { return PeyroRequestBehaviour::CheckLeaderClan(); }

// A player's face on a row: the stand-in until their own picture arrives.
void ShowFace(engine::Image* picture, const std::string& userId) {
    if (!picture) return;
    picture->SetSprite(UIFriendLeaderboard::kDefaultAvatar);
    if (!userId.empty()) FBAvatarDownloader::Instance()->DownloadAvatar(picture, userId);
}

// The player's profile card, from a tap on their face.
void OpenProfile(const std::string& userId, engine::Image* picture) {
    clan_ui::Click();
    if (!userId.empty()) UIFriendLeaderboard::ShowById(userId, picture ? picture->sprite() : engine::SpriteRef{});
}

// The two overloads let FillRows work on both kinds of row: the clan cards are bare GameObjects,
// the other lists hold Row structs with their parts already looked up.
engine::GameObject* RowObject(engine::GameObject* row) { return row; }
engine::GameObject* RowObject(const ClanHomeManager::Row& row) { return row.object; }

// The scrolling list a row lies in (its content), laid out again for the rows shown.
void Refit(engine::GameObject* row, bool keepPlace) {
    // The content is found as the row's parent, so one row is enough to name the list. A row
    // without a parent is left alone.
    if (row && row->transform()->parent()) clan_ui::FitRows(row->transform()->parent()->gameObject(), keepPlace);
}

// Row i shows entry i; rows beyond the entries are hidden, and the list scrolls over the rows
// shown from its top. `fill(row, entry, i)` writes a shown row.
template <class Rows, class T, class Fill>
void FillRows(Rows& rows, const std::vector<T>& entries, Fill fill) {
    // The loop runs over the rows, not the entries. Three entries on five rows fill rows 0 to 2
    // and hide 3 and 4; seven entries on five rows leave entries 5 and 6 undrawn. Row i standing
    // for entry i is the rule the tap handlers depend on, since they carry nothing but the index.
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool has = i < entries.size();
        SetActive(RowObject(rows[i]), has);
        if (has) fill(rows[i], entries[i], i);
    }
    if (!rows.empty()) Refit(RowObject(rows.front()), false);
}

// A row whose entry was settled (kicked, answered, withdrawn) goes; the list closes up under
// the player's finger.
void DropRow(engine::GameObject* row) {
    // The row is hidden while its entry stays in the list behind it. Erasing the entry would shift
    // the later ones: with entry 2 gone, a tap on row 3 would act on what had been entry 4.
    SetActive(row, false);
    Refit(row, true);
}

// One of the join-request lists: a failure is told on the clan home, the list goes to `show`.
// A second tap while the list is on its way sends nothing.
template <class Fetch>
void ReadJoinList(Fetch& fetch, ClanHomeManager& home, const std::string& action,
                  void (*show)(ClanHomeManager&, const std::vector<Clan::JoinClanReq>&)) {
    // The request object is tested before Begin. In the other order a missing one would leave the
    // action marked as running, with no answer to end it.
    if (!fetch || !home.Begin(action)) return;
    // The answer can come after the clan home is gone, so every callback holds this Ref and tests
    // it before touching the home. The other requests here follow the same pattern.
    engine::Ref<ClanHomeManager> self(&home);
    fetch->Request(
        [self, action](bool) {
            // Runs whatever the result was, so a failed read can be tried again with the next tap.
            if (self) self->End(action);
        },
        [self](const std::string& error) {
            if (self) self->Tell(error);
        },
        [self, show](const std::vector<Clan::JoinClanReq>& requests) {
            if (self) show(*self.get(), requests);
        });
}

}  // namespace

// --- clan lists ---

// A clan card: its rank on the ranking, name, members and points, what it asks of a newcomer
// (the join fee and the level), its emblem (the button to its information, with the shine of a
// VIP emblem), and a button that joins it, or, on the player's own clan, leaves it.
void ClanHomeManager::ShowRows(const std::vector<Clan::ClanInfo>& clans, std::vector<engine::GameObject*>& rows, bool ranked) {
    FillRows(rows, clans, [ranked](engine::GameObject* row, const Clan::ClanInfo& c, size_t i) {
        std::string text = c.name.value_or("") + "  " + std::to_string(c.memberCount) + "/" + std::to_string(c.maxSize) +
                           "  " + N0(c.clanPoint);
        // The rank is the place in the list plus one, not a field of the clan. The order of
        // `clans` is therefore the ranking, and sorting or filtering it before this call would
        // change the numbers shown.
        if (ranked) text = std::to_string(i + 1) + ". " + text;
        // The cards are bare objects, so their texts are looked up by child path at each drawing.
        // A renamed child gives null here and SetText skips it without a word, so these paths must
        // match the names given in BuildListPopups.
        const auto textAt = [row](const char* path) -> engine::Text* {
            engine::Transform* t = row->transform()->Find(path);
            return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        };
        SetText(textAt("TxtClan"), text);
        SetText(textAt("TxtDetail"), Localize("txt_join_fee") + ": " + N0(c.joinFee) + "   " + Localize("txt_required_level") + ": " +
                                         std::to_string(c.reqLevel));
        if (auto* emblem = row->transform()->Find("BtnAvatar")) {
            if (auto* image = emblem->gameObject()->GetComponent<engine::Image>()) image->SetSprite(GAMESTATE::Instance()->GetAvatarClan(c.avatar, c.avatarVip));
            // Written in both directions because cards are reused: a basic emblem has to switch
            // off the shine a VIP clan left on the same row.
            if (auto* shine = emblem->Find("Effect")) shine->gameObject()->SetActive(c.avatarVip != 0);
        }
        // The own clan's card leaves it: its leader's says so as the leader, a member's as a member.
        const bool own = GAMESTATE::clanInfo.clanId != 0 && c.clanId == GAMESTATE::clanInfo.clanId;
        if (engine::Text* label = textAt("BtnJoin/Label")) {
            // Clan id 0 stands for no clan, so for a player without one every card says btn_join.
            // For a player in clan 7, card 7 shows clan_txt17 to the leader and clan_txt20 to a
            // member, while card 9 still shows btn_join.
            const char* key = !own ? "btn_join" : IsLeader() ? "clan_txt17" : "clan_txt20";
            screenkit::Caption(*label, key);
            label->SetText(Localize(key));
        }
    });
}

void ClanHomeManager::Search() {
    const std::string text = nameSearch ? nameSearch->text() : "";
    // An empty field is answered on the spot and nothing is sent. A missing input field counts as
    // empty too.
    if (text.empty()) return Show(Localize("clan_txt118"));
    auto& search = PeyroRequestBehaviour::mSearchClan;
    if (!search) return;
    engine::Ref<ClanHomeManager> self(this);
    search->Request(
        text, [](bool) {},
        [self](const std::string& error) {
            if (self) self->Tell(error);
        },
        [self](const std::vector<Clan::ClanInfo>& found) {
            if (!self) return;
            // No hit keeps the list shown before; with none before, the tab says so too.
            if (found.empty()) {
                // After an earlier search with hits, `searched` is not empty, so the note stays
                // hidden over the old cards. If no search has hit yet, the list is blank and the
                // note appears together with the dialog.
                SetActive(self->noSearch, self->searched.empty());
                return Show(Localize("clan_txt22"));
            }
            SetActive(self->noSearch, false);
            // Must change together with the cards: the join and emblem buttons look their clan up
            // in `searched` by row number at the time of the tap.
            self->searched = found;
            self->ShowRows(found, self->searchRowObjects, false);
        });
}

void ClanHomeManager::ReadTopClan() {
    // Once a ranking has been read it is shown again without a new request. An empty answer leaves
    // the list empty, so the next tap asks the server again.
    if (!listTopClan.empty()) {
        // The cards are drawn again even from the kept list, because their captions depend on the
        // player's present clan and role, which may have changed since the last opening.
        ShowRows(listTopClan, topRowObjects, true);
        return Open(popupTopClan);
    }
    auto& top = PeyroRequestBehaviour::mReadTopClan;
    if (!top || !Begin("top clans")) return;
    engine::Ref<ClanHomeManager> self(this);
    top->Request(
        [self](bool) {
            if (self) self->End("top clans");
        },
        [self](const std::string& error) {
            if (self) self->Tell(error);
        },
        [self](const std::vector<Clan::ClanInfo>& clans) {
            if (!self) return;
            // Stored before the cards are drawn, as their buttons read listTopClan by row number.
            self->listTopClan = clans;
            self->ShowRows(clans, self->topRowObjects, true);
            self->Open(self->popupTopClan);
        });
}

void ClanHomeManager::ClickAvatarClan(int32_t clanId) {
    auto& read = PeyroRequestBehaviour::mReadFullClanInfor;
    if (!read) return;
    engine::Ref<ClanHomeManager> self(this);
    // A failed read shows nothing.
    read->Request("", clanId, [self](const Clan::ReadFullClanInfoResponse& data) {
        // The popup opens from here and nowhere earlier, so it never appears with the previous
        // clan's data while a read is under way.
        if (self) self->ShowInfor(data);
    }, [](bool) {});
}

// One value per line in a fixed order: name, rank, leader, description, points, members, fee,
// level. A missing value still takes its line, so a clan without a leader name has an empty third
// line and the rest keep their places. An answer without a clan is written from a default
// ClanInfo.
std::string ClanInforText(const Clan::ReadFullClanInfoResponse& data) {
    const Clan::ClanInfo c = data.clan.value_or(Clan::ClanInfo{});
    return c.name.value_or("") + "\n" + data.clanRank.value_or("") + "\n" + data.leaderName.value_or("") + "\n" +
           c.description.value_or("") + "\n" + N0(c.clanPoint) + "\n" + std::to_string(c.memberCount) + "/" +
           std::to_string(c.maxSize) + "\n" + N0(c.joinFee) + "\n" + std::to_string(c.reqLevel);
}

void ClanHomeManager::ShowInfor(const Clan::ReadFullClanInfoResponse& data) {
    inforClan = data.clan.value_or(Clan::ClanInfo{});
    SetText(inforText, ClanInforText(data));
    // A missing member list becomes an empty one, which makes FillRows hide the rows left from the
    // clan viewed before.
    const std::vector<Clan::MemberInfo> members = data.members.value_or(std::vector<Clan::MemberInfo>{});
    FillRows(inforMembers, members, [](Row& row, const Clan::MemberInfo& m, size_t) {
        SetText(row.text, m.name.value_or("") + "  " + N0(m.point));
    });
    Open(popupClanInfor);
}

// --- members and join requests ---

std::string ClanHomeManager::LastActiveText(int64_t actTime, const DateTime& now, bool& online) {
    // Set first, so that both early returns for a day or an hour, and the one for no time at all,
    // report the player as offline.
    online = false;
    // Zero means no time is known. The empty text tells ShowMembers to leave the whole detail
    // blank, without "(off) " in front.
    if (actTime == 0) return "";
    const TimeSpan span = now - ItemManager::ConvertTimestampToUTCtime(actTime);
    // Whole minutes over the entire span, not the minutes part of a clock time. 75 minutes gives
    // 75 / 60 = 1, shown as one hour and offline; 59 minutes is shown as 59 minutes and online; 26
    // hours is caught before that as one day.
    const int64_t minutes = span.ticks / engine::Clock::TicksPerMinute;
    if (span.Days() >= 1) return Localize("clan_txt124", std::to_string(span.Days()));
    if (minutes >= 60) return Localize("clan_txt125", std::to_string(minutes / 60));
    // Anything under an hour counts as online. A time slightly ahead of `now` gives negative
    // minutes, passes both tests above and ends at clan_txt87, also as online.
    online = true;
    if (minutes >= 1) return Localize("clan_txt126", std::to_string(minutes));
    return Localize("clan_txt87");
}

void ClanHomeManager::ReadTopMember() {
    auto& top = PeyroRequestBehaviour::mReadTopMember;
    if (!top || !Begin("top members")) return;
    engine::Ref<ClanHomeManager> self(this);
    top->Request(
        [self](bool) {
            if (self) self->End("top members");
        },
        [self](const std::string& error) {
            if (self) self->Tell(error);
        },
        [self](const std::vector<Clan::MemberInfo>& members, const std::string&) {
            if (!self) return;
            self->ShowMembers(members);
            self->Open(self->popupTopMember);
        },
        0);
}

void ClanHomeManager::ShowMembers(const std::vector<Clan::MemberInfo>& members) {
    // Kept in the order of the rows, since the kick, hand-over, mail and profile buttons pick
    // their member from here by row number.
    shownMembers = members;
    // Read once for the whole list, so all rows are measured against the same moment.
    const DateTime now = TimeFromToGoogle::Instance()->TimeGoogle();
    const bool leader = IsLeader();
    FillRows(memberRows, members, [&](Row& row, const Clan::MemberInfo& m, size_t i) {
        const std::string id = m.userId.value_or("");
        SetText(row.text, std::to_string(i + 1) + ". " + m.name.value_or("") + "  " + N0(m.point) + "  " + N0(m.gold));
        ShowFace(row.picture, id);
        bool online = false;
        const std::string active = LastActiveText(m.actTime, now, online);
        SetText(row.detail, active.empty() ? "" : (online ? "(on) " : "(off) ") + active);
        SetActive(row.mark, id == GAMESTATE::idLeader);
        // The kick and hand-over buttons are for the leader, and not on the leader's own row. Both
        // are set on every drawing, because a reused row may have belonged to another player
        // before.
        SetActive(row.actionA, leader && id != GAMESTATE::user_id);
        SetActive(row.actionB, leader && id != GAMESTATE::user_id);
    });
}

void ClanHomeManager::Kich(int row) {
    // The number comes from a button on a row, while the list behind it may be shorter than the
    // rows built, hence the test against shownMembers rather than memberRows.
    if (row < 0 || row >= static_cast<int>(shownMembers.size()) || !PeyroRequestBehaviour::mKichMember) return;
    // The id is copied at the tap, so the request names the member who was chosen even if the list
    // is replaced before the server answers.
    const std::string id = shownMembers[static_cast<size_t>(row)].userId.value_or("");
    engine::Ref<ClanHomeManager> self(this);
    PeyroRequestBehaviour::mKichMember->Request(
        id,
        [self, row](bool ok) {
            // Reported before `self` is tested: the kick has happened on the server whether or not
            // the clan home is still there to show it.
            if (ok) AnalysticManager::Instance()->KichUserClan();
            if (!self || !ok) return;
            Show(Localize("txt_success"));
            // Hides the row alone. The member stays in shownMembers until the next reading, which
            // keeps the other rows' numbers valid.
            DropRow(self->memberRows[static_cast<size_t>(row)].object);
        },
        [](const std::string& error) { Show(error); });
}

void ClanHomeManager::Comission(int row) {
    if (row < 0 || row >= static_cast<int>(shownMembers.size()) || !PeyroRequestBehaviour::mRelinquishLeader) return;
    const std::string id = shownMembers[static_cast<size_t>(row)].userId.value_or("");
    engine::Ref<ClanHomeManager> self(this);
    PeyroRequestBehaviour::mRelinquishLeader->Request(
        id,
        [self](bool ok) {
            // A refusal ends here; its text comes through the error callback below.
            if (!ok) return;
            AnalysticManager::Instance()->TranferLeaderClan();
            // The member ranking closes first, since its kick and hand-over buttons were drawn for
            // the former leader. The dialog comes after it.
            if (self) self->BackAction();
            Show(Localize("txt_success"));
            // Nothing here edits the leader in GAMESTATE; bringing the clan up to date is left to
            // InitClan, which runs even when the clan home is gone.
            PeyroRequestBehaviour::InitClan();
        },
        [](const std::string& error) { Show(error); });
}

void ClanHomeManager::GetListAskJoinClan() {
    // The callback is a plain function pointer in ReadJoinList, so this lambda may capture nothing
    // and gets the home as a parameter.
    ReadJoinList(PeyroRequestBehaviour::mFetchJoinClan, *this, "received", [](ClanHomeManager& home, const std::vector<Clan::JoinClanReq>& requests) {
        // Must be the list the rows are drawn from, as AnswerJoinRequest and the face buttons look
        // the request up in it by row number.
        home.received = requests;
        SetActive(home.noAskJoin, requests.empty());
        FillRows(home.askRows, requests, [](Row& row, const Clan::JoinClanReq& r, size_t) {
            SetText(row.text, r.name.value_or("") + "  " + std::to_string(r.cp));
            ShowFace(row.picture, r.userId.value_or(""));
        });
        home.Open(home.popupListAskJoinClan);
    });
}

// Serves both buttons of a row, with `accept` telling them apart. On success the row goes and no
// dialog appears; the other rows keep their numbers.
void ClanHomeManager::AnswerJoinRequest(int row, bool accept) {
    if (row < 0 || row >= static_cast<int>(received.size()) || !PeyroRequestBehaviour::mApproveJoinClan) return;
    const std::string reqId = received[static_cast<size_t>(row)].reqId.value_or("");
    engine::Ref<ClanHomeManager> self(this);
    PeyroRequestBehaviour::mApproveJoinClan->Request(
        reqId, accept,
        [self, row, accept](bool ok) {
            // The answer is reported with the player's choice, accepted or rejected, and only when
            // the server took it.
            if (ok) AnalysticManager::Instance()->HanddlerRequestJoinClan(accept);
            if (self && ok) DropRow(self->askRows[static_cast<size_t>(row)].object);
        },
        // An answer with a text hides the row too: the request is settled one way or another.
        [self, row](const std::string& error) {
            if (!self) return;
            DropRow(self->askRows[static_cast<size_t>(row)].object);
            Show(error);
        });
}

// Requests the clans turned down are withdrawn as the list shows; each fee comes back once the
// server confirms its withdrawal, by the amount the server recorded, and the total is told once
// every withdrawal has been answered.
void ClanHomeManager::ListSentJoinClan() {
    ReadJoinList(PeyroRequestBehaviour::mFethSentJoinClan, *this, "sent", [](ClanHomeManager& home, const std::vector<Clan::JoinClanReq>& requests) {
        // The whole list is kept, including requests that get no row, so that sentReqs[i] and
        // sentRows[i] speak of the same request.
        home.sentReqs = requests;
        // Requests kept from a lost answer are settled by what the server lists of them.
        const std::vector<std::string> untaken = Clan::join_fees::SettleSent(requests);
        SetActive(home.noSentJoin, requests.empty());
        // All rows are hidden first because the loop below only switches rows on. A row whose
        // request is no longer pending would otherwise keep its old text.
        for (Row& row : home.sentRows) SetActive(row.object, false);
        for (size_t i = 0; i < requests.size(); ++i) {
            const Clan::JoinClanReq& r = requests[i];
            // Skipping leaves a gap instead of moving the next request up. With pending, refused,
            // pending, rows 0 and 2 are shown and row 1 stays hidden, so a tap on row 2 still
            // withdraws request 2. This is why FillRows is not used here; Refit afterwards lays
            // out the rows that are shown.
            if (r.status != JoinClanReqStatus::PENDING) continue;
            // Requests beyond the rows built are not drawn, but they are still in the list handed
            // to WithdrawRefused below.
            if (i >= home.sentRows.size()) continue;
            Row& row = home.sentRows[i];
            SetActive(row.object, true);
            SetText(row.text, r.clanName.value_or("") + "  " + std::to_string(r.fee));
            if (row.picture) row.picture->SetSprite(GAMESTATE::Instance()->GetAvatarClan(r.clanAvatar, r.clanAvatarVip));
        }
        if (!home.sentRows.empty()) Refit(home.sentRows.front().object, false);
        home.Open(home.popupSentListAskJoinClan);
        // A request already being withdrawn (an earlier opening) is not asked for again.
        Clan::join_fees::WithdrawRefused(requests, untaken, [](int total) {
            // Stays quiet when no fee came back, so opening the list without refused requests
            // shows no dialog.
            if (total >= 1) Show(Localize("clan_txt127", std::to_string(total)));
        });
    });
}

// The fee comes back once the server has withdrawn the request, by the amount it recorded
// (CancelSentJoinClan); a second tap while the withdrawal is on its way does nothing.
void ClanHomeManager::CancelRequest(int row) {
    if (row < 0 || row >= static_cast<int>(sentReqs.size()) || !PeyroRequestBehaviour::mCancelSentJoin) return;
    // A copy, not a reference: sentReqs can be replaced by a new reading while the withdrawal is
    // on its way.
    const Clan::JoinClanReq req = sentReqs[static_cast<size_t>(row)];
    // The request's id is part of the action's name, so a second tap on the same request is held
    // back while another request can be withdrawn at the same time.
    const std::string action = "cancel " + req.reqId.value_or("");
    if (!Begin(action)) return;
    engine::Ref<ClanHomeManager> self(this);
    // Keeps hold of the sender so the callback can ask it whether the failure was a refusal or a
    // missing answer; the bool alone does not tell the two apart.
    engine::Ref<Clan::CancelSentJoinClan> cancel(PeyroRequestBehaviour::mCancelSentJoin.get());
    PeyroRequestBehaviour::mCancelSentJoin->Request(req.reqId.value_or(""), [self, row, action, cancel](bool ok, int) {
        if (self) self->End(action);
        // Without an answer the withdrawal is kept and settled once the server answers.
        if (!ok) return Show(Localize(cancel && cancel->noAnswer ? "msg_no_answer_yet" : "res_stt02"));
        Show(Localize("txt_success"));
        // The row goes once the server has confirmed, never at the tap, so a failed withdrawal
        // leaves the request on the list with its button.
        if (self) DropRow(self->sentRows[static_cast<size_t>(row)].object);
    });
}

// --- sign-in, award ladder, monthly reward, expansion ---

void ClanHomeManager::CheckAttend() {
    auto& check = PeyroRequestBehaviour::mCheckAttend;
    if (!check) return;
    engine::Ref<ClanHomeManager> self(this);
    check->Request([self](int v) {
        // Values outside 0 to 2, such as a negative one, change nothing: the button, its caption
        // and checkReward stay as they were.
        if (!self || v < 0 || v > 2) return;
        // Steers what the button does in GetRewardClan: 2 shows the monthly reward, 1 signs in, 0
        // opens the award ladder. The captions below follow the same value, so the two must change
        // together.
        self->checkReward = v;
        SetActive(self->btnRewardClan, true);
        SetText(self->txtRewardClan, Localize(v == 2 ? "clan_txt71" : v == 1 ? "clan_txt11" : "title_reward"));
        // Value 0 is the state after today's sign-in, shown as full. Value 2 reads "0/100" like
        // value 1, as the monthly reward is offered before the sign-in.
        SetText(self->signInCP, v == 0 ? "100/100" : "0/100");
        if (v != 0) self->rewardAttention = true;
    });
}

void ClanHomeManager::GetRewardClan() {
    engine::Ref<ClanHomeManager> self(this);
    switch (checkReward) {
        case 2:
            if (auto& history = PeyroRequestBehaviour::mReadHistoryTopMember) {
                history->Request(
                    [](bool) {}, [](const std::string& error) { Show(error); },
                    [self](const std::vector<Clan::MemberRewardHistory>& records) {
                        if (!self) return;
                        // The latest record counts when it is of this month (the year is not compared).
                        const DateTime now = TimeFromToGoogle::Instance()->TimeGoogle();
                        // The test for an empty list has to come first, since front() on an empty
                        // vector is undefined. Both cases end with the same message, and the popup
                        // stays closed.
                        if (records.empty() || ItemManager::ConvertTimestampToUTCtime(records.front().time).Month() != now.Month()) {
                            self->rewardAttention = false;
                            return Show(Localize("clan_txt65"), Localize("clan_txt120"));
                        }
                        const Clan::MemberRewardHistory& r = records.front();
                        const Clan::ClanInfo& c = GAMESTATE::clanInfo;
                        // The record holds the member's share and its rate, so the whole is worked
                        // back from them: a prize of 500 at a rate of 0.25 gives 500 / 0.25 =
                        // 2000. A rate of zero gives 0 instead of a division by zero.
                        const int total = r.rate > 0 ? static_cast<int>(static_cast<double>(r.prize) / r.rate) : 0;
                        // The name and points are the clan's present ones from GAMESTATE; the
                        // prize and the rate come from the record.
                        SetText(self->rewardText, c.name.value_or("") + "\n" + std::to_string(c.clanPoint) + "\n" +
                                                      std::to_string(total) + "\n" + std::to_string(r.prize) + "\n" +
                                                      Localize("clan_txt69") + "\n" +
                                                      Localize("clan_txt70", std::to_string(r.rate * 100)));
                        self->Open(self->popupReward);
                    });
            }
            return;
        case 1:
            // Begin stands last in the condition, so it runs only when there is a request to send,
            // and a second tap before the answer adds no points twice.
            if (auto& attend = PeyroRequestBehaviour::mAttendClan; attend && Begin("attend")) {
                attend->Request([self](bool ok) {
                    if (self) self->End("attend");
                    if (ok) {
                        // The local figures are raised by hand so the new points show without
                        // another read: 250 member points become 350, and the clan's rise by the
                        // same 100. This happens even when the clan home is gone; only the redraw
                        // needs it.
                        GAMESTATE::memberInfo.point += kSignInPoints;
                        GAMESTATE::clanInfo.clanPoint += kSignInPoints;
                        Show(Localize("clan_txt60"));
                        if (self) self->UpdateClanInfo();
                    } else {
                        Show(Localize("res_stt02"));
                    }
                    if (self) SetActive(self->btnRewardClan, false);
                });
            }
            return;
        case 0:
            return ShowClanPointReward();
        default:
            return;
    }
}

void ClanHomeManager::ShowClanPointReward() {
    // Drawn before opening, from the last claim count and the present points, so points won since
    // the previous opening can already unlock a tier.
    RedrawLadder();
    SetText(txtMyClanPoint, N0(GAMESTATE::memberInfo.point));
    Open(popupClanPointReward);
}

void ClanHomeManager::CheckClaimAccum() {
    auto& check = PeyroRequestBehaviour::mCheckClaimAccum;
    if (!check) return;
    engine::Ref<ClanHomeManager> self(this);
    check->Request([self](int claimed) {
        if (!self) return;
        // A negative answer means the count could not be read. It is drawn as no tier claimed, so
        // the ladder never works with a negative index.
        self->checkClaimAccum = claimed < 0 ? 0 : claimed;
        // A tier claimed while its answer was lost is paid once the count shows it recorded.
        if (!self->waiting.contains("claim")) {
            // Skipped while a claim is under way, because ClaimAccum settles the kept tiers itself
            // with the count it reads; each tier returned here is paid through Collect.
            for (int tier : Clan::ladder_claims::Settle(claimed)) Collect(tier);
        }
    });
}

void ClanHomeManager::RedrawLadder() {
    engine::Ref<ClanHomeManager> self(this);
    for (int i = 0; i < static_cast<int>(kTargetAward.size()); ++i) {
        const auto at = static_cast<size_t>(i);
        // checkClaimAccum counts tiers claimed in order, so it is also the index of the next one.
        // With a count of 3, indexes 0 to 2 are marked received, index 3 can be claimed if the
        // member's points reach its target, and later ones wait even when the points would
        // suffice.
        const bool claimed = i < checkClaimAccum;
        const bool claimable = i == checkClaimAccum && GAMESTATE::memberInfo.point >= kTargetAward[at];
        SetActive(bgReceived[at], claimed);
        SetActive(bgSelect[at], claimable);
        if (!btnReceive[at]) continue;
        // One claim action at most, however often the ladder is drawn.
        btnReceive[at]->onClick.RemoveAllListeners();
        if (claimable) {
            // The action carries no tier, since ClaimAccum takes the next one from the count. The
            // buttons of other tiers have no listener and do nothing.
            btnReceive[at]->onClick.AddListener([self] {
                if (self) self->ClaimAccum();
            });
        }
    }
}

// The tier claimed is paid by the server's count once the claim is recorded. A claim whose answer
// never came stays kept: the next tap (or the next reading of the ladder) first asks the count,
// which pays the kept tier once when the server recorded it, and otherwise the claim goes again.
void ClanHomeManager::ClaimAccum() {
    auto& claim = PeyroRequestBehaviour::mClaimAccumClan;
    auto& check = PeyroRequestBehaviour::mCheckClaimAccum;
    // Both requests are needed before starting, because the reward is paid by the count read after
    // the claim. Once Begin has succeeded, each path below has to reach End("claim") or the button
    // would stay dead.
    if (!claim || !check || !Begin("claim")) return;
    engine::Ref<ClanHomeManager> self(this);
    // Uses `self` without testing it, so callers must do that first, as both callbacks below do.
    // The count is set before the ladder is drawn from it.
    auto redraw = [self](int claimed) {
        self->checkClaimAccum = claimed;
        self->RedrawLadder();
    };
    // Runs either at once or from the answer to the count, so it looks the request object up anew
    // instead of using the reference taken above.
    auto send = [self, redraw] {
        auto& claim = PeyroRequestBehaviour::mClaimAccumClan;
        // Tiers are numbered from 1 for the server. With 3 claimed it asks for tier 4, which is
        // index 3 on the ladder.
        claim->Request(
            self->checkClaimAccum + 1,
            [self, redraw, sender = engine::Ref<Clan::ClaimAccumClanAward>(claim.get())](bool ok) {
                if (!self) return;
                // A failed claim ends here without payment; the error callback does the telling.
                // The same exit is taken when the count cannot be asked for.
                if (!ok || !sender || !PeyroRequestBehaviour::mCheckClaimAccum) return self->End("claim");
                // Copied out before the second request, so its answer is matched with this claim
                // and not with whatever the sender holds by then.
                const std::string claimId = sender->claimId;
                PeyroRequestBehaviour::mCheckClaimAccum->Request([self, redraw, claimId](int claimed) {
                    if (!self) return;
                    self->End("claim");
                    // Recorded, with the count unread: the kept claim is paid by a later reading.
                    if (claimed < 0) return Show(Localize("msg_no_answer_yet"), Localize("clan_txt120"));
                    // The count from the server replaces the local one rather than adding 1 to it,
                    // so the ladder agrees with the server even if it had moved on.
                    redraw(claimed);
                    // The count is the number of the tier just recorded: going from 3 to 4 pays
                    // tier 4, which is 2000 gold and 2 crystals. FirstPayment, asked with this
                    // claim's id, decides whether that happens, and the next line then pays what
                    // Settle still returns.
                    if (Clan::ladder_claims::FirstPayment(claimId)) Collect(claimed);
                    for (int tier : Clan::ladder_claims::Settle(claimed)) Collect(tier);
                });
            },
            [](const std::string& error) {
                // Separates a missing answer from a refusal: the first gets its own text, the
                // second shows the server's. The action is ended by the other callback, not here.
                const auto& claim = PeyroRequestBehaviour::mClaimAccumClan;
                Show(claim && claim->noAnswer ? Localize("msg_no_answer_yet") : error, Localize("clan_txt120"));
            });
    };
    // With no claim kept from before there is nothing to settle, and the claim goes out straight
    // away.
    if (!Clan::ladder_claims::AnyKept()) return send();
    check->Request([self, redraw, send](int claimed) {
        if (!self) return;
        // Without a count it is unknown whether the kept claim was recorded, so nothing is paid
        // and nothing new is claimed on this tap.
        if (claimed < 0) {
            self->End("claim");
            return Show(Localize("msg_no_answer_yet"), Localize("clan_txt120"));
        }
        const std::vector<int> paid = Clan::ladder_claims::Settle(claimed);
        redraw(claimed);
        for (int tier : paid) Collect(tier);
        // When a kept tier was paid, this tap has done its work and the next tier needs a tap of
        // its own. Otherwise "claim" stays marked and send() goes on under it.
        if (!paid.empty()) return self->End("claim");
        send();
    });
}

// Pays out one tier of the ladder. It does no check of its own whether the tier was paid before;
// that is up to the callers, through FirstPayment and Settle.
void ClanHomeManager::Collect(int tier) {
    struct Reward {
        int gold, crystal, normal, epic, clanGold;
    };
    // One line per tier, tier 1 first, in the order of the fields of Reward. Tier 6, for example,
    // gives 5000 gold and 50 clan gold.
    static constexpr std::array<Reward, 10> kRewards{{{1000, 0, 0, 0, 0},
                                                      {2000, 0, 0, 0, 0},
                                                      {3000, 0, 0, 0, 0},
                                                      {2000, 2, 0, 0, 0},
                                                      {0, 0, 1, 0, 0},
                                                      {5000, 0, 0, 0, 50},
                                                      {0, 2, 0, 0, 100},
                                                      {0, 0, 2, 0, 200},
                                                      {0, 0, 0, 1, 500},
                                                      {0, 0, 0, 2, 1000}}};
    // Tiers run from 1 to 10. A count of 0 or one beyond the table pays nothing, which also
    // protects the index below.
    if (tier < 1 || tier > static_cast<int>(kRewards.size())) return;
    engine::Log::Info("ExchangeRewardClan " + std::to_string(tier));
    AnalysticManager::Instance()->ExchangeRewardClan(tier);
    const Reward& r = kRewards[static_cast<size_t>(tier - 1)];
    // Amounts of zero are skipped, so no currency or chest call is made for a part the tier does
    // not give.
    if (r.gold) GoldInapp::UpdateGold(r.gold, CollectGold::ClanReward);
    if (r.crystal) GoldInapp::UpdateCrystal(r.crystal, CollectCrystal::ClanReward);
    if (r.normal) ItemManager::AddNormalChest(r.normal, "ClanReward");
    if (r.epic) ItemManager::AddEpicChest(r.epic, "ClanReward");
    // Clan gold is added to the member's local figure, the one the member ranking shows for each
    // player, and not to the clan's own clanGold.
    GAMESTATE::memberInfo.gold += r.clanGold;
}

void ClanHomeManager::ClickExPandClan() {
    if (!IsLeader()) return;
    // A cost below 1 means the clan cannot grow further: the popup then shows the Maximun part in
    // place of the price and the button.
    const bool none = GAMESTATE::expandCost < 1;
    SetActive(expandMaximun, none);
    SetActive(expandGroup, !none);
    if (!none) {
        const int size = GAMESTATE::clanInfo.maxSize;
        // Each expansion adds one place, so a clan of 30 reads "30 > 31" followed by the cost.
        SetText(expandText, std::to_string(size) + " > " + std::to_string(size + 1) + "  " + N0(GAMESTATE::expandCost));
    }
    Open(popupExpand);
}

void ClanHomeManager::ClickExpand() {
    // The price is held against the clan's gold, not the player's. The comparison is strict, so a
    // clan holding exactly the cost may expand.
    if (GAMESTATE::clanInfo.clanGold < GAMESTATE::expandCost) return Show(Localize("res_stt16"), Localize("clan_txt120"));
    auto& expand = PeyroRequestBehaviour::mExpandClan;
    if (!expand || !Begin("expand")) return;
    engine::Ref<ClanHomeManager> self(this);
    expand->Request(
        [self](bool ok) {
            if (self) self->End("expand");
            // Neither the size nor the clan gold is changed here; after a success that is left to
            // InitClan.
            if (ok) PeyroRequestBehaviour::InitClan();
        },
        [](const std::string& error) { Show(error, Localize("clan_txt120")); });
}

// --- creation and editing ---

std::vector<int> ClanHomeManager::LevelOptions(int campaignLevel) {
    std::vector<int> options;
    // Twenty campaign levels open one more step of ten. Level 45 gives 45 / 20 = 2, so the options
    // are 0, 10 and 20; level 19 gives 0 alone. The max keeps a negative level at 0, so the list
    // is never empty, which the clamps on size - 1 need.
    for (int level = 0; level <= std::max(0, campaignLevel / 20) * 10; level += 10) options.push_back(level);
    return options;
}

// Moves the level by `by` steps and redraws both steppers of the popup being edited. StepLevel(0)
// is thus the plain redraw, used when a popup opens and after a fee step.
void ClanHomeManager::StepLevel(int by) {
    const size_t which = editing == popupEditClan ? 1 : 0;
    // Needs reqLevel to be filled, which ShowCreatClan and ShowEditClan do before calling. With an
    // empty list the upper bound would fall below the lower one, which std::clamp does not allow.
    reqLevelValue = std::clamp(reqLevelValue + by, 0, static_cast<int>(reqLevel.size()) - 1);
    joinFeeValue = std::clamp(joinFeeValue, 0, static_cast<int>(kReqGold.size()) - 1);
    SetText(requireLevel[which], std::to_string(reqLevel[static_cast<size_t>(reqLevelValue)]));
    SetText(feeJoint[which], N0(kReqGold[static_cast<size_t>(joinFeeValue)]));
    if (!editing) return;
    // A stepper's buttons show only where they lead somewhere.
    const auto button = [this](const char* name) {
        auto* t = editing->transform()->Find(name);
        // Found by name under the popup, so the names here must match those the steppers are built
        // with in BuildCreatePopups. A missing one gives null, which SetActive ignores.
        return t ? t->gameObject() : nullptr;
    };
    SetActive(button("BtnTraiLevel"), reqLevelValue > 0);
    SetActive(button("BtnPhaiLevel"), reqLevelValue < static_cast<int>(reqLevel.size()) - 1);
    SetActive(button("BtnTraiJoinFee"), joinFeeValue > 0);
    SetActive(button("BtnPhaiJoinFee"), joinFeeValue < static_cast<int>(kReqGold.size()) - 1);
}

void ClanHomeManager::StepFee(int by) {
    // Clamped at both ends, so a step beyond the first or last fee leaves the value where it is.
    joinFeeValue = std::clamp(joinFeeValue + by, 0, static_cast<int>(kReqGold.size()) - 1);
    StepLevel(0);
}

void ClanHomeManager::ShowCreatClan() {
    // Set before StepLevel and ShowChosenAvatar, as both read it to decide whether the create or
    // the edit popup's texts and picture are written.
    editing = popupCreatClan;
    reqLevel = LevelOptions(DecodeData::Get(GAMESTATE::LEVEL, 1));
    // The step chosen at an earlier opening is kept, but held inside the list just built, which
    // may be shorter than the one it was chosen from, for instance after the edit popup.
    reqLevelValue = std::min(reqLevelValue, static_cast<int>(reqLevel.size()) - 1);
    // Each opening starts from a basic picture drawn at random.
    avatar = engine::Random::Range(0, kBasicAvatars);
    typeAvatar = 0;
    StepLevel(0);
    ShowChosenAvatar();
    Open(popupCreatClan);
}

void ClanHomeManager::ShowChosenAvatar() {
    // Index 0 is the create popup and 1 the edit popup, the same numbers BuildCreatePopups fills
    // the arrays with.
    const size_t which = editing == popupEditClan ? 1 : 0;
    if (engine::Image* image = avatarImage[which]) image->SetSprite(GAMESTATE::Instance()->GetAvatarClan(avatar, typeAvatar));
    if (engine::GameObject* shine = avatarShine[which]) shine->SetActive(typeAvatar == 1);
}

void ClanHomeManager::ShowEditClan() {
    if (!IsLeader()) return;
    editing = popupEditClan;
    const Clan::ClanInfo& c = GAMESTATE::clanInfo;
    reqLevel = LevelOptions(DecodeData::Get(GAMESTATE::LEVEL, 1));
    // Turns the clan's level back into a step: 20 / 10 = 2, the third option. This works because
    // LevelOptions counts up in tens from 0. The clamp keeps the index inside the options this
    // player's level opens.
    reqLevelValue = std::clamp(c.reqLevel / 10, 0, static_cast<int>(reqLevel.size()) - 1);
    joinFeeValue = std::clamp(c.joinFee / 10000, 0, static_cast<int>(kReqGold.size()) - 1);
    avatar = c.avatar;
    typeAvatar = c.avatarVip;
    SetText(editName, c.name.value_or(""));
    // Fills the field without raising its change event, since this is the stored text and not
    // something the player typed.
    if (editDescription) editDescription->SetTextWithoutNotify(c.description.value_or(""));
    StepLevel(0);
    ShowChosenAvatar();
    Open(popupEditClan);
}

void ClanHomeManager::Creat() {
    // A VIP emblem asks for 20 crystals and a basic one for 10, on top of the same gold.
    const int crystals = typeAvatar == 1 ? 20 : 10;
    // The price is tested before the name, so a player who cannot pay hears of that first and
    // nothing is sent.
    if (!clan_ui::CanPayOrOffer(kCreateGold, crystals, true)) return;
    const std::string name = createName ? createName->text() : "";
    if (name.empty()) return Show(Localize("clan_txt68"), Localize("clan_txt120"));
    auto& create = PeyroRequestBehaviour::mCreatClan;
    // Here the action is only looked at; it begins further down, right before the request, so that
    // no early return leaves it marked.
    if (!create || Waiting("create")) return;
    Clan::ClanInfo clan;
    clan.name = name;
    clan.description = createDescription ? createDescription->text() : "";
    // Both values are indexes, turned into the level and the amount of gold the server is sent.
    // They stay in range because the steppers clamp them whenever the popup opens or a button is
    // tapped.
    clan.reqLevel = reqLevel[static_cast<size_t>(reqLevelValue)];
    clan.joinFee = kReqGold[static_cast<size_t>(joinFeeValue)];
    clan.avatar = avatar;
    clan.avatarVip = typeAvatar;
    Begin("create");
    engine::Ref<ClanHomeManager> self(this);
    create->Request(
        clan,
        [self](bool ok) {
            if (self) self->End("create");
            if (!ok) return;
            if (self) self->BackAction();
            engine::Log::Info("CreateClan");
            PeyroRequestBehaviour::InitClan();
        },
        [self](const std::string& error) {
            // A refusal closes the popup as well, and the reason is shown after it has gone.
            if (self) self->BackAction();
            Show(error, Localize("clan_txt120"));
        });
}

void ClanHomeManager::Edit() {
    if (Waiting("edit")) return;
    const Clan::ClanInfo& c = GAMESTATE::clanInfo;
    // The name is not editable in this popup, so an empty one means the clan's data is not there
    // to edit.
    if (c.name.value_or("").empty()) return Show(Localize("clan_txt68"), Localize("clan_txt120"));
    // Below VIP 10 a new picture has a price, paid once the server has taken the edit.
    int pictureGold = 0, pictureCrystal = 0;
    // A change of the index or of the page counts as a new picture. At VIP 3 a new basic one costs
    // 10000 gold and a new VIP one 10 crystals; at VIP 10, or with the picture unchanged, both
    // amounts stay 0.
    if ((avatar != c.avatar || typeAvatar != c.avatarVip) && DecodeData::Get(GAMESTATE::VIP, 0) <= 9) {
        if (typeAvatar == 1) {
            if (!clan_ui::CanPayOrOffer(0, kAvatarCrystal, false)) return;
            pictureCrystal = kAvatarCrystal;
        } else {
            if (!clan_ui::CanPayOrOffer(kAvatarGold, 0, false)) return;
            pictureGold = kAvatarGold;
        }
    }
    auto& edit = PeyroRequestBehaviour::mEditClan;
    if (!edit) return;
    // Starts from a copy of the present clan, so the fields the popup does not offer, such as the
    // name, go back to the server as they were.
    Clan::ClanInfo clan = c;
    clan.description = editDescription ? editDescription->text() : "";
    clan.reqLevel = reqLevel[static_cast<size_t>(reqLevelValue)];
    clan.joinFee = kReqGold[static_cast<size_t>(joinFeeValue)];
    clan.avatar = avatar;
    clan.avatarVip = typeAvatar;
    Begin("edit");
    engine::Ref<ClanHomeManager> self(this);
    edit->Request(
        clan,
        [self, pictureGold, pictureCrystal](bool ok) {
            if (self) self->End("edit");
            if (!ok) return;
            // The amounts were fixed at the tap and captured, so changing the picture while the
            // edit is on its way does not alter what is paid.
            if (pictureCrystal) GoldInapp::UpdateCrystal(-pictureCrystal, SpendCrystal::ChangeAvatar);
            if (pictureGold) GoldInapp::UpdateGold(-pictureGold, SpendGold::ChangeAvatar);
            if (self) self->BackAction();
            PeyroRequestBehaviour::InitClan();
        },
        [self](const std::string& error) {
            if (self) self->BackAction();
            Show(error, Localize("clan_txt120"));
        });
}

// --- mail to one player ---

void ClanHomeManager::ShowSentMail(const std::string& name, const std::string& id) {
    toUserName = name;
    toUserID = id;
    SetText(txtToUserName, name);
    // SendMail hides the button after a sent mail, so each opening has to bring it back.
    SetActive(btnSend, true);
    Open(popupSentMail);
}

void ClanHomeManager::SendMail() {
    const std::string title = ipfTittle ? ipfTittle->text() : "";
    const std::string body = ipfContent ? ipfContent->text() : "";
    // Title and body are both required; one message covers either being empty.
    if (title.empty() || body.empty()) return Show(Localize("txt_must_enter_title"));
    auto& send = PeyroRequestBehaviour::mSendInbox;
    if (!send) return;
    engine::Ref<ClanHomeManager> self(this);
    // Copied so that the confirmation names the player this mail went to, even if the popup has
    // been opened for someone else by then.
    const std::string to = toUserName;
    send->Request(
        Inbox(GAMESTATE::user_id, GAMESTATE::name, toUserID, title, body),
        [self, to](bool ok) {
            if (!ok) return;
            Show(Localize("market_5") + " " + to);
            // One mail per opening.
            if (self) SetActive(self->btnSend, false);
        },
        [](const std::string& error) { Show(error); });
}

// --- the scene's popups ---

namespace {

using VASKPlugins::AddButton;
using VASKPlugins::AddText;
using VASKPlugins::AddUiChild;

// Builds the common frame of every popup here: a panel under the root with its BtnClose, hidden
// until Open shows it. The size given here is a default that BuildListPopups overrides with Place
// for the larger lists.
engine::GameObject* Popup(ClanHomeManager& home, engine::GameObject& root, const std::string& name) {
    auto* popup = AddUiChild(root, name, {700, 1000});
    engine::Ref<ClanHomeManager> self(&home);
    AddButton(*popup, "BtnClose", [self] {
        if (self) self->BackAction();
    });
    popup->SetActive(false);
    return popup;
}

// Makes a text field with its box and text child. `limit` is the greatest number of characters
// that can be typed.
engine::InputField* AddInput(engine::GameObject& parent, const std::string& name, int limit) {
    auto* field = AddUiChild(parent, name, {600, 80});
    field->AddComponent<engine::Image>();  // the box the player taps to type
    auto* input = field->AddComponent<engine::InputField>();
    input->SetCharacterLimit(limit);
    input->SetTextComponent(AddText(*field, "Text"));
    return input;
}

}  // namespace

void ClanHomeManager::BuildListPopups(engine::GameObject& root) {
    engine::Ref<ClanHomeManager> self(this);
    // Wraps a handler taking the home into an action without arguments that does nothing once the
    // home is gone. The handlers therefore get the home as `h` and capture neither `this` nor a
    // pointer to it.
    const auto act = [self](auto fn) {
        return [self, fn] {
            if (self) fn(*self.get());
        };
    };
    // The lists are passed as pointers to members because the cards are built once, before any
    // data arrives. Each tap reads `h.*list` as it is then, so the same buttons serve every later
    // search or ranking.
    const auto cardRows = [&](engine::GameObject& content, int count, std::vector<engine::GameObject*> ClanHomeManager::*rows,
                              std::vector<Clan::ClanInfo> ClanHomeManager::*list) {
        for (int i = 0; i < count; ++i) {
            auto* row = AddUiChild(content, "Clan" + std::to_string(i));
            (this->*rows).push_back(row);
            engine::Text* card = AddText(*row, "TxtClan");
            card->SetFontSize(30);
            card->SetAlignment(engine::TextAnchor::MiddleLeft);
            engine::Text* detail = AddText(*row, "TxtDetail");
            detail->SetFontSize(22);
            detail->SetAlignment(engine::TextAnchor::MiddleLeft);
            AddButton(*row, "BtnJoin", act([i, list, rows](ClanHomeManager& h) { h.JoinOrLeaveClan(list, rows, i); }));
            auto* emblem = AddButton(*row, "BtnAvatar", act([i, list](ClanHomeManager& h) {
                          // The cards are built to a fixed number, which the list at the time of
                          // the tap may not reach.
                          if (i < static_cast<int>((h.*list).size())) h.ClickAvatarClan((h.*list)[static_cast<size_t>(i)].clanId);
                      }));
            AddUiChild(*emblem->gameObject(), "Effect")->SetActive(false);
            row->SetActive(false);
        }
    };
    // The suggested clans, the tab of clans to join.
    clansPanel = AddUiChild(root, "Clans", {1000, 1500});
    AddUiChild(*clansPanel, "TxtSuggested");
    suggestedList = clan_ui::AddScrollList(*clansPanel, "Suggested", {0, 110}, {960, 960});
    cardRows(*suggestedList, kSuggestedRows, &ClanHomeManager::clanRowObjects, &ClanHomeManager::listClanFethRandom);
    clansPanel->SetActive(false);
    // The search tab: the field and its button over the hits, which scroll in the rest of it.
    searchPanel = AddUiChild(root, "Search", {1000, 1500});
    nameSearch = AddInput(*searchPanel, "NameSearch", 20);
    clan_ui::AddHint(*nameSearch, "txt_clan_name_hint");
    AddButton(*searchPanel, "BtnSearch", act([](ClanHomeManager& h) { h.Search(); }));
    noSearch = AddUiChild(*searchPanel, "NoReq");
    searchList = clan_ui::AddScrollList(*searchPanel, "List", {0, 20}, {960, 1000});
    cardRows(*searchList, kSearchRows, &ClanHomeManager::searchRowObjects, &ClanHomeManager::searched);
    searchPanel->SetActive(false);
    // The button to the sent requests exists only when the noClan panel does, and is built as its
    // child.
    if (noClan) AddButton(*noClan, "BtnSentList", act([](ClanHomeManager& h) { h.ListSentJoinClan(); }));
    AddButton(root, "BtnTop", act([](ClanHomeManager& h) { h.ReadTopClan(); }));
    popupTopClan = Popup(*this, root, "PopupTopClan");
    screenkit::Place(popupTopClan, {0, 0}, {900, 1300});
    topList = clan_ui::AddScrollList(*popupTopClan, "List", {0, -30}, {840, 1080});
    cardRows(*topList, kTopClanRows, &ClanHomeManager::topRowObjects, &ClanHomeManager::listTopClan);

    popupClanInfor = Popup(*this, root, "PopupClanInfor");
    screenkit::Place(popupClanInfor, {0, 0}, {900, 1300});
    inforText = AddText(*popupClanInfor, "TxtInfor");
    inforList = clan_ui::AddScrollList(*popupClanInfor, "List", {0, -60}, {820, 520});
    // The members' rows are names only: the view itself takes the finger, so a drag anywhere
    // on it scrolls the members.
    inforList->transform()->parent()->gameObject()->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    // These rows are built once to a fixed number and then reused by ShowInfor for every clan
    // opened; nothing is created when data arrives.
    for (int i = 0; i < kMemberRows; ++i) {
        Row& row = inforMembers.emplace_back();
        row.object = AddUiChild(*inforList, "Member" + std::to_string(i));
        row.text = AddText(*row.object, "TxtMember");
        row.object->SetActive(false);
    }

    popupTopMember = Popup(*this, root, "PopupTopMember");
    screenkit::Place(popupTopMember, {0, 0}, {900, 1300});
    memberList = clan_ui::AddScrollList(*popupTopMember, "List", {0, -40}, {840, 1100});
    for (int i = 0; i < kMemberRows; ++i) {
        // The reference is used within this pass of the loop alone. The handlers capture the index
        // i and look the row up at the tap, so they do not depend on where the row was stored
        // while the list was still growing.
        Row& row = memberRows.emplace_back();
        row.object = AddUiChild(*memberList, "Member" + std::to_string(i));
        row.picture = AddButton(*row.object, "BtnAvatar", act([i](ClanHomeManager& h) {
                          if (i >= static_cast<int>(h.shownMembers.size())) return;
                          OpenProfile(h.shownMembers[static_cast<size_t>(i)].userId.value_or(""), h.memberRows[static_cast<size_t>(i)].picture);
                      }))->gameObject()->GetComponent<engine::Image>();
        row.text = AddText(*row.object, "TxtMember");
        row.detail = AddText(*row.object, "TimeLastActive");
        row.mark = AddUiChild(*row.object, "Leader");
        // The kick goes out from the dialog's yes, not from this tap. The Ref is tested again
        // there, because the home may close while the question is open.
        row.actionA = AddButton(*row.object, "BtnKich", act([i](ClanHomeManager& h) {
                                    engine::Ref<ClanHomeManager> me(&h);
                                    Show(Localize("clan_txt122"), "", [me, i] {
                                        if (me) me->Kich(i);
                                    });
                                }))->gameObject();
        // Asks first, like the kick: the hand-over starts in Comission once the player has agreed.
        row.actionB = AddButton(*row.object, "BtnTranfer", act([i](ClanHomeManager& h) {
                                    engine::Ref<ClanHomeManager> me(&h);
                                    Show(Localize("clan_txt123"), "", [me, i] {
                                        if (me) me->Comission(i);
                                    });
                                }))->gameObject();
        AddButton(*row.object, "BtnMail", act([i](ClanHomeManager& h) {
                      if (i >= static_cast<int>(h.shownMembers.size())) return;
                      const Clan::MemberInfo& m = h.shownMembers[static_cast<size_t>(i)];
                      h.ShowSentMail(m.name.value_or(""), m.userId.value_or(""));
                  }));
        row.object->SetActive(false);
    }

    popupListAskJoinClan = Popup(*this, root, "PopupListAskJoinClan");
    screenkit::Place(popupListAskJoinClan, {0, 0}, {900, 1300});
    noAskJoin = AddUiChild(*popupListAskJoinClan, "NoReq");
    askList = clan_ui::AddScrollList(*popupListAskJoinClan, "List", {0, -40}, {840, 1100});
    popupSentListAskJoinClan = Popup(*this, root, "PopupSentListAskJoinClan");
    screenkit::Place(popupSentListAskJoinClan, {0, 0}, {900, 1300});
    noSentJoin = AddUiChild(*popupSentListAskJoinClan, "NoReq");
    sentList = clan_ui::AddScrollList(*popupSentListAskJoinClan, "List", {0, -40}, {840, 1100});
    for (int i = 0; i < kRequestRows; ++i) {
        // The rows for received requests: the two answer buttons differ in nothing but the flag
        // they pass on.
        Row& ask = askRows.emplace_back();
        ask.object = AddUiChild(*askList, "Req" + std::to_string(i));
        ask.picture = AddButton(*ask.object, "BtnAvatar", act([i](ClanHomeManager& h) {
                          if (i >= static_cast<int>(h.received.size())) return;
                          OpenProfile(h.received[static_cast<size_t>(i)].userId.value_or(""), h.askRows[static_cast<size_t>(i)].picture);
                      }))->gameObject()->GetComponent<engine::Image>();
        ask.text = AddText(*ask.object, "TxtReq");
        AddButton(*ask.object, "BtnAccept", act([i](ClanHomeManager& h) { h.AnswerJoinRequest(i, true); }));
        AddButton(*ask.object, "BtnReject", act([i](ClanHomeManager& h) { h.AnswerJoinRequest(i, false); }));
        ask.object->SetActive(false);
    }
    for (int i = 0; i < kSentRows; ++i) {
        Row& sent = sentRows.emplace_back();
        sent.object = AddUiChild(*sentList, "Req" + std::to_string(i));
        // The asked clan's emblem opens its information.
        sent.picture = AddButton(*sent.object, "BtnAvatar", act([i](ClanHomeManager& h) {
                           if (i < static_cast<int>(h.sentReqs.size())) h.ClickAvatarClan(h.sentReqs[static_cast<size_t>(i)].clanId);
                       }))->gameObject()->GetComponent<engine::Image>();
        sent.text = AddText(*sent.object, "TxtReq");
        // Passes the row's number, which is also the request's place in sentReqs, since
        // ListSentJoinClan leaves gaps rather than moving requests up.
        AddButton(*sent.object, "BtnCancelRequestJoinClan", act([i](ClanHomeManager& h) { h.CancelRequest(i); }));
        sent.object->SetActive(false);
    }

    popupSentMail = Popup(*this, root, "PopupSentMail");
    txtToUserName = AddText(*popupSentMail, "TxtToUserName");
    ipfTittle = AddInput(*popupSentMail, "IpfTittle", 40);
    ipfContent = AddInput(*popupSentMail, "IpfContent", 300);
    btnSend = AddButton(*popupSentMail, "BtnSend", act([](ClanHomeManager& h) { h.SendMail(); }))->gameObject();
}

void ClanHomeManager::BuildRewardPopups(engine::GameObject& root) {
    engine::Ref<ClanHomeManager> self(this);
    const auto act = [self](auto fn) {
        return [self, fn] {
            if (self) fn(*self.get());
        };
    };
    // Without the panel for the player's own clan none of its buttons and texts are built, and the
    // members that would point to them stay unset. The popups further down are built either way.
    if (myClan) {
        AddButton(*myClan, "BtnLeaderBoard", act([](ClanHomeManager& h) { h.ReadTopMember(); }));
        btnShowListAskJoinClan =
            AddButton(*myClan, "BtnShowListAskJoinClan", act([](ClanHomeManager& h) { h.GetListAskJoinClan(); }))->gameObject();
        AddButton(*myClan, "BtnEditClan", act([](ClanHomeManager& h) { h.ShowEditClan(); }));
        AddButton(*myClan, "BtnExpandClan", act([](ClanHomeManager& h) { h.ClickExPandClan(); }));
        btnRewardClan = AddUiChild(*myClan, "Reward");
        auto* button = AddButton(*btnRewardClan, "BtnRewardClan", act([](ClanHomeManager& h) { h.GetRewardClan(); }));
        txtRewardClan = AddText(*button->gameObject(), "TxtRewardClan");
        signInCP = AddText(*myClan, "SignInCP");
        signInCP->SetAlignment(engine::TextAnchor::MiddleLeft);
        // The whole Reward group starts hidden and is first shown by CheckAttend, once it is known
        // what the button would do.
        btnRewardClan->SetActive(false);
    }
    popupClanPointReward = Popup(*this, root, "PopupClanPointReward");
    txtMyClanPoint = AddText(*popupClanPointReward, "TxtMyClanPoint");
    for (size_t i = 0; i < kTargetAward.size(); ++i) {
        auto* tier = AddUiChild(*popupClanPointReward, "Tier" + std::to_string(i + 1));
        // Index i here is the tier's index in kTargetAward, while the object's name counts from 1:
        // index 0 is Tier1. RedrawLadder fills the three arrays by the same index.
        bgSelect[i] = AddUiChild(*tier, "BgSelect");
        bgReceived[i] = AddUiChild(*tier, "BgReceived");
        // Built without an action: RedrawLadder gives one to the tier that can be claimed and
        // takes it away again at the next drawing.
        btnReceive[i] = AddButton(*tier, "BtnReceive", nullptr);
    }
    popupReward = Popup(*this, root, "PopupReward");
    rewardText = AddText(*popupReward, "TxtReward");
    popupExpand = Popup(*this, root, "PopupExpand");
    expandMaximun = AddUiChild(*popupExpand, "Maximun");
    expandGroup = AddUiChild(*popupExpand, "Expand");
    expandText = AddText(*expandGroup, "ValueExpand");
    AddButton(*expandGroup, "BtnExpand", act([](ClanHomeManager& h) { h.ClickExpand(); }));
}

void ClanHomeManager::BuildCreatePopups(engine::GameObject& root) {
    engine::Ref<ClanHomeManager> self(this);
    const auto act = [self](auto fn) {
        return [self, fn] {
            if (self) fn(*self.get());
        };
    };
    // Builds the part the create and edit popups share. `which` must be 0 for create and 1 for
    // edit, as StepLevel and ShowChosenAvatar choose their texts and picture by that rule.
    const auto steppers = [&](engine::GameObject& panel, size_t which) {
        AddUiChild(panel, "TxtTitle");
        AddUiChild(panel, "LblLevel");
        AddUiChild(panel, "LblFee");
        requireLevel[which] = AddText(panel, "RequireLevel");
        feeJoint[which] = AddText(panel, "FeeJoint");
        requireLevel[which]->SetAlignment(engine::TextAnchor::MiddleCenter);
        feeJoint[which]->SetAlignment(engine::TextAnchor::MiddleCenter);
        // The names of these four buttons are also looked up in StepLevel, which hides a button at
        // the end of its range; renaming one here alone would leave it showing there.
        AddButton(panel, "BtnTraiLevel", act([](ClanHomeManager& h) { h.StepLevel(-1); }));
        AddButton(panel, "BtnPhaiLevel", act([](ClanHomeManager& h) { h.StepLevel(1); }));
        AddButton(panel, "BtnTraiJoinFee", act([](ClanHomeManager& h) { h.StepFee(-1); }));
        AddButton(panel, "BtnPhaiJoinFee", act([](ClanHomeManager& h) { h.StepFee(1); }));
        // The picture: basic and VIP pages, one index each.
        AddButton(panel, "BtnNextAvatar", act([](ClanHomeManager& h) {
                      // After picture 19 comes (19 + 1) % 20 = 0. Edit's stored picture goes
                      // through the same step, so even a larger index lands within 0 to 19 after
                      // one tap.
                      h.avatar = (h.avatar + 1) % kBasicAvatars;
                      h.ShowChosenAvatar();
                  }));
        AddButton(panel, "BtnAvatarPage", act([](ClanHomeManager& h) {
                      // Switches between the pages and leaves the index alone, so picture 5 of the
                      // basic page becomes picture 5 of the VIP page.
                      h.typeAvatar = h.typeAvatar == 0 ? 1 : 0;
                      h.ShowChosenAvatar();
                  }));
        avatarImage[which] = VASKPlugins::AddImage(panel, "Avatar");
        avatarShine[which] = AddUiChild(*avatarImage[which]->gameObject(), "Effect");
        avatarShine[which]->SetActive(false);
    };
    popupCreatClan = Popup(*this, root, "PopupCreatClan");
    createName = AddInput(*popupCreatClan, "ClanName", 16);
    clan_ui::AddHint(*createName, "txt_clan_name_hint");
    createDescription = AddInput(*popupCreatClan, "Descripttion", 120);
    clan_ui::AddHint(*createDescription, "txt_clan_description_hint");
    steppers(*popupCreatClan, 0);
    AddButton(*popupCreatClan, "BtnCreat", act([](ClanHomeManager& h) { h.Creat(); }));
    popupEditClan = Popup(*this, root, "PopupEditClan");
    // A plain text where the create popup has an input field: the clan's name is shown here but
    // cannot be changed.
    editName = AddText(*popupEditClan, "ClanName");
    editDescription = AddInput(*popupEditClan, "Descripttion", 120);
    clan_ui::AddHint(*editDescription, "txt_clan_description_hint");
    steppers(*popupEditClan, 1);
    AddButton(*popupEditClan, "BtnEdit", act([](ClanHomeManager& h) { h.Edit(); }));
}
