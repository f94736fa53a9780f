// The pilot at home: the daily gift and errands, the social sign-in, and the way to the rounds.
#include "Pilot.h"

#include <cstdio>
#include <string>

#include "PilotCommon.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "framework/SceneNames.h"
#include "hangar/HomeController.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/SpinController.h"
#include "liveops/UIDailyGiftNew.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "services/FBManager.h"
#include "social/SocialSdk.h"

// Decides what the pilot does at home by trying errands in a fixed order, where a true result
// means the visit is used up and false lets the next one try. The gift, daily errands, social
// sign-in, clan, shop, chat and hangar come before the rounds; tournament, event, world boss and
// PvP wait until the rounds are over. Progress lives in step fields that outlast scene changes, so
// each visit starts again from the top and resumes where the steps stand. With nothing left the
// pilot marks itself done; otherwise it starts an endless run or taps Play.
void Pilot::AtHome() {
    if (ClaimDailyGift()) return;
    // The wheel the errands opened stays up until they are done with it.
    if (SpinController::Current() && errand_ != Errand::Done && options_.daily && DailyErrands()) return;
    // So does the shop the buy errand opened.
    if (buyStep_ != BuyStep::Open && buyStep_ != BuyStep::Done && BuyErrand()) return;
    // So do the card and history the PvP errand opened.
    if (pvpStep_ > PvPStep::Home && pvpStep_ != PvPStep::Done && PvPHistoryErrand()) return;
    // This has to follow the three checks above, since it would close the very popups those
    // errands are still working in.
    if (CloseTopPopup()) return;
    if (DailyErrands()) return;
    if (SocialErrand()) return;
    if (ClanErrand()) return;
    if (BuyErrand()) return;
    if (ChatErrand()) return;
    if (HangarErrandsLeft()) {
        if (!TapPath("Home/BtnUpgrade")) Fail("the home screen has no hangar button to tap");
        return;
    }
    // The errands after the rounds, one after the other.
    const bool roundsDone = roundsStarted_ >= options_.rounds && !inRound_;
    // The tap does not move the step on, so a visit that finds the pilot still at home taps again.
    // The tournament screen's handler changes it.
    if (roundsDone && options_.tournament && tourStep_ == TourStep::Enter) {
        if (!TapPath("Home/BtnTournament")) Fail("the home screen has no tournament button to tap");
        return;
    }
    if (roundsDone && options_.event && eventStep_ != EventStep::Done) {
        EventErrand();
        return;
    }
    if (roundsDone && options_.worldBoss && bossStep_ != BossStep::Done) {
        WorldBossErrand();
        return;
    }
    // A false result means this mode has nothing more to do, and control falls through to the end
    // of the run.
    if (roundsDone && options_.pvp && options_.pvpMode == "arena" && ArenaErrand()) return;
    if (roundsDone && options_.pvp && options_.pvpMode == "survival" && SurvivalErrand()) return;
    // An empty mode counts as the quick match, so arena and survival never reach the errand below.
    const bool quickMatch = options_.pvpMode.empty() || options_.pvpMode == "random";
    if (roundsDone && options_.pvp && quickMatch && pvpStep_ != PvPStep::Done) {
        QuickMatchErrand();
        return;
    }
    // With a round count of 0 this already holds on the first visit, so the pilot runs its errands
    // and finishes without tapping Play.
    if (roundsDone) {
        done_ = true;
        return;
    }
    if (CloseTopPopup()) return;
    if (options_.endless) {
        StartEndless();
        return;
    }
    // The level is stored before Play is tapped, so that the level select reads the raised value
    // when it is built.
    OpenLevels();
    if (!TapPath("Home/BtnPlay")) Fail("the home screen has no play button to tap");
}

bool Pilot::ClaimDailyGift() {
    UIDailyGiftNew* gift = UIDailyGiftNew::Current();
    // The day counts from 1 and the tiles from 0, so day 1 is tile 0. A day below 1 must stop
    // here, because the subtraction would wrap to a huge index.
    if (!gift || !gift->claiming || gift->isGot || HomeController::dayReturn < 1) return false;
    engine::Button* tile = gift->listDayBg[static_cast<size_t>(HomeController::dayReturn - 1)].get();
    if (!tile || !TapObject(tile->gameObject())) return false;
    if (!options_.quiet) std::printf("daily: gift day %d claimed\n", HomeController::dayReturn);
    return true;
}

bool Pilot::DailyErrands() {
    if (!options_.daily || errand_ == Errand::Done) return false;
    SpinController* spin = SpinController::Current();
    switch (errand_) {
        case Errand::Spin:
            // If the button cannot be tapped the step stays at Spin and the result is false, so
            // the other errands go on and the wheel is tried again on a later visit.
            if (!spin) return TapPath("Home/BtnSpin");
            // The step moves on before either button is tapped, which limits the errand to one
            // spin even when more are left.
            errand_ = Errand::Spinning;
            if (spin->numSpin > 0 && spin->btnSpin && TapObject(spin->btnSpin->gameObject())) return true;
            if (spin->btnFreeSpin && TapObject(spin->btnFreeSpin->gameObject())) return true;
            if (!options_.quiet) std::printf("daily: no spin to turn\n");
            return true;
        case Errand::Spinning:
            if (spin && spin->spinning) return true;
            if (spin) {
                if (!options_.quiet) std::printf("daily: spin stopped on slot %d\n", spin->indexQuay);
                // Closing keeps the step at Spinning. The quests come up on a later visit, once
                // the wheel is gone, or at once when its close button cannot be tapped.
                if (spin->btnClose && TapObject(spin->btnClose->gameObject())) return true;
            }
            errand_ = Errand::Quests;
            return true;
        case Errand::Quests:
            // The step stays at Quests until the quest screen has nothing left to claim and sets
            // Done.
            return TapPath("Home/BtnDailyTask");
        case Errand::Done: break;
    }
    return false;
}

void Pilot::AtQuestScreen() {
    for (int slot = 1; slot <= DailyQuestManager::kSlots; ++slot) {
        if (DailyQuestManager::ClaimState(slot) != 1) continue;
        if (TapPath("DailyTask/PanelDailyTask/Quest" + std::to_string(slot) + "/BtnClaim")) {
            if (!options_.quiet) std::printf("daily: quest %d claimed\n", DailyQuestManager::QuestId(slot));
            // One claim per visit; the next visit scans again from slot 1. A slot whose button
            // cannot be tapped is passed over for the next.
            return;
        }
    }
    errand_ = Errand::Done;
    if (!TapPath("DailyTask/BtnClose")) Fail("the quest screen has no close button to tap");
}

bool Pilot::SocialErrand() {
    if (options_.socialLogin.empty() || socialDone_) return false;
    FBManager* fb = FBManager::Instance();
    if (fb->isLogin) {
        engine::Log::Info("Pilot: signed in to the social account " + options_.socialLogin);
        socialDone_ = true;
        return false;
    }
    if (!socialAsked_) {
        socialAsked_ = true;
        // The answer is registered before the login is started, so it is already there when the
        // login asks for it.
        social::SocialSdk::AnswerLoginsWith(options_.socialLogin);
        fb->OnLoginClick(nullptr);
        // Starts the ten seconds a sign-in gets. They count only once the login dialog is closed,
        // so an open dialog keeps the errand waiting.
        lastAction_ = engine::Time::unscaledTimeAsDouble();
        return true;
    }
    // A refused sign-in leaves the errand: the pilot plays on without it.
    if (!social::SocialSdk::loginDialog().open && engine::Time::unscaledTimeAsDouble() - lastAction_ > 10.0) {
        engine::Log::Warning("Pilot: the social sign-in as " + options_.socialLogin + " did not succeed");
        socialDone_ = true;
        return false;
    }
    // Holds back every later errand and the rounds until the sign-in has succeeded or been given
    // up.
    return true;
}

// An endless run starts through its loading scene, as the home's endless entry does.
void Pilot::StartEndless() {
    lastAction_ = engine::Time::unscaledTimeAsDouble();
    engine::SceneManager::LoadScene(scene_names::kLoadingEndLess);
}

// The stored highest open level is raised to the one asked for; the level select, built before,
// is opened again so that its map shows it open.
void Pilot::OpenLevels() {
    // The stored level is only ever raised: with 12 stored and 8 asked for, nothing changes. An
    // empty profile counts as level 1.
    if (!options_.openLevels || DecodeData::Get(GAMESTATE::LEVEL, 1) >= options_.level) return;
    DecodeData::Set(GAMESTATE::LEVEL, options_.level);
    // Storing first also ends the repeat: when the level select is back, the check above returns
    // early and does not load it again.
    if (scene_ == scene_names::kChoseLevel) engine::SceneManager::LoadScene(scene_names::kChoseLevel);
}
