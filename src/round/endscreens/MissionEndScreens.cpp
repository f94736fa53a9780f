/*
 * Plays out the end of a special mission once its screen starts. Start reads the mission number
 * from ItemManager and the outcome from GameManager, fills the texts, and on a win chooses between
 * the first-clear reward and replay gold by the pass record. Grant then credits the reward and
 * shows it, and a first clear is recorded as passed so that the next win takes the replay branch.
 * The buttons bound by the shared base class hand over to UIGameplay for the way out, and the dark
 * background stays on from Start until the screen is disabled.
 */
#include "round/endscreens/MissionEndScreens.h"

#include "round/endscreens/MissionRewards.h"

#include <string>
#include <string_view>

#include "engine/Prefs.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/sound/SoundManager.h"
#include "round/TimeController.h"
#include "profile/CurrencyReasons.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "enemies/TrapManager.h"
#include "round/hooks/RoundProgress.h"
#include "services/AnalysticManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// Item codes that showItems takes for the two chests, beside the named values of
// round_progress::kind.
constexpr int kRewardNormalChest = 24, kRewardEpicChest = 25;

using screenkit::Localize;
std::string MissionText(const std::string& code) { return screenkit::Localize("txt_mission", code, ""); }
// A screen may lack some of its widgets: an unset text or object is skipped here and in SetActive.
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
// Puts a comma before each group of three digits counted from the right: for 14000 the comma falls
// at i = 2, where three digits are left, giving "14,000". Values below 6 are read as a count of
// crystals or chests and get an "x", so 3 becomes "x3". This works because the reward tables hold
// at most 4 crystals or chests and at least 150 gold. Larger counts in the tables would need
// another test.
std::string AwardText(int value) {
    std::string digits = std::to_string(value), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 6 ? "x" + out : out;
}
const char* KindName(mission_rewards::Kind k) {
    switch (k) {
        case mission_rewards::Kind::Gold: return "Gold";
        case mission_rewards::Kind::Crystal: return "Crystal";
        case mission_rewards::Kind::NormalChest: return "Normal";
        case mission_rewards::Kind::EpicChest: return "Epic";
    }
    return "Gold";
}

// Shows and credits one reward; the drone missions' first wins also carry their tickets.
void Grant(mission_rewards::Kind kind, int amount, bool drone, int tickets) {
    using mission_rewards::Kind;
    // Each branch credits the reward first and then shows it. With tickets, prize and tickets go
    // into one showItems call, whose two lists pair up by position: the first kind with the first
    // amount, the second with the second.
    switch (kind) {
        case Kind::Gold:
            // Gold is booked as drone mission income only when tickets come with it, so replay
            // gold from a drone mission counts as special mode income.
            GoldInapp::UpdateGold(amount, drone && tickets > 0 ? CollectGold::DroneMission : CollectGold::SpecialMode);
            if (tickets > 0) {
                round_progress::showItems({round_progress::kind::GOLD, round_progress::kind::TICKET_MINISHIP},
                                          {amount, tickets});
            } else {
                round_progress::showGold(amount, false);
            }
            break;
        case Kind::Crystal:
            GoldInapp::UpdateCrystal(amount, drone ? CollectCrystal::DroneMission : CollectCrystal::SpecialMode);
            if (tickets > 0) {
                round_progress::showItems({round_progress::kind::CRYSTAL, round_progress::kind::TICKET_MINISHIP},
                                          {amount, tickets});
            } else {
                round_progress::showCrystal(amount, false);
            }
            break;
        case Kind::NormalChest:
        case Kind::EpicChest: {
            const bool epic = kind == Kind::EpicChest;
            // Ship and skin missions name "SpecialMode" as the source of the chest; drone missions
            // use the call without a source.
            if (drone) {
                if (epic) ItemManager::AddEpicChest(amount);
                else ItemManager::AddNormalChest(amount);
            } else {
                if (epic) ItemManager::AddEpicChest(amount, "SpecialMode");
                else ItemManager::AddNormalChest(amount, "SpecialMode");
            }
            const int item = epic ? kRewardEpicChest : kRewardNormalChest;
            if (tickets > 0) round_progress::showItems({item, round_progress::kind::TICKET_MINISHIP}, {amount, tickets});
            else round_progress::showItems({item}, {amount});
            break;
        }
    }
    // Ship missions and replays pass 0 tickets and leave the ticket count alone.
    if (tickets > 0) ItemManager::SetTicketMiniship(tickets);
}

void ShowDark(bool on) {
    if (UIGameplay* ui = UIGameplay::instance.get()) SetActive(ui->bgDark, on);
}
// The round's timebonus as text, or "0" when the round has no manager or clock.
std::string Time() {
    GameManager* gm = GameManager::Instance.get();
    return gm && gm->timeController ? std::to_string(gm->timeController->timebonus) : "0";
}
// Without a GameManager the mission counts as lost, so nothing is paid.
bool Won() {
    GameManager* gm = GameManager::Instance.get();
    return gm && gm->isWinSpecialMode;
}

}  // namespace

void UpdateSkin() {
    for (int ship = 1; ship <= 10; ++ship) {
        // A ship with no stored choice goes back to skin 0.
        ItemManager::IndexSkinSpaceship(ship) = engine::Prefs::GetInt(stored_keys::SKIN_ACTIVE + std::to_string(ship), 0);
    }
}

void UIEndSpecialMode::Start() {
    BindButtons();
    ShowDark(true);
    const int n = ItemManager::levelSpecial;
    const bool skin = ItemManager::isSpecialSkin;
    // The text code is "SS3" for skin mission 3 and "S3" for ship mission 3.
    SetText(txtMission, MissionText((skin ? "SS" : "S") + std::to_string(n)));
    SetText(txtTime, Time());
    const mission_rewards::Reward first = mission_rewards::ShipFirst(n, skin);
    // A defeat leaves before any payment or pass record. The award reads 0, but awardKind still
    // names the first-clear prize, even if the mission was passed earlier.
    if (!Won()) {
        SoundManager::Instance()->PlayMusic(GAMESTATE::MUSIC_DEFEAT, false);
        SetActive(lightDead, true);
        SetText(txtTitle, Localize("txt_defeated"));
        SetText(txtAward, "0");
        awardKind = KindName(first.kind);
        AnalysticManager::Instance()->LoseSpecial(skin ? 1 : 0, n);
        return;
    }
    SoundManager::Instance()->PlayMusic(GAMESTATE::MUSIC_VICTORY2, false);
    SetActive(lightStar, true);
    SetText(txtTitle, Localize("popup_victory"));
    // Read before the record is written further down; the other way round a first clear would look
    // like a replay and lose its prize.
    const bool passed = skin ? ItemManager::GetPassSkinSpecial(n) == 1 : ItemManager::GetPassLevelSpecial(n) == 1;
    // For ship mission 4 the first win pays one normal chest, and each later win pays 330 gold.
    if (passed) {
        valueReward = mission_rewards::ShipReplayGold(n, skin);
        awardKind = "Gold";
        Grant(mission_rewards::Kind::Gold, valueReward, false, 0);
    } else {
        valueReward = first.amount;
        awardKind = KindName(first.kind);
        AnalysticManager::Instance()->WinSpecial(skin ? 1 : 0, n);
        Grant(first.kind, valueReward, false, 0);
        if (skin) ItemManager::SetPassSkinSpecial(n);
        else ItemManager::SetPassLevelSpecial(n);
    }
    SetText(txtAward, AwardText(valueReward));
}

// Follows the same course as the ship missions, but the pass record is a number that rises with
// the difficulties won, and a first win pays tickets as well.
void UIEndDroneSpecial::Start() {
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->trapManager) gm->trapManager->StopAll();
    BindButtons();
    ShowDark(true);
    const int n = ItemManager::levelDroneSpecial;
    const int d = ItemManager::droneSpecialMode;
    static constexpr const char* kModes[] = {"btn_medium", "btn_hard", "title_crazy_mode"};
    std::string mission = MissionText("D" + std::to_string(n)) + " - ";
    // Guards the table: a difficulty outside 0 to 2 adds no name after the dash.
    if (d >= 0 && d <= 2) mission += Localize(kModes[d]);
    SetText(txtMission, mission);
    SetText(txtTime, Time());
    if (!Won()) {
        SoundManager::Instance()->PlayMusic(GAMESTATE::MUSIC_DEFEAT, false);
        SetActive(lightDead, true);
        SetText(txtTitle, Localize("txt_defeated"));
        SetText(txtAward, "0");
        SetText(txtAwardTicket, "0");
        AnalysticManager::Instance()->LoseDroneMission(n, d);
        return;
    }
    SoundManager::Instance()->PlayMusic(GAMESTATE::MUSIC_VICTORY2, false);
    SetText(txtTitle, Localize("popup_victory"));
    const int p = ItemManager::GetPassDroneSpecial(n);
    // The record holds the next difficulty to be won, so only an exact match is a first clear. For
    // mission 5 at difficulty 1 with record 1, the coin entry is (5 - 1) * 3 + 1 = 13, which is
    // 12000 gold, with 2 + 1 = 3 tickets, and the record moves to 2. Winning the same difficulty
    // again finds 2 against 1 and pays 500 + 500 + 500 = 1500 gold without tickets.
    if (p == d) {
        const mission_rewards::Reward r = mission_rewards::DroneFirst(n, d);
        valueCoinReward = r.amount;
        valueTicketReward = mission_rewards::DroneTickets(n, d);
        SetText(txtAwardTicket, "x" + std::to_string(valueTicketReward));
        AnalysticManager::Instance()->WinDroneMission(n, d);
        awardKind = KindName(r.kind);
        Grant(r.kind, valueCoinReward, true, valueTicketReward);
        ItemManager::SetPassDroneSpecial(n, d + 1);
    } else {
        valueCoinReward = mission_rewards::DroneReplayGold(n, d);
        valueTicketReward = 0;
        awardKind = "Gold";
        Grant(mission_rewards::Kind::Gold, valueCoinReward, true, 0);
    }
    SetText(txtAward, AwardText(valueCoinReward));
}

void SpecialEndScreen::BindButtons() {
    // The listeners hold a Ref and test it before use, so a click that arrives after the screen is
    // gone does nothing. Bind once per screen, since a second call would add a second set of
    // listeners.
    engine::Ref<SpecialEndScreen> self(this);
    if (btnHome) btnHome->onClick.AddListener([self] { if (self) self->ClickHome(); });
    if (btnNext) btnNext->onClick.AddListener([self] { if (self) self->ClickNext(); });
    if (btnReplay) btnReplay->onClick.AddListener([self] { if (self) self->ClickReplay(); });
}

// Clears the background however the screen is closed, not just through its buttons.
void SpecialEndScreen::OnDisable() { ShowDark(false); }

void SpecialEndScreen::ClickHome() {
    PlayClickSound();
    UpdateSkin();
    if (UIGameplay* ui = UIGameplay::instance.get()) ui->ClickHome();
}

void SpecialEndScreen::ClickNext() {
    PlayClickSound();
    UpdateSkin();
    if (UIGameplay* ui = UIGameplay::instance.get()) ui->ClickNextLevel();
}

void SpecialEndScreen::ClickReplay() {
    PlayClickSound();
    // A won mission replays through this same call as a lost one.
    if (UIGameplay* ui = UIGameplay::instance.get()) ui->ClickReplayLose();
}
