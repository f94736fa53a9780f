// The pilot's competition errands: the tournament, the event and the world boss.
#include "Pilot.h"

#include <cstdio>
#include <string>

#include "PilotCommon.h"
#include "competitions/Manager.h"
#include "competitions/TimeEvent.h"
#include "competitions/tournament/TournamentScreens.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "framework/SceneNames.h"
#include "hangar/TournamentHandler.h"
#include "profile/GAMESTATE.h"

// Runs the pilot's competition errands as small state machines, where each visit does at most a
// step or two and the step fields carry progress across scene changes. The event and world boss
// errands start at home, which calls them until their step is Done. The tournament is entered by a
// tap made at home and handled here once its screen is up. The screen handlers close popups first,
// act through taps, and set Done before or while leaving, so that home does not send the pilot
// back in. Waits use unscaled time, mostly five seconds, before an absent state counts as final.
void Pilot::AtTournament() {
    engine::GameObject* root = engine::GameObject::Find("Tournament");
    auto* screen = root ? root->GetComponent<VaDOduriveved::TournamentManager>() : nullptr;
    if (CloseTopPopup()) return;
    if (!screen || screen->stateEvents == 0) return;  // the round's state is on its way
    // Done is handled with Ranked so that a further visit before home has loaded asks for home
    // again instead of paying for another round. The report belongs to Ranked alone and is printed
    // once.
    if (tourStep_ == TourStep::Ranked || tourStep_ == TourStep::Done) {
        if (tourStep_ == TourStep::Ranked && !options_.quiet) {
            const PlayerInfo& me = TournamentHandler::AsynUserInfo();
            int rank = 0, listed = 0;
            if (TournamentHandler::mTourDetail) {
                const auto& list = TournamentHandler::mTourDetail->playerInfos;
                listed = static_cast<int>(list.size());
                // Ranks count from 1, so the player's id at index 2 gives rank 3 and ends the
                // search. A rank of 0 in the report means the player is not on the list or no
                // details have arrived.
                for (int i = 0; i < listed && rank == 0; ++i) {
                    if (list[static_cast<size_t>(i)].id == me.id) rank = i + 1;
                }
            }
            std::printf("tournament: best wave %d in %s, rank %d of %d listed, %d players, prize pool %d\n", me.wave,
                        me.maTime.c_str(), rank, listed, TournamentHandler::mTourDetail ? TournamentHandler::mTourDetail->players : 0,
                        TournamentHandler::mTourDetail ? TournamentHandler::mTourDetail->rewards : 0);
        }
        tourStep_ = TourStep::Done;
        engine::SceneManager::LoadScene(scene_names::kHome);
        return;
    }
    if (screen->shown != EventState::OnGoing) {
        if (!options_.quiet) std::printf("tournament: no round in play now\n");
        // Home taps its tournament button only while the step is Enter, so Done has to be set here
        // or the pilot would come straight back.
        tourStep_ = TourStep::Done;
        if (!TapPath("Tournament/BtnClose")) Fail("the tournament screen has no close button");
        return;
    }
    // Visits that reach this point are counted, whether or not the tap below lands. Three may try
    // the play button; the fourth ends the run.
    if (++tourTaps_ > 3) {
        Fail("the tournament's entry fee of " + std::to_string(TournamentHandler::RequireGoldOrCrystal()) + " is short");
        return;
    }
    if (TapPath("Tournament/OnGoing/BtnPlay")) tourStep_ = TourStep::Entering;
}

// At home after the rounds: the event screen from its home button, once an event runs.
void Pilot::EventErrand() {
    const double now = engine::Time::unscaledTimeAsDouble();
    if (eventStep_ == EventStep::Opening) {
        // Still home a while after the tap: the event asked for something first.
        if (now - eventTapAt_ < 5.0) return;
        Fail("the event did not open (it needs a social login, --social-login, and campaign level 4)");
        return;
    }
    // Status 0 gets five seconds from the start of the scene to change. Status 1 ends the errand
    // at once, and 2 or more goes on to the tap.
    if (TimeEvent::status < 2) {
        if (TimeEvent::status == 0 && now - sceneSince_ < 5.0) return;  // the event read may be on its way
        if (!options_.quiet) std::printf("event: none running (phase %d)\n", TimeEvent::status);
        eventStep_ = EventStep::Done;
        return;
    }
    if (!TapPath("Home/EventButton/BtnEvent")) {
        Fail("the home screen has no event button to tap");
        return;
    }
    // Opening is set only after a tap that landed, so the five-second wait above measures from a
    // real attempt.
    eventStep_ = EventStep::Opening;
    eventTapAt_ = now;
}

void Pilot::AtEvent() {
    if (CloseTopPopup()) return;
    Manager* screen = Manager::Existing();
    if (!screen) return;
    // Opening is still set only on the first visit, which keeps the report to one line if the back
    // button has to be tapped again.
    if (eventStep_ == EventStep::Opening && !options_.quiet) {
        std::printf("event: phase %d, level %d/20, %d coins, %zu on the top list, rank %d\n", TimeEvent::status,
                    screen->CurrentLevel, screen->Acoin, GAMESTATE::EV.size(), GAMESTATE::rank);
    }
    eventStep_ = EventStep::Done;
    if (!TapPath("Event/BtnBack")) Fail("the event screen has no back button");
}

// At home after the rounds: the world boss's lobby from its home button, once a boss is up.
void Pilot::WorldBossErrand() {
    const double now = engine::Time::unscaledTimeAsDouble();
    if (bossStep_ == BossStep::Opening) {
        if (now - bossTapAt_ < 5.0) return;
        Fail("the world boss's lobby did not open (it needs a social login, --social-login)");
        return;
    }
    engine::GameObject* button = engine::GameObject::Find("Home/BossWorldButton/BtnBossWorld");
    // A missing button and a hidden one are treated alike: both mean no boss to fight once the
    // five seconds are over.
    if (!button || !button->activeInHierarchy()) {
        if (now - sceneSince_ < 5.0) return;  // the boss read may be on its way
        if (!options_.quiet) std::printf("world boss: none to fight (campaign level 6 and the boss switch are needed)\n");
        bossStep_ = BossStep::Done;
        return;
    }
    if (!TapPath("Home/BossWorldButton/BtnBossWorld")) {
        Fail("the world boss's home button could not be tapped");
        return;
    }
    bossStep_ = BossStep::Opening;
    bossTapAt_ = now;
}

void Pilot::AtWorldBossLobby() {
    if (CloseTopPopup()) return;
    const WorldBossConfig& boss = GAMESTATE::bossWorld;
    if (bossStep_ == BossStep::Opening || bossStep_ == BossStep::Lobby) {
        if (bossStep_ == BossStep::Opening && !options_.quiet) {
            std::printf("world boss: %lld of %lld hit points left, %d players\n", static_cast<long long>(boss.currHp),
                        static_cast<long long>(boss.startHp), boss.userCount);
        }
        // Read again on each visit until a play button takes the tap, so the report after the turn
        // compares with the last value seen before it: 1000 before and 940 after prints 60.
        bossHpBefore_ = boss.currHp;
        bossStep_ = BossStep::Lobby;
        // The second button is tried only when the first cannot be tapped.
        if (TapPath("BossWorldZurez/BtnPlay") || TapPath("BossWorldZurez/BtnPlayNow")) {
            bossStep_ = BossStep::Playing;
            return;
        }
        if (engine::Time::unscaledTimeAsDouble() - sceneSince_ > 5.0) {
            if (!options_.quiet) std::printf("world boss: no turn to play\n");
            // Only the step changes here; the next visit taps the home button.
            bossStep_ = BossStep::Back;
        }
        return;
    }
    // A visit with Playing set is taken as the return from the turn. The step then becomes Back
    // and the block below leaves in the same visit.
    if (bossStep_ == BossStep::Playing) {
        if (!options_.quiet) {
            std::printf("world boss: the turn took %lld, %lld of %lld hit points left\n",
                        static_cast<long long>(bossHpBefore_ - boss.currHp), static_cast<long long>(boss.currHp),
                        static_cast<long long>(boss.startHp));
        }
        bossStep_ = BossStep::Back;
    }
    if (bossStep_ == BossStep::Back) {
        bossStep_ = BossStep::Done;
        if (!TapPath("BossWorldZurez/BtnHome")) Fail("the world boss's lobby has no home button");
    }
}
