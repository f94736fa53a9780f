/*
 * Runs the world-boss lobby from a copy of the boss record, the player's total damage and a few
 * stored preferences. Start chooses the defeated or the live view, and Update then gives back
 * turns whenever the stored due time intervalTime has passed. The Check methods redraw from the
 * stored values, so code that changes a turn count or a claimed target calls them afterwards.
 * PlayBossWorld spends a stored turn, while PlayNow asks the server to sell one and SettlePurchase
 * acts on the answer without touching the stored count.
 */
#include "competitions/GameManagerBossWord.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "backend/PeyroRequestBehaviour.h"
#include "competitions/boards/BoardText.h"
#include "competitions/boards/UiLeadeboardEndLess.h"
#include "competitions/worldboss/WorldBossLobby.h"
#include "backend/WorldBossRequests.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/time/NetworkReachability.h"
#include "framework/time/TimeFromToGoogle.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/UIRewardAll.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"
#include "services/RewardedVideo.h"

namespace {

using boards::Active;
using boards::Set;
namespace sk = stored_keys;

DateTime Now() { return TimeFromToGoogle::Instance()->Now(); }

void Tell(const char* key) {
    if (DialogConfirm* dialog = DialogConfirm::Instance()) dialog->Show(screenkit::Localize(key));
}

void Fill(const engine::Ref<engine::Image>& image, float amount) {
    if (engine::Image* i = image.get()) i->SetFillAmount(std::clamp(amount, 0.0f, 1.0f));
}

// The reward of damage target n (1-10).
void Credit(int target) {
    // The amounts have to agree with valueReward and the kinds with TargetRewardKind, since the
    // lobby shows those before paying: target 7 shows and pays two normal chests.
    switch (target) {
        case 1: GoldInapp::UpdateGold(1000, CollectGold::BossWorld); break;
        case 2: GoldInapp::UpdateGold(2000, CollectGold::BossWorld); break;
        case 3: GoldInapp::UpdateGold(3000, CollectGold::BossWorld); break;
        case 4: GoldInapp::UpdateGold(5000, CollectGold::BossWorld); break;
        case 5: ItemManager::AddNormalChest(1); break;
        case 6: GoldInapp::UpdateCrystal(1, CollectCrystal::BossWorld); break;
        case 7: ItemManager::AddNormalChest(2); break;
        case 8: GoldInapp::UpdateCrystal(2, CollectCrystal::BossWorld); break;
        case 9: ItemManager::AddEpicChest(1); break;
        case 10: ItemManager::AddEpicChest(2); break;
        default: break;
    }
}

}  // namespace

int GameManagerBossWord::TargetRewardKind(int target) {
    namespace rk = reward_kind;
    // As Credit pays them: gold for the first four targets, then chests and crystals.
    static constexpr int kKinds[] = {rk::GOLD,         rk::GOLD,    rk::GOLD,         rk::GOLD,       rk::NORMAL_CHEST,
                                     rk::CRYSTAL,      rk::NORMAL_CHEST, rk::CRYSTAL, rk::EPIC_CHEST, rk::EPIC_CHEST};
    // Targets count from 1 and the table from 0, so target 6 reads entry 5, a crystal.
    return target >= 1 && target <= static_cast<int>(std::size(kKinds)) ? kKinds[target - 1] : -1;
}

int GameManagerBossWord::StoredTurns(int defaultValue) { return engine::Prefs::GetInt(sk::TOTAL_TURN_PLAY_BOSS_MODE, defaultValue); }

DateTime GameManagerBossWord::ReadTimestamp(const std::string& key, const DateTime& defaultValue) {
    return TimeFromToGoogle::ReadTimeStamp(key, defaultValue);
}
void GameManagerBossWord::WriteTimestamp(const std::string& key, const DateTime& time) {
    TimeFromToGoogle::WriteTimeStamp(key, time);
}

void GameManagerBossWord::Awake() { instance = this; }

void GameManagerBossWord::Start() {
    // A second run would start another endless UserActiveEverySecond loop.
    if (opened_) return;
    opened_ = true;
    dataBossWorld = GAMESTATE::bossWorld;
    const bool second = dataBossWorld.bossType != 0;
    Set(txtNameBoss, second ? "VIVORU DEVUZ" : "DAZU REVAZEDIR");
    Active(boss1, !second);
    Active(boss2, second);
    // The cap on regained turns: 5 from VIP level 11 on, otherwise 3.
    freeTurnBoss = ItemManager::vip >= 11 ? 5 : 3;
    ItemManager::isHome = false;
    // With no stored time the present moment is used, which makes the next turn due at once.
    intervalTime = ReadTimestamp(sk::INTERVAL_TIME, Now());
    StartCoroutine(UserActiveEverySecond());
    if (dataBossWorld.dead || !GAMESTATE::isBossWorld) {
        // Makes Update return at its first line, so no turns are regained and the turn buttons
        // stay hidden in the defeated view.
        GAMESTATE::isMaxTurnInBossWorld = true;
        HandleBossDie();
        Set(txtHpBoss, "0/" + std::to_string(dataBossWorld.startHp));
        return;
    }
    const std::string total = boards::N0(static_cast<long long>(ItemManager::totalDameBossWorld));
    Set(txtTotalScore, total);
    Set(txtTotalScore1, total);
    HandeleUserActive();
    HandleFrameHpBoss();
    CheckReward();
    CheckCountTime();
    Active(comingSoon, false);
}

void GameManagerBossWord::HandleFrameHpBoss() {
    Set(txtHpBoss, boards::N0(dataBossWorld.currHp) + "/" + boards::N0(dataBossWorld.startHp));
    // The test keeps a record without starting hit points from dividing by zero; 250 of 1000 fills
    // a quarter of the bar.
    Fill(frameHpBoss, dataBossWorld.startHp > 0 ? static_cast<float>(dataBossWorld.currHp) / static_cast<float>(dataBossWorld.startHp) : 0.0f);
}

void GameManagerBossWord::HandeleUserActive() {
    // The number shown moves within two percent of the real count, which is raised to at least
    // 1000. A count of 300 gives a base of 1000 and a spread of 20, so roughly 980 to 1020.
    const int base = std::max(dataBossWorld.userCount, 1000);
    const int spread = base / 50;
    const int shown = base + engine::Random::Range(-spread, spread);
    Set(txtUserActive, boards::N0(shown));
}

engine::Routine GameManagerBossWord::UserActiveEverySecond() {
    for (;;) {
        co_await engine::WaitForSeconds{1.0f};
        // A dead or missing boss only skips the refresh, which leaves the exact count written by
        // HandleBossDie in place.
        if (!dataBossWorld.dead && GAMESTATE::isBossWorld) HandeleUserActive();
    }
}

int GameManagerBossWord::TurnPrice() const {
    // Integer division drops the started minute: 7 minutes 40 seconds cost 7000, and 59 seconds
    // fall to the minimum of 1000.
    const int64_t minutes = timeRemaning.ticks / engine::Clock::TicksPerMinute;
    return minutes <= 0 ? 1000 : static_cast<int>(1000 * minutes);
}

void GameManagerBossWord::Update() {
    // At the cap the clock stands still, and timeRemaning keeps its last value.
    if (GAMESTATE::isMaxTurnInBossWorld) return;
    timeRemaning = intervalTime - Now();
    if (timeRemaning.ticks > 0) {
        const int64_t s = timeRemaning.ticks / engine::Clock::TicksPerSecond;
        char text[48];
        std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
        Set(Time, text);
        Set(txtPricePlayNow, boards::N0(TurnPrice()));
        return;
    }
    // While this flag is set, a due turn goes to CheckOneTime, which makes up for all the waits
    // missed at once; afterwards turns come back one per pass.
    if (GAMESTATE::isFirstTimeStart) {
        CheckOneTime();
        return;
    }
    const int turns = StoredTurns(0);
    if (turns < freeTurnBoss) {
        // The wait is added to the old due time and not to the present, so a late frame does not
        // lengthen it. If several waits have passed, the following frames each give one turn until
        // the due time lies ahead.
        intervalTime = intervalTime.AddSeconds(60.0 * GAMESTATE::timeWaitForOneTurn);
        WriteTimestamp(sk::INTERVAL_TIME, intervalTime);
        engine::Prefs::SetInt(sk::TOTAL_TURN_PLAY_BOSS_MODE, turns + 1);
    } else {
        GAMESTATE::isMaxTurnInBossWorld = true;
    }
    CheckCountTime();
}

void GameManagerBossWord::CheckOneTime() {
    // At least one minute, because the elapsed time is divided by it below.
    const int wait = std::max(GAMESTATE::timeWaitForOneTurn, 1);
    // Every whole wait since the next-turn time counts, the one that came due included.
    const int64_t elapsed = std::max<int64_t>(0, (Now() - intervalTime).ticks / engine::Clock::TicksPerMinute);
    // With a wait of 10 minutes and a turn due 25 minutes ago, this is 1 + 2 = 3. From 0 turns and
    // a cap of 5, 3 turns are stored and the due time moves on 30 minutes, to 5 minutes from now.
    const int regained = static_cast<int>(1 + elapsed / wait);
    const int turns = StoredTurns(0);
    if (turns + regained < freeTurnBoss) {
        engine::Prefs::SetInt(sk::TOTAL_TURN_PLAY_BOSS_MODE, turns + regained);
        intervalTime = intervalTime.AddSeconds(60.0 * wait * regained);
        WriteTimestamp(sk::INTERVAL_TIME, intervalTime);
    } else {
        GAMESTATE::isMaxTurnInBossWorld = true;
        // Turns beyond the cap are dropped: 2 stored and 3 regained with a cap of 3 leave 3.
        engine::Prefs::SetInt(sk::TOTAL_TURN_PLAY_BOSS_MODE, freeTurnBoss);
    }
    CheckCountTime();
    GAMESTATE::isFirstTimeStart = false;
}

// Redraws the turn controls from the stored count. Without a turn, the play button gives way to
// the paid one, and the video offer appears if it has not been used yet.
void GameManagerBossWord::CheckCountTime() {
    const int turns = StoredTurns(0);
    Active(countTime, turns < freeTurnBoss);
    if (turns < 1) {
        Active(play, false);
        Active(playNow, true);
        Active(btnFreeTurn, engine::Prefs::GetInt(sk::FREE_TURN_BY_VIDEO, 0) == 0);
    } else {
        Active(play, true);
        Active(playNow, false);
    }
    Set(totalTurn, std::to_string(turns));
}

void GameManagerBossWord::CheckReward() {
    // The stored number is the next target to claim, starting at 1; claiming target 10 leaves 11,
    // which shows as finished.
    const int k = engine::Prefs::GetInt(sk::CHECK_CLAIM_AWARD_BOSS_WORLD, 1);
    if (k > 10 || k < 1) {
        Set(txtCurentTarget, "Max");
        Set(txtNextTarget, "Max");
        Active(imgValueAward, false);
        Active(reward, false);
        Active(claim, false);
        return;
    }
    // targetReward has one entry more than there are targets, so both reads stay in range for 1 to
    // 10. The bar covers only the stretch between two targets: for target 3, from 10000 to 20000,
    // a total of 14000 fills 0.4.
    const int from = targetReward[static_cast<size_t>(k - 1)], to = targetReward[static_cast<size_t>(k)];
    Set(txtCurentTarget, boards::N0(from));
    Set(txtNextTarget, boards::N0(to));
    Set(txtValueAward, "+" + boards::N0(valueReward[static_cast<size_t>(k - 1)]));
    if (engine::Image* icon = imgValueAward.get()) {
        icon->gameObject()->SetActive(true);
        icon->SetSprite(UIRewardAll::KindSprite(TargetRewardKind(k)));
    }
    if (engine::Image* r = reward.get(); r && static_cast<size_t>(k - 1) < listAvatarReward.size()) {
        r->SetSprite(listAvatarReward[static_cast<size_t>(k - 1)]);
        r->SetNativeSize();
    }
    const float total = ItemManager::totalDameBossWorld;
    if (total >= static_cast<float>(to)) {
        Fill(frameReward, 1.0f);
        Active(claim, true);
    } else {
        Fill(frameReward, (total - static_cast<float>(from)) / static_cast<float>(to - from));
        Active(claim, false);
    }
}

void GameManagerBossWord::ClaimReward() {
    PlayClickSound();
    const int k = engine::Prefs::GetInt(sk::CHECK_CLAIM_AWARD_BOSS_WORLD, 1);
    // A target is paid only once it is reached, whatever the button shows.
    if (k >= 1 && k <= 10 && ItemManager::totalDameBossWorld >= static_cast<float>(targetReward[static_cast<size_t>(k)])) {
        // Moving on before paying means the same target cannot be claimed twice. One tap pays one
        // target: a total of 25000 with nothing claimed takes three taps, for targets 1 to 3.
        engine::Prefs::SetInt(sk::CHECK_CLAIM_AWARD_BOSS_WORLD, k + 1);
        Credit(k);
    }
    CheckReward();
}

void GameManagerBossWord::HandleBossDie() {
    Fill(frameHpBoss, 0.0f);
    Active(comingSoon, true);
    Active(txtDefeat, true);
    Active(play, false);
    Active(playNow, false);
    Active(countTime, false);
    // Start returns right after this view, so the reward bar and the totals have to be filled in
    // here.
    CheckReward();
    Set(txtUserActive, std::to_string(dataBossWorld.userCount));
    const std::string total = boards::N0(static_cast<long long>(ItemManager::totalDameBossWorld));
    Set(txtTotalScore, total);
    Set(txtTotalScore1, total);
}

void GameManagerBossWord::PlayBossWorld() {
    const int played = engine::Prefs::GetInt(sk::TIME_PLAY_BOSS_WORLD, 0);
    AnalysticManager::Instance()->LogEvent("PlayBossWorld", {{"Turn", std::to_string(played)}});
    AnalysticManager::Instance()->PlayMode(ModePlay::BossWorld);
    PlayClickSound();
    GAMESTATE::isFirstTimeStart = false;
    const int turns = StoredTurns(freeTurnBoss);
    if (turns < 1) return;  // no turn left: the play-now offer is the way in
    // The turn is stored as spent before the scene loads, so abandoning the fight does not bring
    // it back.
    engine::Prefs::SetInt(sk::TOTAL_TURN_PLAY_BOSS_MODE, turns - 1);
    engine::Prefs::SetInt(sk::TIME_PLAY_BOSS_WORLD, played + 1);
    DailyQuestManager::UpdateData(1, TypeDailyQuest::BOSS, 12);
    WaitScene::Instance()->LoadScene(scene_names::kBossWorldPlay);
}

void GameManagerBossWord::PlayNow() {
    if (buying_) return;  // the turn asked for is on its way: one purchase, however many taps
    const int played = engine::Prefs::GetInt(sk::TIME_PLAY_BOSS_WORLD, 0);
    AnalysticManager::Instance()->PlayMode(ModePlay::BossWorld);
    AnalysticManager::Instance()->LogEvent("PlayBossWorldPlayNow", {{"Turn", std::to_string(played)}});
    PlayClickSound();
    GAMESTATE::isFirstTimeStart = false;
    const int price = TurnPrice();
    // A check against the local gold only, to offer more gold early; nothing is deducted until the
    // answer arrives.
    if (DecodeData::Get(GAMESTATE::GOLD, 0) < price) {
        if (UIDialogBuyItem* dialog = UIDialogBuyItem::Instance()) dialog->CallShowGoldEnough(price);
        return;
    }
    // The turn is the server's to sell: the gold moves on its answer, by the price it recorded.
    JoinBossWorld* join = PeyroRequestBehaviour::Ready() ? PeyroRequestBehaviour::mJoinBossWorld.get() : nullptr;
    if (!join || !NetworkReachability::IsReachable()) return Tell("msg_check_internet");
    std::string purchase = engine::Prefs::GetString(kTurnPurchaseId, "");
    if (purchase.empty()) {
        purchase = std::to_string(Now().ticks) + "-" + std::to_string(played);
        // Stored before the request goes out, so the id outlives a lobby that closes before the
        // answer and the next tap reuses it.
        engine::Prefs::SetString(kTurnPurchaseId, purchase);
    }
    // Set only after the early returns above; any of them leaving it set would block further taps.
    buying_ = true;
    engine::Ref<GameManagerBossWord> self(this);
    join->RequestBuyTurn(dataBossWorld.id, price, purchase, [self, purchase](std::optional<BoughtTurn> answer) {
        SettlePurchase(self, purchase, answer);
    });
}

// Static, with the lobby passed as a reference that may have become empty, so a purchase is
// settled even when the player has left the lobby.
void GameManagerBossWord::SettlePurchase(engine::Ref<GameManagerBossWord> lobby, const std::string& purchase,
                                         std::optional<BoughtTurn> answer) {
    // Until the turn starts the lobby takes a new tap; once it starts, none.
    const auto refused = [&lobby](const char* message) {
        if (GameManagerBossWord* me = lobby.get()) me->buying_ = false;
        Tell(message);
    };
    // No answer: nothing was taken, and the same purchase is asked again on the next tap.
    if (!answer) return refused("msg_check_internet");
    // An answer to a purchase already settled (a second copy of it) moves nothing.
    if (engine::Prefs::GetString(kTurnPurchaseId, "") != purchase) return;
    // Any answer from the server closes this id, a refusal included, so the next tap starts a new
    // purchase.
    engine::Prefs::DeleteKey(kTurnPurchaseId);
    if (answer->status == static_cast<int32_t>(VaskClientLib::Data::EventStt::NO_TURN_LEFT)) {
        return refused("msg_bossworld_no_turn_to_buy");
    }
    if (answer->status != 0) return refused("msg_check_internet");
    // A price of 0 means the server charged nothing, and the gold stays as it is.
    if (answer->price > 0) GoldInapp::UpdateGold(-answer->price, SpendGold::BossWorld);
    const int played = engine::Prefs::GetInt(sk::TIME_PLAY_BOSS_WORLD, 0);
    engine::Prefs::SetInt(sk::TIME_PLAY_BOSS_WORLD, played + 1);
    // Buying restarts the wait from now. Only the stored time changes here; Start reads it when
    // the lobby next opens.
    WriteTimestamp(sk::INTERVAL_TIME, Now().AddSeconds(60.0 * GAMESTATE::timeWaitForOneTurn));
    DailyQuestManager::UpdateData(1, TypeDailyQuest::BOSS, 12);
    // The turn is paid for and starts. A lobby left before the answer leaves it held on the
    // server, which gives it for nothing on the next purchase.
    if (lobby) WaitScene::Instance()->LoadScene(scene_names::kBossWorldPlay);
}

void GameManagerBossWord::FreeTurnByVideo() {
    engine::Ref<GameManagerBossWord> self(this);
    RewardedVideo::Request([self] {
        if (self) self->StartCoroutine(self->GiveVideoTurn());
    });
}

engine::Routine GameManagerBossWord::GiveVideoTurn() {
    co_await engine::WaitForSeconds{0.01f};
    ItemManager::SetDailyVideoWatched(1);
    engine::Prefs::SetInt(sk::FREE_TURN_BY_VIDEO, 1);
    Active(btnFreeTurn, false);
    PlayClickSound();
    // Set to 1 and not added to, because the offer is drawn when no turn is left.
    engine::Prefs::SetInt(sk::TOTAL_TURN_PLAY_BOSS_MODE, 1);
    CheckCountTime();
}

void GameManagerBossWord::OpenListReward() {
    PlayClickSound();
    Active(effectBoss, false);
    const int next = engine::Prefs::GetInt(sk::CHECK_CLAIM_AWARD_BOSS_WORLD, 1);
    for (size_t i = 0; i < listTargetAward.size(); ++i) {
        // Only the next target to claim gets the open picture: with 4 stored, that is the image at
        // index 3.
        if (engine::Image* image = listTargetAward[i].get()) image->SetSprite(static_cast<int>(i) + 1 == next ? openImage : closeImage);
    }
    Active(listReward, true);
}

void GameManagerBossWord::CloseListReward() {
    PlayClickSound();
    Active(effectBoss, true);
    Active(listReward, false);
}

// The first opening reads the top list from the server; after a successful read the popup opens
// directly. A failed read leaves the flag set, so the next tap asks again.
void GameManagerBossWord::ShowLeadBoard() {
    PlayClickSound();
    const auto open = [] {
        if (UiLeadeboardEndLess* popup = UiLeadeboardEndLess::Instance()) popup->Show();
    };
    if (!showLeaderBoard) return open();
    ReadTopBossWorld* read = PeyroRequestBehaviour::Ready() ? PeyroRequestBehaviour::mReadTopBossWorld.get() : nullptr;
    if (!read) return;
    engine::Ref<GameManagerBossWord> self(this);
    read->RequestTopBossWorld(GAMESTATE::user_id, GAMESTATE::bossWorld.id, [self, open](bool ok) {
        if (!ok || !self) return;
        self->showLeaderBoard = false;
        open();
    });
}
