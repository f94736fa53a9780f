// The pilot's clan errands: the clan home, its boss, its aid and its tournament.
#include "Pilot.h"

#include <cstdio>
#include <string>

#include "PilotCommon.h"
#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanActivities.h"
#include "clans/ClanActivityScreens.h"
#include "clans/ClanAidLists.h"
#include "clans/ClanAidScreens.h"
#include "clans/ClanHomeManager.h"
#include "clans/MailBox.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "profile/ClanRunRecords.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"

bool Pilot::ClanErrand() {
    if (!(options_.clan || options_.clanTour) || clanStep_ == ClanStep::Done) return false;
    // The clan home opens once the server has answered: wait for it a while.
    const double now = engine::Time::unscaledTimeAsDouble();
    if (clanStep_ == ClanStep::Join && now - clanTapAt_ < kClanWaitSeconds) return true;
    // The remote control switch keeps the clans closed, or the tap before did not open them.
    if (!GAMESTATE::isClan || clanStep_ == ClanStep::Join) {
        if (!options_.quiet) std::printf("clan: the clan home %s\n", GAMESTATE::isClan ? "did not open" : "is switched off");
        clanStep_ = ClanStep::Done;
        return false;
    }
    // The clan home opens from campaign level 20 on: the developer's switch may open it.
    OpenLevels();
    if (DecodeData::Get(GAMESTATE::LEVEL, 1) < kClanLevel) {
        if (!options_.quiet) std::printf("clan: the clan home opens from campaign level %d (--open-levels --level %d)\n", kClanLevel, kClanLevel);
        clanStep_ = ClanStep::Done;
        return false;
    }
    if (!TapPath("Home/BtnClan")) Fail("the home screen has no clan button to tap");
    clanStep_ = ClanStep::Join;
    clanTapAt_ = now;
    return true;
}

// One tap per visit: join the first clan listed (or create one when none is), donate the
// default step, open the inbox and read the first mail, then back home. A message on top is
// closed with the back key first.
void Pilot::AtClanHome() {
    if (DialogConfirm* d = DialogConfirm::Current(); d && d->IsShowed()) {
        if (!options_.quiet && d->textContent) std::printf("clan: %s\n", d->textContent->text().c_str());
        engine::Input::InjectKey(engine::KeyCode::Escape);
        lastAction_ = engine::Time::unscaledTimeAsDouble();
        return;
    }
    ClanHomeManager* home = ClanHomeManager::Existing();
    if (!home) return;
    const bool inClan = home->myClan && home->myClan->activeSelf();
    switch (clanStep_) {
        case ClanStep::Open:
        case ClanStep::Join:
            if (inClan) {
                if (!options_.quiet) std::printf("clan: member of %s\n", GAMESTATE::clanInfo.name.value_or("").c_str());
                // The tournament errand alone goes straight to the tournament.
                clanStep_ = options_.clan ? ClanStep::Donate : ClanStep::Tour;
                return;
            }
            // The clans to join are on their own tab, which the no-clan view's button opens.
            if (home->clanState != ClanState::Clans && !home->listAnswered) {
                if (!TapPath("ClanHome/NoClan/BtnJoin")) Fail("the no-clan view has no button to the clans");
                return;
            }
            if (!home->listAnswered) return;  // the list is on its way
            if (clanStep_ == ClanStep::Open && clanHomeTapped_ == home) {
                // Tapped on this screen already: it reloads with the clan, or there is none to join.
                if (engine::Time::unscaledTimeAsDouble() - clanTapAt_ < kClanWaitSeconds) return;
                if (!options_.quiet) std::printf("clan: no clan to join\n");
                clanStep_ = ClanStep::Leave;
                return;
            }
            if (home->listClanFethRandom.empty()) {
                // None to join: back to the no-clan view, whose button creates one.
                if (home->clanState != ClanState::MyClan) {
                    if (!TapPath("ClanHome/Tabs/BtnMainMyclan")) Fail("the clan home has no own-clan tab");
                    return;
                }
                // The create popup takes a name, then founds the clan.
                if (!home->popupCreatClan || !home->popupCreatClan->activeSelf()) {
                    if (!TapPath("ClanHome/NoClan/BtnCreate")) Fail("the clan home has no create button");
                    return;
                }
                if (home->createName) home->createName->SetText("Pilot Wing");
                if (!TapPath("ClanHome/PopupCreatClan/BtnCreat")) Fail("the create popup has no create button");
            } else {
                size_t row = 0;
                for (size_t i = 0; i < home->listClanFethRandom.size() && !options_.clanName.empty(); ++i) {
                    if (home->listClanFethRandom[i].name.value_or("") == options_.clanName) {
                        row = i;
                        break;
                    }
                }
                if (!TapPath("ClanHome/Clans/Suggested/Content/Clan" + std::to_string(row) + "/BtnJoin")) Fail("the clan list has no join button");
            }
            clanTapAt_ = engine::Time::unscaledTimeAsDouble();
            clanHomeTapped_ = home;
            clanStep_ = ClanStep::Open;  // the screen reloads with the clan
            return;
        case ClanStep::Donate:
            clanStep_ = ClanStep::Donating;
            // A giver keeps its crystals for the aid it gives.
            if (options_.clanGiveAid || !home->isDonate || !TapPath("ClanHome/MyClan/BtnDonate")) clanStep_ = ClanStep::Inbox;
            return;
        case ClanStep::Donating:
            if (home->popupDonate && home->popupDonate->activeSelf()) {
                if (GoldInapp::crystal < home->currentIndexCrystal) {
                    TapPath("ClanHome/PopupDonate/LeftBtnCrystal");
                    return;
                }
                if (clanDonateTapped_) {
                    // One try: a refused donation (its message was closed above) leaves the popup up.
                    engine::Input::InjectKey(engine::KeyCode::Escape);
                    lastAction_ = engine::Time::unscaledTimeAsDouble();
                    clanStep_ = ClanStep::Inbox;
                    return;
                }
                if (!TapPath("ClanHome/PopupDonate/Donate")) Fail("the donation popup has no donate button");
                clanDonateTapped_ = true;
                if (!options_.quiet) std::printf("clan: donating for %d clan gold\n", home->DonationClanGold());
                return;
            }
            clanStep_ = ClanStep::Inbox;
            return;
        case ClanStep::Inbox:
            if (!TapPath("ClanHome/BtnInbox")) Fail("the clan home has no inbox button");
            clanStep_ = ClanStep::Reading;
            return;
        case ClanStep::Reading: {
            PopupBoxInbox* box = PopupBoxInbox::Current();
            if (!box || !box->IsShowed()) return;
            if (box->mails.empty()) {
                // The welcome gift is system mail, behind the second tab.
                if (box->crTypeIb == typeIb::User && box->btnSystem) TapObject(box->btnSystem->gameObject());
                return;  // still on its way
            }
            if (!options_.quiet) std::printf("clan: %zu mails, reading \"%s\"\n", box->mails.size(),
                                             box->mails.front().title.value_or("").c_str());
            if (!TapPath("[PopupManager]/Popups/PopupBoxInbox(Clone)/List/Content/Mail0/BtnDetail")) Fail("the inbox has no mail to read");
            clanStep_ = ClanStep::Boss;
            return;
        }
        case ClanStep::Boss:
            // The mail read (and its gift claimed), the mail and the mailbox are closed before the
            // clan boss.
            if (PopupOpenMail* reading = PopupOpenMail::Current(); reading && reading->IsShowed()) {
                if (PopupBoxInbox* box = PopupBoxInbox::Current(); box && box->pending.empty() && reading->btnBack) {
                    TapObject(reading->btnBack->gameObject());
                }
                return;
            }
            if (PopupBoxInbox* box = PopupBoxInbox::Current(); box && box->IsShowed()) {
                if (box->pending.empty() && box->btnClose) TapObject(box->btnClose->gameObject());
                return;
            }
            if (!TapPath("ClanHome/MyClan/BtnBossClan")) Fail("the clan home has no clan boss button");
            clanStep_ = ClanStep::BossRanking;
            return;
        case ClanStep::Tour:
            if (!TapPath("ClanHome/MyClan/BtnClanTour")) Fail("the clan home has no tournament button");
            clanStep_ = ClanStep::Touring;
            return;
        case ClanStep::Aid:
            if (!TapPath("ClanHome/MyClan/BtnClanAid")) Fail("the clan home has no aid button");
            clanStep_ = ClanStep::Asking;
            clanTapAt_ = engine::Time::unscaledTimeAsDouble();
            return;
        case ClanStep::Asking:
            if (PopupClanAid* aid = PopupClanAid::Current(); aid && aid->root && aid->root->activeSelf() && options_.clanGiveAid) {
                // The clan's asks, read from the server, in their own list.
                if (!TapObject(aid->btnListAid ? aid->btnListAid->gameObject() : nullptr)) Fail("the aid popup has no list of the clan's asks");
                clanStep_ = ClanStep::Giving;
                clanTapAt_ = engine::Time::unscaledTimeAsDouble();
            } else if (aid && aid->root && aid->root->activeSelf()) {
                if (const auto slot = static_cast<size_t>(options_.clanAsk - 1);
                    slot >= aid->listBegClan.size() || !aid->listBegClan[slot] || !aid->listBegClan[slot]->btnBeg ||
                    !TapObject(aid->listBegClan[slot]->btnBeg->gameObject())) {
                    Fail("the aid popup has no item " + std::to_string(options_.clanAsk) + " to ask for");
                }
                if (!options_.quiet) {
                    if (options_.clanAsk == 3) std::printf("clan: asked the clan for a crystal\n");
                    else std::printf("clan: asked the clan for item #%d\n", options_.clanAsk);
                }
                clanStep_ = ClanStep::Leave;
            } else if (engine::Time::unscaledTimeAsDouble() - clanTapAt_ > kClanWaitSeconds) {
                Fail("the aid popup did not open");
            }
            return;
        case ClanStep::Giving: {
            PopupListReqClanAid* list = PopupListReqClanAid::Current();
            if (!list || !list->IsShowed()) {
                if (engine::Time::unscaledTimeAsDouble() - clanTapAt_ > kClanWaitSeconds) Fail("the clan's asks did not show");
                return;
            }
            const std::string me = engine::Prefs::GetString(stored_keys::CURRENT_ID, "");
            for (const engine::Ref<UiAidPack>& row : list->listAidPack) {
                if (!row || !row->gameObject()->activeSelf()) continue;
                const ClanAid& ask = row->data;
                if (ask.userId == me || ask.approved) continue;
                if (!row->btnAccept || !TapObject(row->btnAccept->gameObject())) {
                    // The list may still be sliding in.
                    if (engine::Time::unscaledTimeAsDouble() - clanTapAt_ > kClanWaitSeconds) Fail("the clan's ask has no give button");
                    return;
                }
                if (!options_.quiet) {
                    std::printf("clan: giving %s item #%d (%d gold, %d crystals)\n", ask.userId.c_str(),
                                static_cast<int>(ask.aidType), GoldInapp::gold, GoldInapp::crystal);
                }
                clanStep_ = ClanStep::Gave;
                clanTapAt_ = engine::Time::unscaledTimeAsDouble();
                return;
            }
            if (!options_.quiet) std::printf("clan: nobody in the clan asks for aid\n");
            clanStep_ = ClanStep::Leave;
            return;
        }
        case ClanStep::Gave:
            // The server's answer comes back as a message over the clan home (closed above).
            if (engine::Time::unscaledTimeAsDouble() - clanTapAt_ < 2.0) return;
            clanStep_ = ClanStep::Leave;
            return;
        case ClanStep::BossFight:
        case ClanStep::BossFighting:
            // The boss home's back key led here: on with the tournament.
            clanStep_ = ClanStep::Tour;
            return;
        case ClanStep::BossRanking:
        case ClanStep::BossRanked:
        case ClanStep::Touring:
            return;  // on their way to their screens
        case ClanStep::Leave:
            // The inbox closes with the back key, then the back key leads home.
            engine::Input::InjectKey(engine::KeyCode::Escape);
            lastAction_ = engine::Time::unscaledTimeAsDouble();
            if (home->popup.empty()) clanStep_ = ClanStep::Done;
            return;
        case ClanStep::Done:
            engine::Input::InjectKey(engine::KeyCode::Escape);
            lastAction_ = engine::Time::unscaledTimeAsDouble();
            return;
    }
}

void Pilot::AtBossClan() {
    ClanBossHome* boss = ClanBossHome::Existing();
    if (!boss || boss->state == ClanBossState::Other) return;
    if (clanStep_ == ClanStep::BossRanking) {
        if (!options_.quiet) {
            std::printf("clan: the boss %s, %s\n", boss->state == ClanBossState::OnGoing ? "is open" : "waits for its hour",
                        boss->state == ClanBossState::OnGoing ? boss->txtHpFrame->text().c_str() : boss->txtTimeWaiting->text().c_str());
        }
        const char* top = boss->state == ClanBossState::OnGoing ? "BossClan/OnGoing/BtnTopScore" : "BossClan/Wating/BtnTopScore";
        if (!TapPath(top)) Fail("the clan boss home has no ranking button");
        clanStep_ = ClanStep::BossRanked;
        clanTapAt_ = engine::Time::unscaledTimeAsDouble();
        return;
    }
    if (clanStep_ == ClanStep::BossFight) {
        // In its window the boss is fought: a free turn, or the crystal fee the screen asks.
        if (UIDialogBuyItem* short_ = UIDialogBuyItem::Current(); short_ && short_->IsShowed()) {
            if (!options_.quiet) std::printf("clan: the boss fight needs crystals the player lacks\n");
            CloseTopPopup();
            clanStep_ = ClanStep::Tour;
            return;
        }
        bossHpBeforeFight_ = boss->txtHpFrame ? boss->txtHpFrame->text() : "";
        if (!TapPath("BossClan/OnGoing/BtnPlay")) {
            if (!options_.quiet) std::printf("clan: the boss offers no fight now\n");
            clanStep_ = ClanStep::Tour;
            engine::Input::InjectKey(engine::KeyCode::Escape);
            lastAction_ = engine::Time::unscaledTimeAsDouble();
            return;
        }
        clanStep_ = ClanStep::BossFighting;
        clanTapAt_ = engine::Time::unscaledTimeAsDouble();
        return;
    }
    if (clanStep_ == ClanStep::BossFighting) {
        // Back from the fight (or the join was refused and the screen stayed).
        if (!reports_.empty() && reports_.back().mode == "clan boss" && !options_.quiet) {
            std::printf("clan: fought the boss (%s): %s -> %s\n", reports_.back().result.c_str(), bossHpBeforeFight_.c_str(),
                        boss->txtHpFrame ? boss->txtHpFrame->text().c_str() : "");
        } else if (engine::Time::unscaledTimeAsDouble() - clanTapAt_ < kClanWaitSeconds) {
            return;
        } else if (!options_.quiet) {
            std::printf("clan: the boss fight did not start\n");
        }
        clanStep_ = ClanStep::Tour;
        engine::Input::InjectKey(engine::KeyCode::Escape);
        lastAction_ = engine::Time::unscaledTimeAsDouble();
        return;
    }
    if (clanStep_ != ClanStep::BossRanked) return;
    const bool shown = boss->popupTop && boss->popupTop->activeSelf();
    if (!shown && engine::Time::unscaledTimeAsDouble() - clanTapAt_ < kClanWaitSeconds) return;
    if (shown && !options_.quiet) {
        int rows = 0;
        for (TopClanBoss* row : boss->rankRows) rows += row && row->gameObject()->activeSelf() ? 1 : 0;
        std::printf("clan: the boss ranking lists %d members\n", rows);
    }
    if (boss->state == ClanBossState::OnGoing && options_.clanBossFight) {
        // The ranking closes by its button; the fight starts from the boss home.
        if (shown) TapPath("BossClan/PopupTopClanBoss/BtnClose");
        clanStep_ = ClanStep::BossFight;
        return;
    }
    clanStep_ = ClanStep::Tour;
    // The back key leads back to the clan home.
    engine::Input::InjectKey(engine::KeyCode::Escape);
    lastAction_ = engine::Time::unscaledTimeAsDouble();
}

void Pilot::AtClanTour() {
    ClanTourManager* tour = ClanTourManager::Existing();
    if (!tour) return;
    if (options_.clanTour && clanTourStep_ != ClanTourStep::Done) {
        AtClanTourMatch();
        return;
    }
    if (clanStep_ != ClanStep::Touring) return;
    if (!options_.quiet) std::printf("clan: tournament \"%s\" %s\n", tour->txtTitle->text().c_str(), tour->txtTime->text().c_str());
    clanStep_ = ClanStep::Aid;
    if (!TapPath("ClanTour/BtnBack")) Fail("the tournament screen has no back button");
}

// The tournament screen: the play button shows once the multiplayer service is reached while a
// tournament runs; one match at the tournament's bet, then the screen again with its counts.
void Pilot::AtClanTourMatch() {
    ClanTourManager* tour = ClanTourManager::Existing();
    const double now = engine::Time::unscaledTimeAsDouble();
    const auto& read = PeyroRequestBehaviour::mReadClanTourConfig;
    const int cost = read ? read->config.goldCost : 0;
    // The counts as the screen shows them.
    const auto counts = [tour] {
        const auto text = [](const engine::Text* t) { return t ? t->text() : std::string("?"); };
        return text(tour->txtUserWin) + " wins, streak " + text(tour->txtUserWinStreak) + ", clan " + text(tour->txtClanWinount) +
               " wins";
    };
    switch (clanTourStep_) {
        case ClanTourStep::Screen: {
            const bool play = tour->btnPlay && tour->btnPlay->activeInHierarchy();
            if (!play) {
                if (now - sceneSince_ < kClanWaitSeconds) return;
                Say("clan tour: no match to play now (\"" + tour->txtTitle->text() + "\" " + tour->txtTime->text() + ")");
                clanTourStep_ = ClanTourStep::Done;
                clanStep_ = ClanStep::Leave;
                if (!TapPath("ClanTour/BtnBack")) Fail("the tournament screen has no back button");
                return;
            }
            Say("clan tour: \"" + tour->txtTitle->text() + "\" " + tour->txtTime->text() + ", bet " + std::to_string(cost) +
                " gold (the player has " + std::to_string(GoldInapp::gold) + "), " + counts());
            if (!TapPath("ClanTour/BtnPlay")) {
                Fail("the tournament's play button cannot be tapped");
                return;
            }
            clanTourStep_ = ClanTourStep::Playing;
            clanTourTapAt_ = now;
            return;
        }
        case ClanTourStep::Playing:
            if (UIDialogBuyItem* buy = UIDialogBuyItem::Current(); buy && buy->IsShowed()) {
                Fail("the tournament's bet of " + std::to_string(cost) + " gold is more than the player's " + std::to_string(GoldInapp::gold));
                return;
            }
            if (now - clanTourTapAt_ > kClanWaitSeconds) Fail("the tournament match's room did not open");
            return;
        case ClanTourStep::Back:
            Say("clan tour: after the match, " + counts());
            clanTourStep_ = ClanTourStep::Done;
            clanStep_ = ClanStep::Leave;
            if (!TapPath("ClanTour/BtnBack")) Fail("the tournament screen has no back button");
            return;
        default: return;
    }
}
