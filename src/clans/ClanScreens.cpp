/*
 * Runs the clan home screen: it builds the scene in code, keeps its figures in step with GAMESTATE
 * and sends the player's clan actions through the request components held by
 * PeyroRequestBehaviour. BuildScene creates the objects first, then places and captions them from
 * tables keyed by object path, so names in code and tables must agree. Start asks for the first
 * data, Update polls for boss fighters and unread mail, and answers are drawn by methods such as
 * UpdateClanInfo. Open and BackAction share one popup stack, while Begin and End mark actions that
 * await an answer.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "backend/PeyroRequestBehaviour.h"
#include "chat/ChatPanelBuilder.h"
#include "clans/ClanActivityScreens.h"
#include "clans/ClanAidScreens.h"
#include "clans/ClanHomeManager.h"
#include "clans/ClanUi.h"
#include "clans/ClanShop.h"
#include "clans/MailBox.h"
#include "clans/duels/PopupPvPClan.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/sound/SoundManager.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/DecodeData.h"
#include "profile/CurrencyReasons.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "round/actions/ButtonActions.h"
#include "clans/ClanOperations.h"
#include "framework/screenkit/ScreenKit.h"
#include "liveops/VipController.h"

namespace {

// The amounts rise in steps of 10000, which DonationClanGold relies on when it divides by 10000 to
// get 1 to 10 clan gold. An amount such as 15000 would be rounded down in the shown gain.
constexpr std::array<int, 10> kDonateGold{10000, 20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000, 100000};
// A count of positions and not the largest amount: StepCrystal clamps to this minus one, so 10
// crystals is the top.
constexpr int kDonateCrystalSteps = 11;  // 0..10
// What one crystal adds to the donation sent to the server. It has to fit the factor 2 in
// DonationClanGold: 20000 / 10000 = 2. The largest donation is 100000 + 10 * 20000 = 300000.
constexpr int kCrystalAsGold = 20000;

using screenkit::Localize;

}  // namespace

// A popup already open stays where it is on the stack: one entry each, so one back press closes it.
void ClanHomeManager::Open(engine::GameObject* which) {
    // Popups that were not built are passed in as null and ignored, so callers need no test of
    // their own.
    if (!which) return;
    which->SetActive(true);
    // Drawn over what is open already, the chat included (its clan view opens some of them).
    which->transform()->SetAsLastSibling();
    // Drawing order and closing order are separate. With A and B open, opening A again draws it on
    // top, but the stack stays A, B and the next BackAction closes B.
    if (std::find(popup.begin(), popup.end(), which) == popup.end()) popup.push_back(which);
}

// Marks an action as on its way and returns true only if it was not marked already, so a caller
// sends on true and drops a repeated tap on false. The string is the key: two actions block one
// another only when they use the same text.
bool ClanHomeManager::Begin(const std::string& action) { return waiting.insert(action).second; }

// Frees the key for the next Begin. Erasing a key that is not there does nothing, so a late or
// repeated call is harmless.
void ClanHomeManager::End(const std::string& action) { waiting.erase(action); }

// The top of what is open goes first: the home's own popups lie over the chat (its clan view
// opens some of them), so they close before it.
void ClanHomeManager::BackAction() {
    // One press undoes one step, hence the returns. The close buttons of the popups built here use
    // this method too, so a popup shown without Open would not be on the stack and its close
    // button would act on something else.
    if (!popup.empty()) {
        popup.back()->SetActive(false);
        popup.pop_back();
        return;
    }
    // BackOverChat reports whether it used up the press. Only when no popup is open and the chat
    // did not take it does the player leave for the home scene.
    if (ChatPanelManager::BackOverChat()) return;
    WaitScene::Instance()->LoadScene(scene_names::kHome);
}

// Shows a notice under the clan title with no actions attached. Without a dialog instance the text
// is dropped.
void ClanHomeManager::Tell(const std::string& text) {
    if (auto* dialog = DialogConfirm::Instance()) dialog->Show(text, nullptr, nullptr, Localize("clan_txt120"));
}

// Everything asked of the server here is for members of a clan. A player whose clanId is 0 gets
// the music, the flag and the opening tab.
void ClanHomeManager::Start() {
    // The clan's own music, and the home screen no longer recommends clans to this player.
    if (auto* sound = SoundManager::Instance()) sound->PlayMusic(GAMESTATE::MUSIC_CLAN, true);
    // Written once: later visits find 1 and leave the stored preferences alone.
    if (engine::Prefs::GetInt(GAMESTATE::FIRST_PLAY_CLAN, 0) == 0) engine::Prefs::SetInt(GAMESTATE::FIRST_PLAY_CLAN, 1);
    if (GAMESTATE::clanInfo.clanId != 0) {
        CheckClaimAccum();
        // Answers can arrive after the player has left the scene, so the handlers hold this
        // checked reference instead of the raw this and test it before touching the screen.
        engine::Ref<ClanHomeManager> self(this);
        if (auto& check = PeyroRequestBehaviour::mCheckDonateClan) {
            check->Request(
                [self](bool result) {
                    // The result true means that today's donation is still open: ShowDonate lets
                    // the popup open only while isDonate is true.
                    if (!self) return;
                    self->isDonate = result;
                    // The button is only switched off here. A true result leaves it as it was
                    // built, ready to tap.
                    if (!result && self->btnDonate) self->btnDonate->SetInteractable(false);
                    if (self->popupClanFeature) self->popupClanFeature->InActiveDonate(result);
                    // Redrawn after isDonate is set, because the donation figure is derived from
                    // it: "0/100" while open, "100/100" once it is closed.
                    self->UpdateClanInfo();
                },
                [self](const std::string&) {
                    // When the check brings an error text, the donation entries are locked on both
                    // the clan panel and the features popup.
                    if (self && self->btnDonate) self->btnDonate->SetInteractable(false);
                    if (self && self->popupClanFeature) self->popupClanFeature->InActiveDonate(false);
                });
        }
        // The contributions as the server counts them now (the entry's own check may still be
        // on its way when the screen opens).
        if (auto& contributions = PeyroRequestBehaviour::mCheckContributeClanPoint) {
            contributions->Request([](bool) {}, [self](const std::vector<int32_t>& remain) {
                // The stored figures are updated even if the screen has gone, since they belong to
                // GAMESTATE and other screens may read them. Positions the server left out count
                // as 0 remaining, which UpdateClanInfo then shows as a full contribution.
                for (size_t i = 0; i < GAMESTATE::contributeClanPoint.size(); ++i) {
                    GAMESTATE::contributeClanPoint[i] = i < remain.size() ? remain[i] : 0;
                }
                // Only the redraw needs the screen, so the reference is tested here and not before
                // the copy.
                if (self) self->UpdateClanInfo();
            });
        }
    }
    // Runs for players with and without a clan, after the requests are sent and without waiting
    // for them.
    ButtonMyClan();
}

// Runs two independent countdowns. The boss one pauses while its request is open and starts over
// when the answer comes; the unread one restarts as soon as its request is sent, answered or not.
void ClanHomeManager::Update() {
    if (GAMESTATE::clanInfo.clanId != 0 && !bossActiveInFlight) {
        untilBossActive -= engine::Time::deltaTime();
        // The countdown is not reset here. PollBossActive blocks the next call through
        // bossActiveInFlight and sets a fresh delay on the answer, so a slow server is not sent a
        // second request meanwhile.
        if (untilBossActive <= 0) PollBossActive();
    }
    untilPoll -= engine::Time::deltaTime();
    // Anything added below this return runs once per unread interval and not once per frame.
    if (untilPoll > 0) return;
    // Set to the full interval rather than added to, so after a long frame there is one poll and
    // no burst to catch up.
    untilPoll = kUnreadPoll;
    PollUnread();
}

// Asks who is fighting the clan boss. With no component it returns before marking anything, and
// Update tries again on the next frame.
void ClanHomeManager::PollBossActive() {
    auto& active = PeyroRequestBehaviour::mReadUserActive;
    if (!active) return;
    // Set before the request goes out. If a handler ran during Request itself and the flag were
    // set afterwards, it would stay true and the polling would stop for good.
    bossActiveInFlight = true;
    engine::Ref<ClanHomeManager> self(this);
    // Shared by both outcomes, so a failed poll starts the next countdown just as a good one does.
    // The delay counts from the answer and not from the send.
    const auto answered = [self] {
        if (!self) return;
        self->bossActiveInFlight = false;
        self->untilBossActive = kBossActivePoll;
    };
    active->Request(
        [self, answered](const std::vector<Clan::TopClanBossRecord>& records) {
            if (self) self->ShowListUserActive(records);
            answered();
        },
        [self, answered](bool) {
            // A failed poll empties the list, so names from an earlier answer do not linger as if
            // still fighting.
            if (self) self->ShowListUserActive({});
            answered();
        });
}

// Draws the records into a fixed set of rows built by BuildScene. The full list is kept in
// bossActive, but records beyond the last row are not drawn; with fewer records than rows, the
// spare rows are hidden.
void ClanHomeManager::ShowListUserActive(const std::vector<Clan::TopClanBossRecord>& records) {
    bossActive = records;
    for (size_t i = 0; i < listActive.size(); ++i) {
        ViewUserActive* row = listActive[i];
        if (!row) continue;
        const bool shown = i < records.size();
        row->gameObject()->SetActive(shown);
        // The shown test comes first because records[i] exists only for those rows. A missing name
        // is drawn as an empty text.
        if (shown) row->Show(records[i].name.value_or(""), records[i].score);
    }
    // Read again every few seconds: the list stays where the player has scrolled it.
    if (ViewUserActive* first = listActive.front(); first && first->transform()->parent()) {
        // With the 2 between them, rows of 28 take 30 each, which is the step BuildScene uses for
        // the height of the view. Change the row height, this gap and that 30 together.
        clan_ui::FitRows(first->transform()->parent()->gameObject(), true, 2.0f);
    }
}

// Fetches the unread counts for the inbox badge. unreadPolls goes up on every call, whether or not
// there is a component to send with.
void ClanHomeManager::PollUnread() {
    ++unreadPolls;
    engine::Ref<ClanHomeManager> self(this);
    if (auto& count = PeyroRequestBehaviour::mCountUnreadInbox) {
        count->Request([self](int normal, int system) {
            if (!self) return;
            // The two counts are kept apart for ShowInbox, which passes both to the mail screen,
            // although the badge shows their sum: 3 and 2 are passed to BadgeText as 5.
            self->unreadInbox = normal;
            self->unreadGlobal = system;
            const std::string badge = MailHome::BadgeText(normal + system);
            if (self->txtUnread) {
                self->txtUnread->SetText(badge);
                // BadgeText decides when there is nothing to show by returning an empty text, and
                // the badge is hidden then.
                self->txtUnread->gameObject()->SetActive(!badge.empty());
            }
        });
    }
}

// Takes the suggested clans. The list is stored next to its row objects because ClickJoin later
// walks both by the same index to find a clan's card again.
void ClanHomeManager::ShowClanList(const std::vector<Clan::ClanInfo>& clans) {
    listClanFethRandom = clans;
    // Set for an empty answer as well, so "answered with nothing" can be told from "not answered
    // yet".
    listAnswered = true;
    ShowRows(clans, clanRowObjects, false);
}

// The fee taken is the one the server recorded with the request (AskJoinClan), on its answer.
void ClanHomeManager::ClickJoin(int row) {
    // row is an index into listed, and both ends of the range are checked because a tapped row may
    // have no clan behind it. Without the join component nothing happens either.
    if (row < 0 || row >= static_cast<int>(listed.size()) || !PeyroRequestBehaviour::mAskJoinCLan) return;
    // A copy, not a reference: listed can be replaced by another list before the answer comes, and
    // the handler still needs this clan.
    const Clan::ClanInfo clan = listed[static_cast<size_t>(row)];
    // Short of the fee: the offer of gold, and no request.
    if (!GoldInapp::CheckGold(clan.joinFee)) {
        if (auto* offer = UIDialogBuyItem::Instance()) offer->CallShowGoldEnough(clan.joinFee);
        return;
    }
    // Someone who already belongs to a clan is told so and no request is sent.
    if (GAMESTATE::memberInfo.clanId != 0) return Tell(Localize("clan_txt119"));
    // The key holds the clan's id, for example "join 42". A second tap on the same clan is dropped
    // while the first is pending, but clan 57 can be asked at the same time.
    const std::string action = "join " + std::to_string(clan.clanId);
    if (!Begin(action)) return;
    engine::Ref<ClanHomeManager> self(this);
    PeyroRequestBehaviour::mAskJoinCLan->Request(
        clan.joinFee, clan.clanId,
        [self, clan, action](bool ok) {
            // Released before the result is looked at, so a plain refusal lets the player ask the
            // same clan again.
            if (self) self->End(action);
            if (!ok) return;
            engine::Log::Info("Clan: asked to join " + clan.name.value_or(""));
            if (self) self->Tell(Localize("clan_txt64"));
            // A clan that admits at once shows up as the player's own on the reload.
            PeyroRequestBehaviour::InitClan();
        },
        [self, clanId = clan.clanId](const std::string& text) {
            if (!self) return;
            const auto& ask = PeyroRequestBehaviour::mAskJoinCLan;
            // A real answer from the server is shown as it came. Only silence goes on to the
            // search for the clan's card below.
            if (!ask || !ask->noAnswer) return self->Tell(text);
            // No answer yet: the clan's card comes back, so the player can ask again.
            const std::pair<const std::vector<Clan::ClanInfo>*, std::vector<engine::GameObject*>*> lists[] = {
                {&self->listClanFethRandom, &self->clanRowObjects}, {&self->searched, &self->searchRowObjects},
                {&self->listTopClan, &self->topRowObjects}};
            // Suggested, searched and top clans are all searched without stopping at the first
            // hit, since one clan can stand in several lists.
            for (const auto& [clans, rows] : lists) {
                // Records and row objects need not be equal in number, so the index has to stay
                // below both sizes.
                for (size_t i = 0; i < clans->size() && i < rows->size(); ++i) {
                    // Skips other clans and cards that are still visible; only a hidden card of
                    // this clan needs to be shown and its list fitted.
                    if ((*clans)[i].clanId != clanId || (*rows)[i]->activeSelf()) continue;
                    (*rows)[i]->SetActive(true);
                    // The rows are laid out again because a card that comes back takes up space
                    // among its neighbours.
                    if ((*rows)[i]->transform()->parent()) clan_ui::FitRows((*rows)[i]->transform()->parent()->gameObject(), true);
                }
            }
            self->Tell(Localize("msg_no_answer_yet"));
        });
}

// Turns what is left into what is done: with a cap of 100 and 30 remaining it gives "70/100".
// Nothing remaining gives "100/100".
std::string ClanHomeManager::ContributionText(int remaining, int cap) {
    return std::to_string(cap - remaining) + "/" + std::to_string(cap);
}

// Redraws the own clan's panel from GAMESTATE and asks the server nothing, so callers must store
// new values before calling. Each widget is tested, so it can run while parts of the panel are
// absent.
void ClanHomeManager::UpdateClanInfo() {
    const Clan::ClanInfo& c = GAMESTATE::clanInfo;
    if (clanName) clanName->SetText(c.name.value_or(""));
    if (leaderName) leaderName->SetText(GAMESTATE::nameLeader);
    if (memberInfor) memberInfor->SetText(std::to_string(c.memberCount) + "/" + std::to_string(c.maxSize));
    if (clanPointInfor) clanPointInfor->SetText(clan_ui::N0(c.clanPoint));
    if (clanGoldInfor) clanGoldInfor->SetText(clan_ui::N0(c.clanGold));
    if (myClanPoint) myClanPoint->SetText(clan_ui::N0(GAMESTATE::memberInfo.point));
    if (avatarClanInfor) avatarClanInfor->SetSprite(GAMESTATE::Instance()->GetAvatarClan(c.avatar, c.avatarVip));
    // The shine round the emblem belongs to avatars with a non-zero avatarVip; the same value also
    // takes part in choosing the picture above.
    if (avatarShineInfor) avatarShineInfor->SetActive(c.avatarVip != 0);
    if (clanRank) clanRank->SetText(GAMESTATE::rankClan);
    if (descriptions) descriptions->SetText(c.description.value_or(""));
    if (levelRequireInfor) levelRequireInfor->SetText(std::to_string(c.reqLevel));
    if (feeJoinInfor) feeJoinInfor->SetText(clan_ui::N0(c.joinFee));
    if (myClanGold) myClanGold->SetText(clan_ui::N0(GAMESTATE::memberInfo.gold));
    // The order here is the contract: daily, weekly, tournament, PvP, world boss, by position in
    // GAMESTATE::contributeClanPoint and in kContributionCaps. Moving one entry would show a
    // source with another's figures.
    const std::array<engine::Text*, 5> contributions{dailyQuestCP, weeklyQuestCP, tournamentQuestCP, pvpCP, bossWorldCP};
    for (size_t i = 0; i < contributions.size(); ++i) {
        if (contributions[i]) contributions[i]->SetText(ContributionText(GAMESTATE::contributeClanPoint[i], kContributionCaps[i]));
    }
    // The day's donation: done or not yet, as the donation check says.
    if (donateCP) donateCP->SetText(isDonate ? "0/100" : "100/100");
}

// Clan gold gained by the amounts now chosen, for display. Index 2 is 30000 gold and gives 3; with
// 3 crystals at 2 each the total is 9. BtnDonate sends 30000 + 3 * 20000 = 90000 for the same
// choice, which is 9 at the same rate.
int ClanHomeManager::DonationClanGold() const {
    return kDonateGold[static_cast<size_t>(currentIndexGold)] / 10000 + currentIndexCrystal * 2;
}

void ClanHomeManager::ShowDonate() {
    // Also guards the features popup, whose donate button leads here as well.
    if (!isDonate) return;
    // A step of 0 changes nothing but writes the three texts, so the popup opens with figures that
    // match the indices kept from last time.
    StepGold(0);
    Open(popupDonate);
}

// Moves the gold choice and redraws gold, crystals and gain together. StepCrystal and ShowDonate
// count on that and call it with 0.
void ClanHomeManager::StepGold(int by) {
    // The ends do not wrap round: at index 9 another step up stays on 100000, and at 0 a step down
    // stays on 10000. The clamp also keeps the index valid for kDonateGold.
    currentIndexGold = std::clamp(currentIndexGold + by, 0, static_cast<int>(kDonateGold.size()) - 1);
    if (valueDonateGold) valueDonateGold->SetText(std::to_string(kDonateGold[static_cast<size_t>(currentIndexGold)]));
    if (valueDonateCrystal) valueDonateCrystal->SetText(std::to_string(currentIndexCrystal));
    if (valueClanGold) valueClanGold->SetText(std::to_string(DonationClanGold()));
}

void ClanHomeManager::StepCrystal(int by) {
    currentIndexCrystal = std::clamp(currentIndexCrystal + by, 0, kDonateCrystalSteps - 1);
    // The crystal index has to be stored before this call, as StepGold reads it for both the
    // crystal text and the gain.
    StepGold(0);
}

// The gold and crystals go when the server has taken the donation: a second tap while it is on
// its way sends nothing, and a donation the server refuses costs nothing.
void ClanHomeManager::BtnDonate() {
    // Both amounts are fixed at the tap. The arrows can still be used while the request is open,
    // and what is taken afterwards must equal what was sent.
    const int g = kDonateGold[static_cast<size_t>(currentIndexGold)];
    const int c = currentIndexCrystal;
    // Only looks at the mark and does not set it. Begin comes after the payment check, so a player
    // who is short of gold does not leave "donate" pending.
    if (Waiting("donate") || !PeyroRequestBehaviour::mDonateClan) return;
    // Short of either: its offer, and no donation.
    if (!clan_ui::CanPayOrOffer(g, c, false)) return;
    Begin("donate");
    engine::Ref<ClanHomeManager> self(this);
    // The server gets a single figure in gold, with the crystals converted. For 50000 gold and 2
    // crystals that is 50000 + 2 * 20000 = 90000.
    PeyroRequestBehaviour::mDonateClan->Request(
        g + c * kCrystalAsGold,
        [self, g, c](bool ok) {
            if (!self) return;
            self->End("donate");
            // Closes the top popup before the result is tested, so a false result closes it too,
            // but takes no currency.
            self->BackAction();
            if (!ok) return;
            // Spending is booked as a negative change, with its reason, in the amounts captured at
            // the tap.
            GoldInapp::UpdateGold(-g, SpendGold::DonateClan);
            GoldInapp::UpdateCrystal(-c, SpendCrystal::DonateClan);
            // The member's points are raised locally so the panel shows them at once, without
            // another read from the server.
            GAMESTATE::memberInfo.point += 100;
            self->UpdateClanInfo();
            // One donation closes the day here: ShowDonate now returns at once, and the button is
            // locked to match.
            self->isDonate = false;
            if (self->btnDonate) self->btnDonate->SetInteractable(false);
            self->Tell(Localize("clan_txt60"));
        },
        [self](const std::string& text) {
            if (!self) return;
            self->isDonate = false;
            if (self->btnDonate) self->btnDonate->SetInteractable(false);
            self->Tell(text);
        });
}

// Hands over the counts of the last PollUnread answer, so they may be as old as one polling
// interval or more.
void ClanHomeManager::ShowInbox() { MailHome::OpenMail(unreadInbox, unreadGlobal); }

// Sorts out which of three things leaving means: a leader with other members is told to hand over
// first, a leader alone is asked about deleting the clan, and anyone else is asked about leaving.
void ClanHomeManager::ClickLeave() {
    clan_ui::Click();
    engine::Ref<ClanHomeManager> self(this);
    // Shows one question for both outcomes and runs the given method on a yes. The method pointer
    // is copied into the handler, and the screen is tested again because the dialog can outlast
    // it. The no handler does nothing.
    const auto ask = [self](void (ClanHomeManager::*sure)()) {
        if (auto* dialog = DialogConfirm::Instance()) {
            dialog->Show(Localize("clan_txt61"), [self, sure] {
                if (self) (self.get()->*sure)();
            }, [] {}, "");
        }
    };
    // Leadership is checked at the tap and the choice is fixed in the dialog; the confirming
    // methods do not check it again.
    if (PeyroRequestBehaviour::CheckLeaderClan()) {
        // The leader hands the clan over first while others remain.
        if (GAMESTATE::clanInfo.memberCount > 1) {
            if (auto* dialog = DialogConfirm::Instance()) dialog->Show(Localize("clan_txt63"), nullptr, nullptr, "");
            return;
        }
        // Reached with a memberCount of 1 or less, so nobody else loses their clan by it.
        return ask(&ClanHomeManager::SureDeleteClan);
    }
    ask(&ClanHomeManager::SureLeaveClan);
}

namespace {
// Leaving and deleting are different component types with the same form of Request, hence the
// template. op refers to the registry's own pointer, which is read at the moment of the call.
template <class Op>
void LeaveOrDelete(ClanHomeManager& home, Op& op) {
    // Both uses share the key "leave", so a leave and a delete cannot be on their way together.
    // The pointer is tested first; a missing component therefore does not set the mark.
    if (!op || !home.Begin("leave")) return;
    engine::Ref<ClanHomeManager> self(&home);
    op->Request(
        [self](bool ok) {
            if (self) self->End("leave");
            // Reloads the clan state even when the screen has gone, because the change on the
            // server has happened either way.
            if (ok) PeyroRequestBehaviour::InitClan();
        },
        [self](const std::string& t) {
            if (self) self->Tell(t);
        });
}
}  // namespace

void ClanHomeManager::SureLeaveClan() { LeaveOrDelete(*this, PeyroRequestBehaviour::mLeaveClan); }

void ClanHomeManager::SureDeleteClan() { LeaveOrDelete(*this, PeyroRequestBehaviour::mDeleteClan); }

namespace {

// The clan-point tiers, and the shop's goods laid out by their ids: the currencies, the wings
// (the first on the upper line, the rest under it) and the run of skins.
constexpr int kPointTiers = static_cast<int>(ClanHomeManager::kTargetAward.size());
// Turns a shop item into its number, which is also the number in its "Slot" object's name. The
// constants below are worked out at compile time from it.
constexpr int Goods(ClanMarket g) { return static_cast<int>(g); }
// Last minus first plus one, as both ends count. This and the two counts below hold only while the
// ids of each group follow one another without gaps.
constexpr int kCurrencyGoods = Goods(ClanMarket::Crystal1) - Goods(ClanMarket::Gold500) + 1;
// The layout places the first wing by hand as "Slot59" and starts the others at kFirstWing + 1, so
// the literal has to be changed along with this id.
constexpr int kFirstWing = Goods(ClanMarket::WingHalloween);
constexpr int kWingGoods = Goods(ClanMarket::WingCanival) - kFirstWing + 1;
// Slot2 and Slot3 are placed by hand in the layout and the grid takes over at kFirstSkin + 2. If
// the first skin's id moved, those two literals would have to move too.
constexpr int kFirstSkin = Goods(ClanMarket::Skin12);
// The grid below uses this minus 2, for the two skins that already have a place on the upper line.
constexpr int kSkinGoods = Goods(ClanMarket::Skin51) - kFirstSkin + 1;

// The clan home: back, the top clans and the inbox at the top. In a clan, its name and standing,
// the reward and the clan's doings in a grid of three; without one, the suggested clans, the
// search with its results, and create and sent requests at the bottom. The home's own popups open
// over the middle, each with close at its corner and its rows one under another.
constexpr screenkit::Spot kClanHomeLayout[] = {
    {"BtnBack", -450, 840, 130, 120},
    {"BtnTop", 220, 840, 260, 120},
    {"TxtTitle", -200, 840, 300, 90},
    {"Tabs", 0, 742, 1000, 70},
    {"Tabs/BtnMainMyclan", -335, 0, 320, 70},
    {"Tabs/BtnMainClans", 0, 0, 320, 70},
    {"Tabs/BtnMainSearch", 335, 0, 320, 70},
    {"Tabs/BtnMainMyclan/Chosen", 0, 0, 320, 70},
    {"Tabs/BtnMainClans/Chosen", 0, 0, 320, 70},
    {"Tabs/BtnMainSearch/Chosen", 0, 0, 320, 70},
    {"BtnInbox", 450, 840, 130, 120},
    {"BtnInbox/TxtUnread", 40, 40, 60, 40},
    {"MyClan", 0, -20, 1000, 1500},
    {"MyClan/ClanName", 0, 655, 640, 80},
    {"MyClan/AvatarClanInfor", -420, 640, 110, 110},
    {"MyClan/AvatarClanInfor/Effect", 0, 0, 116, 116},
    {"MyClan/Descriptions", 0, 595, 900, 44},
    // Two columns of figures, each after what it counts.
    {"MyClan/LblLeader", -330, 545, 300, 42},
    {"MyClan/LeaderName", -70, 545, 200, 42},
    {"MyClan/LblMembers", -330, 500, 300, 42},
    {"MyClan/MemberInfor", -70, 500, 200, 42},
    {"MyClan/LblClanPoints", -330, 455, 300, 42},
    {"MyClan/ClanPointInfor", -70, 455, 200, 42},
    {"MyClan/LblClanGold", -330, 410, 300, 42},
    {"MyClan/ClanGoldInfor", -70, 410, 200, 42},
    {"MyClan/LblMyPoints", -330, 365, 300, 42},
    {"MyClan/MyClanPoint", -70, 365, 200, 42},
    {"MyClan/LblRank", 190, 545, 260, 42},
    {"MyClan/ClanRank", 410, 545, 160, 42},
    {"MyClan/LblLevel", 190, 500, 260, 42},
    {"MyClan/LevelRequireInfor", 410, 500, 160, 42},
    {"MyClan/LblFee", 190, 455, 260, 42},
    {"MyClan/FeeJoinInfor", 410, 455, 160, 42},
    {"MyClan/LblMyClanGold", 190, 410, 260, 42},
    {"MyClan/MyClanGold", 410, 410, 160, 42},
    {"MyClan/LblSignIn", 190, 365, 260, 42},
    {"MyClan/SignInCP", 410, 365, 160, 42},
    {"MyClan/LblDonate", 190, 320, 260, 42},
    {"MyClan/DonateCP", 410, 320, 160, 42},
    {"MyClan/Contributions", 0, 244, 1000, 88},
    {"MyClan/Contributions/DailyQuestCP", -330, 22, 330, 42},
    {"MyClan/Contributions/DailyQuestCP/Lbl", -75, 0, 175, 42},
    {"MyClan/Contributions/DailyQuestCP/Value", 90, 0, 145, 42},
    {"MyClan/Contributions/WeeklyQuestCP", 0, 22, 330, 42},
    {"MyClan/Contributions/WeeklyQuestCP/Lbl", -75, 0, 175, 42},
    {"MyClan/Contributions/WeeklyQuestCP/Value", 90, 0, 145, 42},
    {"MyClan/Contributions/TournamentQuestCP", 330, 22, 330, 42},
    {"MyClan/Contributions/TournamentQuestCP/Lbl", -75, 0, 175, 42},
    {"MyClan/Contributions/TournamentQuestCP/Value", 90, 0, 145, 42},
    {"MyClan/Contributions/PvpCP", -330, -22, 330, 42},
    {"MyClan/Contributions/PvpCP/Lbl", -75, 0, 175, 42},
    {"MyClan/Contributions/PvpCP/Value", 90, 0, 145, 42},
    {"MyClan/Contributions/BossWorldCP", 0, -22, 330, 42},
    {"MyClan/Contributions/BossWorldCP/Lbl", -75, 0, 175, 42},
    {"MyClan/Contributions/BossWorldCP/Value", 90, 0, 145, 42},
    {"MyClan/Reward", 0, 150, 600, 90},
    {"MyClan/Reward/BtnRewardClan", 0, 0, 400, 90},
    {"MyClan/Reward/BtnRewardClan/TxtRewardClan", 0, 0, 380, 60},
    {"MyClan/BtnBossClan", -330, 30, 300, 150},
    {"MyClan/BtnClanTour", 0, 30, 300, 150},
    {"MyClan/BtnPvPClan", 330, 30, 300, 150},
    {"MyClan/BtnClanAid", -330, -150, 300, 150},
    {"MyClan/BtnShop", 0, -150, 300, 150},
    {"MyClan/BtnLeaderBoard", 330, -150, 300, 150},
    {"MyClan/BtnDonate", -330, -330, 300, 150},
    {"MyClan/BtnEditClan", 0, -330, 300, 150},
    {"MyClan/BtnExpandClan", 330, -330, 300, 150},
    {"MyClan/BtnShowListAskJoinClan", -330, -510, 300, 150},
    {"MyClan/BtnFeature", 0, -510, 300, 150},
    {"MyClan/BtnHelpClanPoint", -95, 455, 40, 40},
    {"MyClan/NotiClanPoint", -66, 480, 28, 28},
    {"MyClan/NotiClanPoint/Mark", 0, 0, 28, 28},
    {"MyClan/BtnHelpClanGold", -95, 410, 40, 40},
    {"MyClan/BtnLeave", 330, -510, 300, 150},
    {"MyClan/BossActive", 0, -665, 900, 150},
    screenkit::Rows("MyClan/BossActive/List/Content/Active{}", 0, 0, 900, 28, ClanHomeManager::kActiveRows),
    screenkit::Rows("MyClan/BossActive/List/Content/Active{}/TxtName", -200, 0, 480, 28, ClanHomeManager::kActiveRows),
    screenkit::Rows("MyClan/BossActive/List/Content/Active{}/TxtScore", 250, 0, 380, 28, ClanHomeManager::kActiveRows),
    {"NoClan", 0, -20, 1000, 1500},
    {"NoClan/TxtNoClan", 0, 330, 860, 200},
    {"NoClan/BtnJoin", 0, 120, 420, 120},
    {"Clans", 0, -20, 1000, 1500},
    {"Clans/TxtSuggested", 0, 665, 900, 70},
    screenkit::Rows("Clans/Suggested/Content/Clan{}", 0, 0, 960, 110, ClanHomeManager::kSuggestedRows),
    screenkit::Rows("Clans/Suggested/Content/Clan{}/BtnAvatar", -420, 0, 90, 90, ClanHomeManager::kSuggestedRows),
    screenkit::Rows("Clans/Suggested/Content/Clan{}/BtnAvatar/Effect", 0, 0, 96, 96, ClanHomeManager::kSuggestedRows),
    screenkit::Rows("Clans/Suggested/Content/Clan{}/TxtClan", -60, 22, 560, 50, ClanHomeManager::kSuggestedRows),
    screenkit::Rows("Clans/Suggested/Content/Clan{}/TxtDetail", -60, -28, 560, 36, ClanHomeManager::kSuggestedRows),
    screenkit::Rows("Clans/Suggested/Content/Clan{}/BtnJoin", 380, 0, 180, 80, ClanHomeManager::kSuggestedRows),
    {"Search", 0, -20, 1000, 1500},
    {"Search/NameSearch", -150, 650, 600, 90},
    {"Search/NameSearch/Text", 0, 0, 580, 80},
    {"Search/BtnSearch", 330, 650, 240, 100},
    {"Search/NoReq", 0, 450, 800, 80},
    screenkit::Rows("Search/List/Content/Clan{}", 0, 0, 960, 110, ClanHomeManager::kSearchRows),
    screenkit::Rows("Search/List/Content/Clan{}/BtnAvatar", -420, 0, 90, 90, ClanHomeManager::kSearchRows),
    screenkit::Rows("Search/List/Content/Clan{}/BtnAvatar/Effect", 0, 0, 96, 96, ClanHomeManager::kSearchRows),
    screenkit::Rows("Search/List/Content/Clan{}/TxtClan", -60, 22, 560, 50, ClanHomeManager::kSearchRows),
    screenkit::Rows("Search/List/Content/Clan{}/TxtDetail", -60, -28, 560, 36, ClanHomeManager::kSearchRows),
    screenkit::Rows("Search/List/Content/Clan{}/BtnJoin", 380, 0, 180, 80, ClanHomeManager::kSearchRows),
    {"NoClan/BtnCreate", -250, -640, 420, 120},
    {"NoClan/BtnHelp", 0, -790, 110, 110},
    {"NoClan/BtnSentList", 250, -640, 420, 120},
    {"PopupTopClan", 0, 0, 900, 1300},
    {"PopupTopClan/BtnClose", 390, 590, 110, 110},
    screenkit::Rows("PopupTopClan/List/Content/Clan{}", 0, 0, 840, 120, ClanHomeManager::kTopClanRows),
    screenkit::Rows("PopupTopClan/List/Content/Clan{}/BtnAvatar", -360, 0, 100, 100, ClanHomeManager::kTopClanRows),
    screenkit::Rows("PopupTopClan/List/Content/Clan{}/BtnAvatar/Effect", 0, 0, 106, 106, ClanHomeManager::kTopClanRows),
    screenkit::Rows("PopupTopClan/List/Content/Clan{}/TxtClan", -60, 22, 480, 50, ClanHomeManager::kTopClanRows),
    screenkit::Rows("PopupTopClan/List/Content/Clan{}/TxtDetail", -60, -28, 480, 36, ClanHomeManager::kTopClanRows),
    screenkit::Rows("PopupTopClan/List/Content/Clan{}/BtnJoin", 320, 0, 180, 90, ClanHomeManager::kTopClanRows),
    {"PopupClanInfor", 0, 0, 900, 1300},
    {"PopupClanInfor/BtnClose", 390, 590, 110, 110},
    {"PopupClanInfor/TxtInfor", 0, 420, 820, 200},
    screenkit::Rows("PopupClanInfor/List/Content/Member{}", 0, 0, 820, 80, ClanHomeManager::kMemberRows),
    screenkit::Rows("PopupClanInfor/List/Content/Member{}/TxtMember", 0, 0, 820, 70, ClanHomeManager::kMemberRows),
    {"PopupClanInfor/Challenge", 0, -420, 400, 130},
    {"PopupClanInfor/Challenge/BtnChallenge", 0, 0, 400, 130},
    {"PopupTopMember", 0, 0, 900, 1300},
    {"PopupTopMember/BtnClose", 390, 590, 110, 110},
    screenkit::Rows("PopupTopMember/List/Content/Member{}", 0, 0, 840, 160, ClanHomeManager::kMemberRows),
    screenkit::Rows("PopupTopMember/List/Content/Member{}/BtnAvatar", -360, 0, 100, 100, ClanHomeManager::kMemberRows),
    screenkit::Rows("PopupTopMember/List/Content/Member{}/Leader", -320, 45, 40, 40, ClanHomeManager::kMemberRows),
    screenkit::Rows("PopupTopMember/List/Content/Member{}/TxtMember", -95, 30, 370, 60, ClanHomeManager::kMemberRows),
    screenkit::Rows("PopupTopMember/List/Content/Member{}/TimeLastActive", -95, -30, 370, 50, ClanHomeManager::kMemberRows),
    screenkit::Rows("PopupTopMember/List/Content/Member{}/BtnKich", 190, 38, 200, 70, ClanHomeManager::kMemberRows),
    screenkit::Rows("PopupTopMember/List/Content/Member{}/BtnTranfer", 190, -38, 200, 70, ClanHomeManager::kMemberRows),
    screenkit::Rows("PopupTopMember/List/Content/Member{}/BtnMail", 360, 0, 120, 120, ClanHomeManager::kMemberRows),
    {"PopupListAskJoinClan", 0, 0, 900, 1300},
    {"PopupListAskJoinClan/BtnClose", 390, 590, 110, 110},
    {"PopupListAskJoinClan/NoReq", 0, 0, 800, 100},
    screenkit::Rows("PopupListAskJoinClan/List/Content/Req{}", 0, 0, 840, 120, ClanHomeManager::kRequestRows),
    screenkit::Rows("PopupListAskJoinClan/List/Content/Req{}/BtnAvatar", -360, 0, 90, 90, ClanHomeManager::kRequestRows),
    screenkit::Rows("PopupListAskJoinClan/List/Content/Req{}/TxtReq", -90, 0, 380, 60, ClanHomeManager::kRequestRows),
    screenkit::Rows("PopupListAskJoinClan/List/Content/Req{}/BtnAccept", 200, 0, 160, 90, ClanHomeManager::kRequestRows),
    screenkit::Rows("PopupListAskJoinClan/List/Content/Req{}/BtnReject", 360, 0, 140, 90, ClanHomeManager::kRequestRows),
    {"PopupSentListAskJoinClan", 0, 0, 900, 1300},
    {"PopupSentListAskJoinClan/BtnClose", 390, 590, 110, 110},
    {"PopupSentListAskJoinClan/NoReq", 0, 0, 800, 100},
    screenkit::Rows("PopupSentListAskJoinClan/List/Content/Req{}", 0, 0, 840, 120, ClanHomeManager::kSentRows),
    screenkit::Rows("PopupSentListAskJoinClan/List/Content/Req{}/BtnAvatar", -360, 0, 90, 90, ClanHomeManager::kSentRows),
    screenkit::Rows("PopupSentListAskJoinClan/List/Content/Req{}/TxtReq", -40, 0, 480, 60, ClanHomeManager::kSentRows),
    screenkit::Rows("PopupSentListAskJoinClan/List/Content/Req{}/BtnCancelRequestJoinClan", 320, 0, 200, 90, ClanHomeManager::kSentRows),
    {"PopupSentMail", 0, 0, 900, 1300},
    {"PopupSentMail/BtnClose", 390, 590, 110, 110},
    {"PopupSentMail/TxtToUserName", 0, 450, 700, 70},
    {"PopupSentMail/IpfTittle", 0, 340, 800, 90},
    {"PopupSentMail/IpfTittle/Text", 0, 0, 780, 80},
    {"PopupSentMail/IpfContent", 0, 60, 800, 400},
    {"PopupSentMail/IpfContent/Text", 0, 0, 780, 380},
    {"PopupSentMail/BtnSend", 0, -400, 360, 130},
    {"PopupClanPointReward", 0, 0, 900, 1300},
    {"PopupClanPointReward/BtnClose", 390, 590, 110, 110},
    {"PopupClanPointReward/TxtMyClanPoint", 0, 500, 700, 70},
    screenkit::Grid("PopupClanPointReward/Tier{}", -210, 370, 400, 150, kPointTiers, 2, 420, 170, 1),
    screenkit::Rows("PopupClanPointReward/Tier{}/BgSelect", 0, 0, 400, 150, kPointTiers, 0, 1),
    screenkit::Rows("PopupClanPointReward/Tier{}/BgReceived", 0, 0, 400, 150, kPointTiers, 0, 1),
    screenkit::Rows("PopupClanPointReward/Tier{}/BtnReceive", 0, 0, 300, 110, kPointTiers, 0, 1),
    {"PopupReward", 0, 0, 800, 700},
    {"PopupReward/BtnClose", 340, 290, 110, 110},
    {"PopupReward/TxtReward", 0, 40, 700, 300},
    {"PopupExpand", 0, 0, 800, 700},
    {"PopupExpand/BtnClose", 340, 290, 110, 110},
    {"PopupExpand/Maximun", 0, 100, 700, 100},
    {"PopupExpand/Expand", 0, 0, 800, 500},
    {"PopupExpand/Expand/ValueExpand", 0, 100, 700, 70},
    {"PopupExpand/Expand/BtnExpand", 0, -100, 360, 130},
    {"PopupCreatClan", 0, 0, 900, 1300},
    {"PopupCreatClan/BtnClose", 390, 590, 110, 110},
    {"PopupCreatClan/ClanName", 0, 440, 760, 90},
    {"PopupCreatClan/ClanName/Text", 0, 0, 740, 80},
    {"PopupCreatClan/TxtTitle", -60, 560, 640, 90},
    {"PopupCreatClan/Descripttion", 0, 270, 760, 180},
    {"PopupCreatClan/LblLevel", 0, 140, 600, 50},
    {"PopupCreatClan/LblFee", 0, 0, 600, 50},
    {"PopupCreatClan/Descripttion/Text", 0, 0, 740, 160},
    {"PopupCreatClan/BtnTraiLevel", -250, 80, 110, 100},
    {"PopupCreatClan/RequireLevel", 0, 80, 300, 70},
    {"PopupCreatClan/BtnPhaiLevel", 250, 80, 110, 100},
    {"PopupCreatClan/BtnTraiJoinFee", -250, -60, 110, 100},
    {"PopupCreatClan/FeeJoint", 0, -60, 300, 70},
    {"PopupCreatClan/BtnPhaiJoinFee", 250, -60, 110, 100},
    {"PopupCreatClan/BtnNextAvatar", -180, -220, 300, 110},
    {"PopupCreatClan/BtnAvatarPage", 180, -220, 300, 110},
    {"PopupCreatClan/Avatar", 390, -220, 100, 100},
    {"PopupCreatClan/Avatar/Effect", 0, 0, 106, 106},
    {"PopupCreatClan/BtnCreat", 0, -420, 360, 130},
    {"PopupEditClan", 0, 0, 900, 1300},
    {"PopupEditClan/BtnClose", 390, 590, 110, 110},
    {"PopupEditClan/ClanName", 0, 440, 760, 90},
    {"PopupEditClan/TxtTitle", -60, 560, 640, 90},
    {"PopupEditClan/Descripttion", 0, 270, 760, 180},
    {"PopupEditClan/LblLevel", 0, 140, 600, 50},
    {"PopupEditClan/LblFee", 0, 0, 600, 50},
    {"PopupEditClan/Descripttion/Text", 0, 0, 740, 160},
    {"PopupEditClan/BtnTraiLevel", -250, 80, 110, 100},
    {"PopupEditClan/RequireLevel", 0, 80, 300, 70},
    {"PopupEditClan/BtnPhaiLevel", 250, 80, 110, 100},
    {"PopupEditClan/BtnTraiJoinFee", -250, -60, 110, 100},
    {"PopupEditClan/FeeJoint", 0, -60, 300, 70},
    {"PopupEditClan/BtnPhaiJoinFee", 250, -60, 110, 100},
    {"PopupEditClan/BtnNextAvatar", -180, -220, 300, 110},
    {"PopupEditClan/BtnAvatarPage", 180, -220, 300, 110},
    {"PopupEditClan/Avatar", 390, -220, 100, 100},
    {"PopupEditClan/Avatar/Effect", 0, 0, 106, 106},
    {"PopupEditClan/BtnEdit", 0, -420, 360, 130},
    {"PopupDonate", 0, 0, 800, 900},
    {"PopupDonate/BtnClose", 340, 390, 110, 110},
    {"PopupDonate/LblClanGold", -110, 260, 360, 70},
    {"PopupDonate/ValueClanGold", 190, 260, 220, 70},
    {"PopupDonate/LeftBtnGold", -280, 120, 110, 100},
    {"PopupDonate/IconGold", -120, 120, 60, 60},
    {"PopupDonate/ValueDonateGold", 70, 120, 280, 70},
    {"PopupDonate/RightBtnGold", 280, 120, 110, 100},
    {"PopupDonate/LeftBtnCrystal", -280, -40, 110, 100},
    {"PopupDonate/IconCrystal", -120, -40, 60, 60},
    {"PopupDonate/ValueDonateCrystal", 70, -40, 280, 70},
    {"PopupDonate/RightBtnCrystal", 280, -40, 110, 100},
    {"PopupDonate/Donate", 0, -280, 360, 130},
    {"PopupPvPClan", 0, 0, 900, 1300},
    {"PopupPvPClan/BtnClose", 390, 590, 110, 110},
    {"PopupPvPClan/BtnHelp", -390, 590, 110, 110},
    {"PopupPvPClan/NotInMatch", 0, 0, 900, 1000},
    {"PopupPvPClan/NotInMatch/Leader", 0, 100, 800, 400},
    {"PopupPvPClan/NotInMatch/Leader/ListReq", 0, 80, 500, 130},
    {"PopupPvPClan/NotInMatch/Leader/ListSendReq", 0, -80, 500, 130},
    {"PopupPvPClan/NotInMatch/Member", 0, 100, 800, 400},
    {"PopupPvPClan/NotInMatch/Member/TxtExplain", 0, 0, 780, 300},
    {"PopupPvPClan/InMatchPvP", 0, 0, 900, 1000},
    {"PopupPvPClan/InMatchPvP/AvatarClan", -250, 250, 200, 200},
    {"PopupPvPClan/InMatchPvP/NameClan", -220, 100, 400, 60},
    {"PopupPvPClan/InMatchPvP/OpAvatarClan", 250, 250, 200, 200},
    {"PopupPvPClan/InMatchPvP/OpNameClan", 220, 100, 400, 60},
    {"PopupPvPClan/InMatchPvP/DetailOpClan", 250, -20, 300, 90},
    {"PopupPvPClan/InMatchPvP/Fight", 0, -300, 400, 140},
    {"PopupListReqClanPvP", 0, 0, 900, 1300},
    {"PopupListReqClanPvP/BtnClose", 390, 590, 110, 110},
    {"PopupListReqClanPvP/NoReq", 0, 0, 800, 100},
    {"PopupListReqClanPvP/HasReq", 0, -50, 860, 1100},
    screenkit::Rows("PopupListReqClanPvP/HasReq/Req{}", 0, 495, 860, 100, PopupListReqClanPvP::kRows, 110),
    screenkit::Rows("PopupListReqClanPvP/HasReq/Req{}/Avatar", -370, 0, 90, 90, PopupListReqClanPvP::kRows),
    screenkit::Rows("PopupListReqClanPvP/HasReq/Req{}/Avatar/BtnAvatar", 0, 0, 90, 90, PopupListReqClanPvP::kRows),
    screenkit::Rows("PopupListReqClanPvP/HasReq/Req{}/Name", -80, 0, 420, 60, PopupListReqClanPvP::kRows),
    screenkit::Rows("PopupListReqClanPvP/HasReq/Req{}/BtnAccept", 220, 0, 150, 85, PopupListReqClanPvP::kRows),
    screenkit::Rows("PopupListReqClanPvP/HasReq/Req{}/BtnReject", 370, 0, 140, 85, PopupListReqClanPvP::kRows),
    {"PopupShowListSendClanPvPReq", 0, 0, 900, 1300},
    {"PopupShowListSendClanPvPReq/BtnClose", 390, 590, 110, 110},
    {"PopupShowListSendClanPvPReq/NoReq", 0, 0, 800, 100},
    {"PopupShowListSendClanPvPReq/HasReq", 0, -50, 860, 1100},
    screenkit::Rows("PopupShowListSendClanPvPReq/HasReq/Req{}", 0, 495, 860, 100, PopupShowListSendClanPvPReq::kRows, 110),
    screenkit::Rows("PopupShowListSendClanPvPReq/HasReq/Req{}/Avatar", -370, 0, 90, 90, PopupShowListSendClanPvPReq::kRows),
    screenkit::Rows("PopupShowListSendClanPvPReq/HasReq/Req{}/Avatar/BtnAvatar", 0, 0, 90, 90, PopupShowListSendClanPvPReq::kRows),
    screenkit::Rows("PopupShowListSendClanPvPReq/HasReq/Req{}/Name", -80, 0, 420, 60, PopupShowListSendClanPvPReq::kRows),
    screenkit::Rows("PopupShowListSendClanPvPReq/HasReq/Req{}/BtnCancel", 330, 0, 200, 85, PopupShowListSendClanPvPReq::kRows),
    {"PopupShop", 0, 0, 1000, 1600},
    {"PopupShop/LblMyClanGold", -200, 740, 400, 70},
    {"PopupShop/TxtMyClanGold", 160, 740, 300, 70},
    {"PopupShop/BtnClose", 440, 740, 110, 110},
    {"PopupShop/BtnSpecial", -375, 620, 230, 100},
    {"PopupShop/BtnSkin", -125, 620, 230, 100},
    {"PopupShop/BtnCard", 125, 620, 230, 100},
    {"PopupShop/BtnOther", 375, 620, 230, 100},
    {"PopupShop/Special", 0, -120, 1000, 1300},
    {"PopupShop/Skin", 0, -120, 1000, 1300},
    {"PopupShop/Card", 0, -120, 1000, 1300},
    {"PopupShop/Other", 0, -120, 1000, 1300},
    {"PopupShop/Special/TxtTimeCountDown", -200, 580, 500, 60},
    {"PopupShop/Special/Noti", 340, 580, 280, 90},
    {"PopupShop/Special/Noti/SprNoti", 0, 0, 260, 80},
    {"PopupShop/Special/Noti/SprUnNoti", 0, 0, 260, 80},
    screenkit::Grid("PopupShop/Special/Pack{}", -330, 150, 300, 500, PackMarketClan::kFamilies,
                    PackMarketClan::kFamilies, 330, 0, 1),
    // Each pack: the picture of what it grants over its amount, the price after its currency.
    screenkit::Rows("PopupShop/Special/Pack{}/Type", 0, 165, 130, 130, PackMarketClan::kFamilies, 0, 1),
    screenkit::Rows("PopupShop/Special/Pack{}/Value", 0, 65, 280, 60, PackMarketClan::kFamilies, 0, 1),
    screenkit::Rows("PopupShop/Special/Pack{}/TypePrice", -95, -60, 60, 60, PackMarketClan::kFamilies, 0, 1),
    screenkit::Rows("PopupShop/Special/Pack{}/TypePrice/Gold", 0, 0, 60, 60, PackMarketClan::kFamilies, 0, 1),
    screenkit::Rows("PopupShop/Special/Pack{}/TypePrice/Crystal", 0, 0, 60, 60, PackMarketClan::kFamilies, 0, 1),
    screenkit::Rows("PopupShop/Special/Pack{}/PricePack", 45, -60, 200, 60, PackMarketClan::kFamilies, 0, 1),
    screenkit::Rows("PopupShop/Special/Pack{}/BtnBuy", 0, -190, 240, 90, PackMarketClan::kFamilies, 0, 1),
    screenkit::Rows("PopupShop/Special/Pack{}/CanNotBuy", 0, 0, 300, 500, PackMarketClan::kFamilies, 0, 1),
    {"PopupShop/Special/Reset", 0, -350, 400, 120},
    {"PopupShop/Special/Reset/TxtPriceReset", 0, 0, 380, 60},
    // The currencies and the first wing on the upper line, the other wings under them.
    screenkit::Grid("PopupShop/Other/Slot{}", -330, 320, 300, 380, kCurrencyGoods, kCurrencyGoods, 330, 0),
    {"PopupShop/Other/Slot59", 330, 320, 300, 380},
    screenkit::Grid("PopupShop/Other/Slot{}", -330, -100, 300, 380, kWingGoods - 1, kWingGoods - 1, 330, 0,
                    kFirstWing + 1),
    screenkit::Rows("PopupShop/Other/Slot{}/TxtPrice", 0, 80, 280, 60, kCurrencyGoods),
    screenkit::Rows("PopupShop/Other/Slot{}/BtnBuy", 0, -90, 220, 90, kCurrencyGoods),
    screenkit::Rows("PopupShop/Other/Slot{}/InActice", 0, 0, 300, 380, kCurrencyGoods),
    screenkit::Rows("PopupShop/Other/Slot{}/TxtPrice", 0, 80, 280, 60, kWingGoods, 0, kFirstWing),
    screenkit::Rows("PopupShop/Other/Slot{}/BtnBuy", 0, -90, 220, 90, kWingGoods, 0, kFirstWing),
    screenkit::Rows("PopupShop/Other/Slot{}/InActice", 0, 0, 300, 380, kWingGoods, 0, kFirstWing),
    {"PopupShop/Skin/Slot63", -330, 320, 300, 380},
    {"PopupShop/Skin/Slot63/TxtPrice", 0, 80, 280, 60},
    {"PopupShop/Skin/Slot63/BtnBuy", 0, -90, 220, 90},
    {"PopupShop/Skin/Slot63/InActice", 0, 0, 300, 380},
    {"PopupShop/Skin/Slot2", 0, 320, 300, 380},
    screenkit::Rows("PopupShop/Skin/Slot{}/TxtPrice", 0, 80, 280, 60, kSkinGoods, 0, kFirstSkin),
    screenkit::Rows("PopupShop/Skin/Slot{}/BtnBuy", 0, -90, 220, 90, kSkinGoods, 0, kFirstSkin),
    screenkit::Rows("PopupShop/Skin/Slot{}/InActice", 0, 0, 300, 380, kSkinGoods, 0, kFirstSkin),
    {"PopupShop/Skin/Slot3", 330, 320, 300, 380},
    screenkit::Grid("PopupShop/Skin/Slot{}", -330, -100, 300, 380, kSkinGoods - 2, kSkinGoods - 2, 330, 0,
                    kFirstSkin + 2),
    {"PopupShop/Card/Slot20", -330, 320, 300, 380},
    {"PopupShop/Card/Slot20/TxtPrice", 0, 80, 280, 60},
    {"PopupShop/Card/Slot20/BtnBuy", 0, -90, 220, 90},
    {"PopupShop/Card/Slot20/InActice", 0, 0, 300, 380},
    {"PopupShop/Card/Slot21", 0, 320, 300, 380},
    {"PopupShop/Card/Slot21/TxtPrice", 0, 80, 280, 60},
    {"PopupShop/Card/Slot21/BtnBuy", 0, -90, 220, 90},
    {"PopupShop/Card/Slot21/InActice", 0, 0, 300, 380},
    {"PopupShop/Card/Slot23", 330, 320, 300, 380},
    {"PopupShop/Card/Slot23/TxtPrice", 0, 80, 280, 60},
    {"PopupShop/Card/Slot23/BtnBuy", 0, -90, 220, 90},
    {"PopupShop/Card/Slot23/InActice", 0, 0, 300, 380},
    {"PopupShop/Card/Slot24", -330, -100, 300, 380},
    {"PopupShop/Card/Slot24/TxtPrice", 0, 80, 280, 60},
    {"PopupShop/Card/Slot24/BtnBuy", 0, -90, 220, 90},
    {"PopupShop/Card/Slot24/InActice", 0, 0, 300, 380},
    {"PopupShop/Card/Slot27", 0, -100, 300, 380},
    {"PopupShop/Card/Slot27/TxtPrice", 0, 80, 280, 60},
    {"PopupShop/Card/Slot27/BtnBuy", 0, -90, 220, 90},
    {"PopupShop/Card/Slot27/InActice", 0, 0, 300, 380},
    {"PopupShop/Card/Slot39", 330, -100, 300, 380},
    {"PopupShop/Card/Slot39/TxtPrice", 0, 80, 280, 60},
    {"PopupShop/Card/Slot39/BtnBuy", 0, -90, 220, 90},
    {"PopupShop/Card/Slot39/InActice", 0, 0, 300, 380},
    {"PopupClanFeature", 0, 0, 800, 1000},
    {"PopupClanFeature/BtnClose", 340, 440, 110, 110},
    {"PopupClanFeature/TxtTourTitle", 0, 300, 700, 60},
    {"PopupClanFeature/TxtTime", 0, 235, 700, 60},
    {"PopupClanFeature/BtnClanTour", -180, 110, 330, 130},
    {"PopupClanFeature/BtnClanBoss", 180, 110, 330, 130},
    {"PopupClanFeature/BtnDonate", -180, -50, 330, 130},
    {"PopupClanFeature/BtnDonate/InActive", 0, 0, 330, 130},
    {"PopupClanFeature/BtnDonate/InActive/Lock", 130, 30, 56, 56},
    {"PopupClanFeature/BtnEditClan", 180, -50, 330, 130},
    {"PopupClanFeature/BtnEditClan/InActive", 0, 0, 330, 130},
    {"PopupClanFeature/BtnEditClan/InActive/Lock", 130, 30, 56, 56},
    {"PopupClanFeature/BtnExpandClan", -180, -210, 330, 130},
    {"PopupClanFeature/BtnExpandClan/InActive", 0, 0, 330, 130},
    {"PopupClanFeature/BtnExpandClan/InActive/Lock", 130, 30, 56, 56},
    {"PopupClanFeature/BtnLeaveClan", 180, -210, 330, 130},
    {"PopupWhatIsClanPoint", 0, 0, 800, 800},
    {"PopupWhatIsClanPoint/BtnClose", 340, 340, 110, 110},
    {"PopupWhatIsClanPoint/TxtWhat", 0, -40, 700, 560},
    {"PopupWhatIsClanGold", 0, 0, 800, 800},
    {"PopupWhatIsClanGold/BtnClose", 340, 340, 110, 110},
    {"PopupWhatIsClanGold/TxtWhat", 0, -40, 700, 560},
};

// What each button of the clan home and its popups says. The back, close, inbox, mail, help and
// chat buttons show their icons instead.
constexpr clan_ui::Caption kClanHomeCaptions[] = {
    {"BtnTop", "clan_txt19"},
    {"TxtTitle", "btn_clan"},
    {"MyClan/LblLeader", "txt_clan_leader", engine::TextAnchor::MiddleRight},
    {"MyClan/LblMembers", "txt_clan_members", engine::TextAnchor::MiddleRight},
    {"MyClan/LblClanPoints", "txt_clan_points", engine::TextAnchor::MiddleRight},
    {"MyClan/LblClanGold", "txt_clan_gold", engine::TextAnchor::MiddleRight},
    {"MyClan/LblMyPoints", "txt_my_clan_points", engine::TextAnchor::MiddleRight},
    {"MyClan/LblRank", "txt_rank", engine::TextAnchor::MiddleRight},
    {"MyClan/LblLevel", "txt_required_level", engine::TextAnchor::MiddleRight},
    {"MyClan/LblFee", "txt_join_fee", engine::TextAnchor::MiddleRight},
    {"MyClan/LblMyClanGold", "txt_my_clan_gold", engine::TextAnchor::MiddleRight},
    {"MyClan/LblSignIn", "clan_txt11", engine::TextAnchor::MiddleRight},
    {"MyClan/LblDonate", "txt_donate", engine::TextAnchor::MiddleRight},
    {"MyClan/Contributions/DailyQuestCP/Lbl", "txt_quest_daily", engine::TextAnchor::MiddleRight},
    {"MyClan/Contributions/WeeklyQuestCP/Lbl", "txt_weekly_quests", engine::TextAnchor::MiddleRight},
    {"MyClan/Contributions/TournamentQuestCP/Lbl", "btn_tournament", engine::TextAnchor::MiddleRight},
    {"MyClan/Contributions/PvpCP/Lbl", "txt_mode_pvp", engine::TextAnchor::MiddleRight},
    {"MyClan/Contributions/BossWorldCP/Lbl", "btn_bossworld", engine::TextAnchor::MiddleRight},
    {"Clans/TxtSuggested", "txt_clans_for_you"},
    {"Tabs/BtnMainMyclan", "txt_my_clan"},
    {"Tabs/BtnMainClans", "txt_clans_tab"},
    {"Tabs/BtnMainSearch", "txt_search"},
    {"NoClan/BtnJoin", "txt_find_clan"},
    {"Search/NoReq", "clan_txt22"},
    {"MyClan/BtnFeature", "txt_clan_features"},
    {"PopupClanFeature/BtnClanTour", "btn_tournament"},
    {"PopupClanFeature/BtnClanBoss", "txt_clan_boss"},
    {"PopupClanFeature/BtnDonate", "txt_donate"},
    {"PopupClanFeature/BtnEditClan", "txt_edit_clan"},
    {"PopupClanFeature/BtnExpandClan", "txt_expand_clan"},
    {"PopupClanFeature/BtnLeaveClan", "txt_leave"},
    {"PopupWhatIsClanPoint/TxtWhat", "txt_what_clan_point"},
    {"PopupWhatIsClanGold/TxtWhat", "txt_what_clan_gold"},
    {"MyClan/BtnBossClan", "txt_clan_boss"},
    {"MyClan/BtnClanTour", "btn_tournament"},
    {"MyClan/BtnPvPClan", "clan_txt01"},
    {"MyClan/BtnClanAid", "txt_clan_aid_title"},
    {"MyClan/BtnShop", "txt_clan_shop"},
    {"MyClan/BtnLeaderBoard", "txt_top_member"},
    {"MyClan/BtnDonate", "txt_donate"},
    {"MyClan/BtnEditClan", "txt_edit_clan"},
    {"MyClan/BtnExpandClan", "txt_expand_clan"},
    {"MyClan/BtnShowListAskJoinClan", "txt_join_requests"},
    {"MyClan/BtnLeave", "txt_leave"},
    {"Clans/Suggested/Content/*/BtnJoin", "btn_join"},
    {"Search/List/Content/*/BtnJoin", "btn_join"},
    {"Search/BtnSearch", "txt_search"},
    {"NoClan/BtnCreate", "txt_create_clan"},
    {"NoClan/BtnSentList", "txt_sent_requests"},
    {"PopupTopClan/List/Content/*/BtnJoin", "btn_join"},
    {"PopupClanInfor/Challenge/BtnChallenge", "txt_challenge_clan"},
    {"PopupTopMember/List/Content/*/BtnKich", "txt_kick"},
    {"PopupTopMember/List/Content/*/BtnTranfer", "txt_make_leader"},
    {"PopupListAskJoinClan/List/Content/*/BtnAccept", "txt_accept"},
    {"PopupListAskJoinClan/List/Content/*/BtnReject", "txt_refuse"},
    {"PopupSentListAskJoinClan/List/Content/*/BtnCancelRequestJoinClan", "clan_txt111"},
    {"PopupSentMail/BtnSend", "txt_send"},
    {"PopupClanPointReward/*/BtnReceive", "btn_claim"},
    {"PopupExpand/Expand/BtnExpand", "txt_expand_clan"},
    {"PopupCreatClan/BtnTraiLevel", "txt_arrow_less"},
    {"PopupCreatClan/BtnPhaiLevel", "txt_arrow_more"},
    {"PopupCreatClan/BtnTraiJoinFee", "txt_arrow_less"},
    {"PopupCreatClan/BtnPhaiJoinFee", "txt_arrow_more"},
    {"PopupCreatClan/TxtTitle", "txt_create_clan"},
    {"PopupCreatClan/LblLevel", "txt_required_level"},
    {"PopupCreatClan/LblFee", "txt_join_fee"},
    {"PopupCreatClan/BtnNextAvatar", "txt_next_emblem"},
    {"PopupCreatClan/BtnAvatarPage", "txt_emblem_set"},
    {"PopupCreatClan/BtnCreat", "txt_create_clan"},
    {"PopupEditClan/BtnTraiLevel", "txt_arrow_less"},
    {"PopupEditClan/BtnPhaiLevel", "txt_arrow_more"},
    {"PopupEditClan/BtnTraiJoinFee", "txt_arrow_less"},
    {"PopupEditClan/BtnPhaiJoinFee", "txt_arrow_more"},
    {"PopupEditClan/TxtTitle", "txt_edit_clan_title"},
    {"PopupEditClan/LblLevel", "txt_required_level"},
    {"PopupEditClan/LblFee", "txt_join_fee"},
    {"PopupEditClan/BtnNextAvatar", "txt_next_emblem"},
    {"PopupEditClan/BtnAvatarPage", "txt_emblem_set"},
    {"PopupEditClan/BtnEdit", "txt_save_clan"},
    {"PopupDonate/LeftBtnGold", "txt_arrow_less"},
    {"PopupDonate/RightBtnGold", "txt_arrow_more"},
    {"PopupDonate/LeftBtnCrystal", "txt_arrow_less"},
    {"PopupDonate/RightBtnCrystal", "txt_arrow_more"},
    {"PopupDonate/Donate", "txt_donate"},
    {"PopupDonate/LblClanGold", "txt_clan_gold_gained", engine::TextAnchor::MiddleRight},
    {"PopupPvPClan/NotInMatch/Leader/ListReq", "txt_duel_requests"},
    {"PopupPvPClan/NotInMatch/Leader/ListSendReq", "txt_duel_sent"},
    {"PopupPvPClan/InMatchPvP/Fight", "txt_duel_fight"},
    {"PopupPvPClan/InMatchPvP/DetailOpClan", "txt_duel_rival"},
    {"PopupListReqClanPvP/HasReq/*/BtnAccept", "txt_accept"},
    {"PopupListReqClanPvP/HasReq/*/BtnReject", "txt_refuse"},
    {"PopupShowListSendClanPvPReq/HasReq/*/BtnCancel", "clan_txt111"},
    {"PopupShop/LblMyClanGold", "txt_my_clan_gold", engine::TextAnchor::MiddleRight},
    {"PopupShop/Special/Noti/SprNoti", "txt_alerts_on"},
    {"PopupShop/Special/Noti/SprUnNoti", "txt_alerts_off"},
    {"PopupShop/Special/Reset", "txt_market_redraw", engine::TextAnchor::MiddleLeft},
    {"PopupShop/BtnSpecial", "txt_clan_market"},
    {"PopupShop/BtnSkin", "txt_clan_skins"},
    {"PopupShop/BtnCard", "btn_cards"},
    {"PopupShop/BtnOther", "txt_clan_other"},
    {"PopupShop/Special/*/BtnBuy", "btn_buy"},
    {"PopupShop/Skin/*/BtnBuy", "btn_buy"},
    {"PopupShop/Card/*/BtnBuy", "btn_buy"},
    {"PopupShop/Other/*/BtnBuy", "btn_buy"},
};

// The name over each of the clan home's popups, between its corners.
constexpr clan_ui::Caption kPopupTitles[] = {
    {"PopupTopClan", "clan_txt19"},
    {"PopupTopMember", "txt_top_member"},
    {"PopupListAskJoinClan", "txt_join_requests_title"},
    {"PopupSentListAskJoinClan", "txt_sent_requests"},
    {"PopupSentMail", "txt_new_mail"},
    {"PopupClanPointReward", "txt_clan_point_rewards"},
    {"PopupReward", "clan_txt71"},
    {"PopupExpand", "txt_expand_title"},
    {"PopupDonate", "txt_donate"},
    {"PopupPvPClan", "clan_txt01"},
    {"PopupListReqClanPvP", "txt_duel_requests"},
    {"PopupShowListSendClanPvPReq", "txt_duel_sent_title"},
    {"PopupClanFeature", "txt_clan_features"},
    {"PopupWhatIsClanPoint", "txt_clan_points"},
    {"PopupWhatIsClanGold", "txt_clan_gold"},
};

}  // namespace

// Adds the features popup and the two help panels under the given root. It creates and wires
// objects; positions and captions come afterwards from the tables in BuildScene, which find them
// by the names used here.
void ClanHomeManager::BuildFeaturePopups(engine::GameObject& root) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    engine::Ref<ClanHomeManager> self(this);
    // Turns a method without arguments into a button handler. The returned handler copies the
    // checked reference, so it remains valid after this function ends and does nothing once the
    // screen is gone.
    const auto on = [self](void (ClanHomeManager::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };
    // Makes a hidden panel with a close button. The button goes to BackAction, which closes the
    // top of the stack, so these panels have to be shown through Open.
    const auto popupWithClose = [&](const char* name, engine::Vector2 size) {
        auto* panel = AddUiChild(root, name, size);
        AddButton(*panel, "BtnClose", on(&ClanHomeManager::BackAction));
        panel->SetActive(false);
        return panel;
    };
    // The features: the tournament's title and count-down over the entries, each entry a button,
    // and a mark laid over donate, edit and expand while they cannot be used.
    engine::GameObject* features = popupWithClose("PopupClanFeature", {800, 1000});
    auto* feature = features->AddComponent<PopupClanFeature>();
    // Kept on the home so that Start can pass the result of the donation check to the popup's own
    // donate button.
    popupClanFeature = feature;
    feature->txtTitle = AddText(*features, "TxtTourTitle");
    feature->txtTime = AddText(*features, "TxtTime");
    // The tournament and boss entries are handled by the popup's component and the others by the
    // home, so a second checked reference is needed.
    engine::Ref<PopupClanFeature> me(feature);
    AddButton(*features, "BtnClanTour", [me] { if (me) me->ClickClanTour(); });
    AddButton(*features, "BtnClanBoss", [me] { if (me) me->ClickClanBoss(); });
    // Opens the same donation popup as the button on the clan panel. They are two buttons, though,
    // and each has to be locked separately.
    feature->btnDonate = AddButton(*features, "BtnDonate", on(&ClanHomeManager::ShowDonate));
    feature->btnEditClan = AddButton(*features, "BtnEditClan", on(&ClanHomeManager::ShowEditClan));
    feature->btnExpandClan = AddButton(*features, "BtnExpandClan", on(&ClanHomeManager::ClickExPandClan));
    AddButton(*features, "BtnLeaveClan", on(&ClanHomeManager::ClickLeave));
    // Pairs each button with the address of the field that will hold its mark, so one loop can
    // build all three and store them. The buttons must have been created above.
    const std::pair<engine::Button*, engine::GameObject**> marks[] = {
        {feature->btnDonate, &feature->inActiveDonate}, {feature->btnEditClan, &feature->inActiveEdit}, {feature->btnExpandClan, &feature->inActiveExpand}};
    for (const auto& [button, mark] : marks) {
        engine::Image* shade = VASKPlugins::AddImage(*button->gameObject(), "InActive");
        shade->SetColor({0.1f, 0.1f, 0.12f, 0.65f});
        // The shade takes no touches, so it does not come between the finger and the button;
        // locking the button itself is a separate step.
        shade->SetRaycastTarget(false);
        engine::Image* lock = VASKPlugins::AddImage(*shade->gameObject(), "Lock", {64, 64});
        lock->SetSprite("IconLock");
        // The lock lies over the button too and is kept out of the touch test for the same reason
        // as the shade.
        lock->SetRaycastTarget(false);
        *mark = shade->gameObject();
        (*mark)->SetActive(false);
    }
    // What clan points and clan gold are, each on a panel of its own.
    const std::pair<const char*, engine::GameObject**> helps[] = {{"PopupWhatIsClanPoint", &popupWhatIsClanPoint},
                                                                  {"PopupWhatIsClanGold", &popupWhatIsClanGold}};
    for (const auto& [name, help] : helps) {
        *help = popupWithClose(name, {800, 800});
        // Created empty. Its caption is added as a child called "Label", which BuildScene looks up
        // later to set the size and alignment of the print.
        AddUiChild(**help, "TxtWhat");
    }
}

// The order of the steps matters. Objects are created first, then the layout table places them,
// then captions are added, then the captions' print is adjusted and titles are sized from the
// finished panels. Popups are lifted to the front at the end. Something created after the layout
// call has to be placed by hand, as the titles are.
void ClanHomeManager::BuildScene() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = engine::GameObject::Create(scene_names::kClanHome);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* home = root->AddComponent<ClanHomeManager>();
    engine::Ref<ClanHomeManager> self(home);
    // The same wrapper as in BuildFeaturePopups, repeated because here the reference comes from
    // the new component and not from this.
    const auto on = [self](void (ClanHomeManager::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };
    AddButton(*root, "BtnBack", on(&ClanHomeManager::BackAction));
    // The badge text is made a child of the inbox button, so it moves with it and the layout path
    // is "BtnInbox/TxtUnread".
    home->txtUnread = AddText(*AddButton(*root, "BtnInbox", on(&ClanHomeManager::ShowInbox))->gameObject(), "TxtUnread");

    // The size is only a starting value. The layout table lists "MyClan" with its own size, 1000
    // by 1500, and the same goes for other panels named there.
    home->myClan = AddUiChild(*root, "MyClan", {800, 1200});
    home->clanName = AddText(*home->myClan, "ClanName");
    home->leaderName = AddText(*home->myClan, "LeaderName");
    home->memberInfor = AddText(*home->myClan, "MemberInfor");
    home->clanPointInfor = AddText(*home->myClan, "ClanPointInfor");
    home->clanGoldInfor = AddText(*home->myClan, "ClanGoldInfor");
    home->myClanPoint = AddText(*home->myClan, "MyClanPoint");
    home->avatarClanInfor = AddImage(*home->myClan, "AvatarClanInfor", {110, 110});
    // Nested under the emblem so that the two stay together; UpdateClanInfo shows it for a
    // non-zero avatarVip.
    home->avatarShineInfor = AddUiChild(*home->avatarClanInfor->gameObject(), "Effect", {116, 116});
    home->avatarShineInfor->SetActive(false);
    home->clanRank = AddText(*home->myClan, "ClanRank");
    home->descriptions = AddText(*home->myClan, "Descriptions");
    home->descriptions->SetFontSize(28);
    home->levelRequireInfor = AddText(*home->myClan, "LevelRequireInfor");
    home->feeJoinInfor = AddText(*home->myClan, "FeeJoinInfor");
    home->myClanGold = AddText(*home->myClan, "MyClanGold");
    // Empty holders for the words beside the figures. The text comes from kClanHomeCaptions
    // through paths such as "MyClan/LblLeader", so a name changed here needs changing in both
    // tables.
    for (const char* name : {"LblLeader", "LblMembers", "LblClanPoints", "LblClanGold", "LblMyPoints", "LblRank", "LblLevel",
                             "LblFee", "LblMyClanGold", "LblSignIn", "LblDonate"}) {
        AddUiChild(*home->myClan, name);
    }
    // The captions before these figures are aligned to the right, so aligning the figures to the
    // left makes the two meet in the middle of each line.
    for (engine::Text* value : {home->leaderName, home->memberInfor, home->clanPointInfor, home->clanGoldInfor, home->myClanPoint,
                                home->clanRank, home->levelRequireInfor, home->feeJoinInfor, home->myClanGold}) {
        value->SetAlignment(engine::TextAnchor::MiddleLeft);
    }
    // The day's contributions, each under the name of its source.
    auto* contributions = AddUiChild(*home->myClan, "Contributions");
    // Each name is paired with the address of the home's text pointer, which lets the loop fill
    // the fields UpdateClanInfo writes to. The names also form the layout and caption paths.
    const std::pair<const char*, engine::Text**> sources[] = {
        {"DailyQuestCP", &home->dailyQuestCP}, {"WeeklyQuestCP", &home->weeklyQuestCP}, {"TournamentQuestCP", &home->tournamentQuestCP},
        {"PvpCP", &home->pvpCP}, {"BossWorldCP", &home->bossWorldCP}};
    for (const auto& [name, text] : sources) {
        auto* cell = AddUiChild(*contributions, name);
        // Left empty here; its caption arrives with the tables and gets its smaller print near the
        // end of this function.
        AddUiChild(*cell, "Lbl");
        *text = AddText(*cell, "Value");
        (*text)->SetFontSize(22);
        (*text)->SetAlignment(engine::TextAnchor::MiddleLeft);
    }
    home->donateCP = AddText(*home->myClan, "DonateCP");
    home->donateCP->SetAlignment(engine::TextAnchor::MiddleLeft);
    // The one button of this group whose pointer is kept, because Start and BtnDonate have to lock
    // it later.
    home->btnDonate = AddButton(*home->myClan, "BtnDonate", on(&ClanHomeManager::ShowDonate));
    AddButton(*home->myClan, "BtnLeave", on(&ClanHomeManager::ClickLeave));
    // This entry and the four below it get plain functions without the on wrapper, as they need no
    // reference to the home.
    AddButton(*home->myClan, "BtnBossClan", OpenClanBoss);
    AddButton(*home->myClan, "BtnClanTour", OpenClanTour);
    AddButton(*home->myClan, "BtnClanAid", PopupClanAid::Open);
    AddButton(*home->myClan, "BtnPvPClan", PopupPvPClan::ClickPvPClan);
    AddButton(*home->myClan, "BtnShop", PopupShop::Open);
    auto* fighting = AddUiChild(*home->myClan, "BossActive", {900, 150});
    // Five rows of 28 with their gaps fill the view; the names themselves take no touch, so the
    // view takes the finger that drags it.
    engine::GameObject* fighters = clan_ui::AddScrollList(*fighting, "List", {0, 0}, {900, 30.0f * kActiveRowsInView});
    // A fully transparent image, drawn as nothing, that still gives the view an area to touch. The
    // list returned above is the content, so its parent is the view.
    fighters->transform()->parent()->gameObject()->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    // All rows are made once. Each poll then fills and hides them in ShowListUserActive instead of
    // creating and destroying objects every few seconds.
    for (int i = 0; i < kActiveRows; ++i) {
        // The number in the name matches the "Active{}" rows of the layout, which are counted from
        // 0 to kActiveRows - 1.
        auto* rowObj = AddUiChild(*fighters, "Active" + std::to_string(i));
        auto* row = rowObj->AddComponent<ViewUserActive>();
        row->txtName = AddText(*rowObj, "TxtName");
        row->txtScore = AddText(*rowObj, "TxtScore");
        row->txtName->SetAlignment(engine::TextAnchor::MiddleLeft);
        row->txtScore->SetAlignment(engine::TextAnchor::MiddleRight);
        home->listActive[static_cast<size_t>(i)] = row;
        // Hidden until the first answer, so no blank rows show in the meantime.
        rowObj->SetActive(false);
    }

    home->noClan = AddUiChild(*root, "NoClan", {800, 1200});
    screenkit::Caption(*AddText(*home->noClan, "TxtNoClan"), "txt_no_clan");
    // Takes a player without a clan to the tab with clans to join; it does not send a join request
    // itself.
    AddButton(*home->noClan, "BtnJoin", on(&ClanHomeManager::ButtonClans));
    AddButton(*home->noClan, "BtnCreate", on(&ClanHomeManager::ShowCreatClan));
    // What clans are about, as a video in the device's browser.
    AddButton(*home->noClan, "BtnHelp", [] {
        PlayClickSound();
        // The link is opened only if IsAllowedLink accepts it. Otherwise the tap gives its sound
        // and nothing more.
        if (ButtonActions::IsAllowedLink(GAMESTATE::videoClan)) ButtonActions::OpenUrl(GAMESTATE::videoClan);
    });
    AddUiChild(*root, "TxtTitle");
    // The three tabs over the panels: the own clan, clans to join, the search.
    auto* tabs = AddUiChild(*root, "Tabs");
    // The position in this table is the tab's index in listBtnMain, so the order must stay own
    // clan, clans, search for code that uses that index.
    const std::pair<const char*, void (ClanHomeManager::*)()> tabButtons[] = {
        {"BtnMainMyclan", &ClanHomeManager::ButtonMyClan},
        {"BtnMainClans", &ClanHomeManager::ButtonClans},
        {"BtnMainSearch", &ClanHomeManager::ButtonSearch}};
    // The literal 3 is the length of the table above and the number of slots filled in
    // listBtnMain; a fourth tab needs all of them extended.
    for (size_t i = 0; i < 3; ++i) {
        home->listBtnMain[i] = AddButton(*tabs, tabButtons[i].first, on(tabButtons[i].second))->gameObject();
        // The open tab's plate, bright over the button that takes no tap while its tab is open.
        engine::Image* chosen = AddImage(*home->listBtnMain[i], "Chosen");
        chosen->SetColor({0.3f, 0.5f, 0.95f, 1.0f});
        // The plate lies on top of its button and must not take touches from it.
        chosen->SetRaycastTarget(false);
        // All plates begin hidden; none is marked as open while the scene is being built.
        chosen->gameObject()->SetActive(false);
    }
    // The features popup's way in, and the help beside the clan's points and gold.
    AddButton(*home->myClan, "BtnFeature", on(&ClanHomeManager::ShowClanFeature));
    // The object is kept, unlike that of the clan-gold help beside it, so it can be reached after
    // the scene is built.
    home->btnDetailClanPoint = AddButton(*home->myClan, "BtnHelpClanPoint", on(&ClanHomeManager::ShowWhatIsclanPoint))->gameObject();
    AddButton(*home->myClan, "BtnHelpClanGold", on(&ClanHomeManager::ShowWhatIsclanGold));
    // A red "!" on the clan-point help's corner: something new to read about clan points.
    engine::Image* notice = AddImage(*home->myClan, "NotiClanPoint", {28, 28});
    notice->SetColor({0.9f, 0.15f, 0.2f, 1.0f});
    // The notice overlaps the corner of the help button, and without this it would catch taps
    // meant for the button.
    notice->SetRaycastTarget(false);
    engine::Text* mark = AddText(*notice->gameObject(), "Mark");
    mark->SetText("!");
    mark->SetFontSize(22);
    mark->SetColor(engine::Color::white());
    mark->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The outer image is stored, so switching this one object shows or hides the red plate and its
    // "!" together.
    home->ojNotiClanPoint = notice->gameObject();
    home->ojNotiClanPoint->SetActive(false);

    // The chat button and the panel it opens, under the clan popups (the chat's clan view opens
    // some of them).
    ChatPanelManager* chat = chat_ui::BuildChatPanel(*root, ScreenLocate::Clan);
    // Placed directly because kClanHomeLayout has no entry for the chat button.
    screenkit::Place(chat->showButton->gameObject(), {420, -840}, {200, 140});

    home->popupDonate = AddUiChild(*root, "PopupDonate", {700, 700});
    home->valueDonateGold = AddText(*home->popupDonate, "ValueDonateGold");
    home->valueDonateCrystal = AddText(*home->popupDonate, "ValueDonateCrystal");
    home->valueClanGold = AddText(*home->popupDonate, "ValueClanGold");
    // The arrows pass a direction, and on takes only methods without arguments, so they have
    // lambdas with their own test of the reference.
    AddButton(*home->popupDonate, "LeftBtnGold", [self] { if (self) self->StepGold(-1); });
    AddButton(*home->popupDonate, "RightBtnGold", [self] { if (self) self->StepGold(1); });
    AddButton(*home->popupDonate, "LeftBtnCrystal", [self] { if (self) self->StepCrystal(-1); });
    AddButton(*home->popupDonate, "RightBtnCrystal", [self] { if (self) self->StepCrystal(1); });
    AddButton(*home->popupDonate, "Donate", on(&ClanHomeManager::BtnDonate));
    AddButton(*home->popupDonate, "BtnClose", on(&ClanHomeManager::BackAction));
    // Hidden until ShowDonate opens it, which also fills in the three amounts.
    home->popupDonate->SetActive(false);

    // The badge stays out of sight until PollUnread brings a count worth showing.
    home->txtUnread->gameObject()->SetActive(false);
    // These builders have to run before the lines below, which use searchPanel, clansPanel and
    // popupClanInfor; none of the three is created in this function.
    home->BuildListPopups(*root);
    home->BuildRewardPopups(*root);
    home->BuildCreatePopups(*root);
    home->BuildFeaturePopups(*root);
    // The tabs' panels lie where the own clan's do, under the chat.
    const int under = home->noClan->transform()->GetSiblingIndex() + 1;
    // Both panels go to the same index, so the second pushes the first up by one. With NoClan at
    // 3, search goes to 4, then clans takes 4 and search ends at 5. Tabs, chat and popups come
    // later in the order and are drawn over them.
    home->searchPanel->transform()->SetSiblingIndex(under);
    home->clansPanel->transform()->SetSiblingIndex(under);
    PopupPvPClan::Build(*root, home->popupClanInfor);
    PopupShop::Build(*root);
    // Another empty holder, captioned by the table as the name of the clan-gold gain. It has to
    // exist before the two table calls below.
    AddUiChild(*home->popupDonate, "LblClanGold");
    AddImage(*home->popupDonate, "IconGold", {60, 60})->SetSprite("IconGold");
    AddImage(*home->popupDonate, "IconCrystal", {60, 60})->SetSprite("IconCrystal");
    // Each amount starts right after its currency's icon, however few its digits.
    for (engine::Text* value : {home->valueDonateGold, home->valueDonateCrystal}) value->SetAlignment(engine::TextAnchor::MiddleLeft);
    home->valueClanGold->SetAlignment(engine::TextAnchor::MiddleLeft);
    // Has to follow the creation of the objects it places, and come before the titles, whose
    // position is computed from the popups' final sizes.
    screenkit::LayOut(*root, kClanHomeLayout);
    // Comes before the loops below, because they search for the "Label" children that the captions
    // bring.
    clan_ui::AddCaptions(*root, kClanHomeCaptions);
    // The sources' names in the smaller print of the figures beside them.
    if (engine::Transform* cells = root->transform()->Find("MyClan/Contributions")) {
        // Walks whatever cells exist under the panel, so a new source gets the same print without
        // a change here. Cells without a label are passed over.
        for (int i = 0; i < cells->childCount(); ++i) {
            if (engine::Transform* label = cells->GetChild(i)->Find("Lbl/Label")) label->gameObject()->GetComponent<engine::Text>()->SetFontSize(22);
        }
    }
    // The help panels' words, a paragraph each in the panel's smaller print.
    for (const char* what : {"PopupWhatIsClanPoint/TxtWhat/Label", "PopupWhatIsClanGold/TxtWhat/Label"}) {
        if (engine::Transform* label = root->transform()->Find(what)) {
            auto* text = label->gameObject()->GetComponent<engine::Text>();
            text->SetFontSize(32);
            // A paragraph reads from the top left, whereas a caption is a short line; the larger
            // default print would not suit it either.
            text->SetAlignment(engine::TextAnchor::UpperLeft);
        }
    }
    // Covers only the popups listed in kPopupTitles. The create and edit popups are not among
    // them, since they have a "TxtTitle" with a place and caption in the main tables; listing them
    // here would give them two.
    for (const clan_ui::Caption& title : kPopupTitles) {
        engine::Transform* popup = root->transform()->Find(title.path);
        // A title whose popup was not built is skipped.
        if (!popup) continue;
        const engine::Vector2 size = engine::RectTransform::Of(popup->gameObject())->sizeDelta();
        // The title sits 70 below the top edge and leaves 140 free on either side for the corner
        // buttons. On a 900 by 1300 popup it is centred at y = 650 - 70 = 580 and is 620 wide,
        // ending at 310, while the close button begins at 390 - 55 = 335.
        screenkit::Place(AddUiChild(*popup->gameObject(), "TxtTitle"), {0, size.y / 2.0f - 70.0f}, {size.x - 280.0f, 90});
        screenkit::AddLabel(title.key, *popup->gameObject(), "TxtTitle");
    }
    // The popups over everything else the home shows, each on its panel over the dimmed home.
    std::vector<engine::GameObject*> popups;
    // The popups are collected before any is moved. Moving one to the end shifts those behind it
    // down by one, so doing it in this loop would skip the next: with popups at 8 and 9, moving 8
    // puts the other at 8 while the loop goes on to 9.
    for (int i = 0; i < root->transform()->childCount(); ++i) {
        engine::GameObject* child = root->transform()->GetChild(i)->gameObject();
        // The name is the whole test: a direct child of the root whose name starts with "Popup" is
        // treated as a popup. A new one without that prefix gets no backdrop and is not lifted
        // over the home.
        if (child->name().starts_with("Popup")) popups.push_back(child);
    }
    for (engine::GameObject* popup : popups) {
        clan_ui::Backdrop(*popup);
        // Going through the list in its original order keeps the popups' order among themselves
        // while lifting them over the tabs and the chat. Open later moves whichever is shown to
        // the very front.
        popup->transform()->SetAsLastSibling();
    }
}
