/*
 * Drives the event screen: it shows the player's stored coins and level, switches between the
 * panels, and brings in coins from videos and purchases and the claim of the final rank reward.
 * OnEnable reads the stored values and picks the level frame or the reward panel by
 * TimeEvent::status; Start sets the timers and starts the event clock. Acoin is the balance on
 * screen and the stored coins are the lasting one, so a change has to reach both. Video, purchase
 * and claim answers come through callbacks that hold an engine::Ref, because the screen may be
 * gone by then.
 */
#include "competitions/Manager.h"

#include <algorithm>
#include <cstdio>

#include "backend/PeyroRequestBehaviour.h"
#include "competitions/TimeEvent.h"
#include "competitions/boards/BoardText.h"
#include "backend/EventAwardClaim.h"
#include "competitions/event/EventScreen.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/NetworkReachability.h"
#include "framework/time/TimeFromToGoogle.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/InAppManager.h"
#include "liveops/UIRewardAll.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "services/AnalysticManager.h"
#include "services/RewardedVideo.h"
#include "social/Avatars.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using boards::Active;
using boards::Set;

using screenkit::Localize;

void Confirm(const std::string& text) {
    if (DialogConfirm* dialog = DialogConfirm::Instance()) dialog->Show(text);
}

// Part seconds are dropped, so 299 seconds becomes 00:04:59. A negative span shows as zero, and
// the hours wrap at 24, so whole days do not appear.
std::string Clock(const TimeSpan& left) {
    const int64_t total = std::max<int64_t>(0, left.ticks / engine::Clock::TicksPerSecond);
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(total / 3600 % 24), static_cast<int>(total / 60 % 60),
                  static_cast<int>(total % 60));
    return text;
}

DateTime Now() { return TimeFromToGoogle::Instance()->Now(); }

}  // namespace

// The event's name is part of the key, which keeps the level and coins of different events apart.
// GAMESTATE::nameEvent has to name the running event before any of these three is called.
int Manager::StoredLevel(int defaultValue) { return DecodeData::Get(stored_keys::EVENT_LEVEL + GAMESTATE::nameEvent, defaultValue); }
int Manager::StoredCoins() { return DecodeData::Get(stored_keys::EVENT_COIN + GAMESTATE::nameEvent, 0); }
void Manager::StoreCoins(int coins) { DecodeData::Set(stored_keys::EVENT_COIN + GAMESTATE::nameEvent, coins); }

DateTime Manager::ReadTimestamp(const std::string& key, const DateTime& defaultValue) {
    return TimeFromToGoogle::ReadTimeStamp(key, defaultValue);
}
void Manager::WriteTimestamp(const std::string& key, const DateTime& time) { TimeFromToGoogle::WriteTimeStamp(key, time); }

void Manager::OnEnable() {
    // Without a stored level the player's own leaderboard row shows 0, while MainView reads the
    // same key with default 1 and starts the screen at level 1.
    levelevent = std::to_string(StoredLevel(0));
    Acoin = StoredCoins();
    // Any status other than 2 or 3 leaves both frames as they were.
    if (TimeEvent::status == 2) {
        Active(GiveGift, false);
        Active(Levelframe, true);
    } else if (TimeEvent::status == 3) {
        Active(GiveGift, true);
        Active(Levelframe, false);
        ShowRewardPanel();
    }
    MainView();
}

// Amounts already known for this event win over the table, whatever the rank. Otherwise the rank
// is checked before it becomes an index: rank 3 reads index 2 and pays 30000 gold and 30 crystals,
// and a rank outside 1 to 20 pays nothing.
std::pair<int, int> Manager::RankRewardAmounts(int rank) {
    if (auto known = event_award::Known(GAMESTATE::eventInfo.id)) return {known->gold, known->crystal};
    if (rank < 1 || rank > 20) return {0, 0};
    return {goldReward[static_cast<size_t>(rank - 1)], crystalReward[static_cast<size_t>(rank - 1)]};
}

// Draws the panel from GAMESTATE::CheckClamGive: 0 means no reward, 1 a reward waiting, 2 a reward
// already given. ClamGiveEvent calls this again after an answer, so each of these codes sets the
// title and the amounts anew; another code changes nothing.
void Manager::ShowRewardPanel() {
    const int rank = GAMESTATE::rank;
    switch (GAMESTATE::CheckClamGive) {
        case 0:
            Active(GiftCoin, false);
            Active(GifCrystal, false);
            Set(Title, Localize("ev_goodluck"));
            break;
        case 1:
            // A reward waits only for ranks 1-20; another rank shows no amounts.
            if (rank >= 1 && rank <= 20) {
                const auto [gold, crystal] = RankRewardAmounts(rank);
                Active(GiftCoin, true);
                Active(GifCrystal, true);
                Set(GiftCoin, boards::N0(gold));
                Set(GifCrystal, boards::N0(crystal));
            }
            Set(Title, Localize("title_reward"));
            break;
        case 2:
            Active(GiftCoin, false);
            Active(GifCrystal, false);
            Set(Title, Localize("ev_givegift"));
            break;
        default: break;
    }
}

void Manager::MainView() {
    Set(framecoin, boards::N0(Acoin));
    gamestatus = GameStatus::Main;
    // A stored level past the last one is shown as the last: 21 gives 20/20 and a full bar. Level
    // 5 fills a quarter of it.
    CurrentLevel = std::min(StoredLevel(1), kLevels);
    if (engine::Image* bar = levelframe.get()) bar->SetFillAmount(static_cast<float>(CurrentLevel) / kLevels);
    Set(ProcessGame, screenkit::Localize("txt_level_x", std::to_string(CurrentLevel) + "/" + std::to_string(kLevels)));
    // Level n reads entry n - 1. ListAward can be shorter than kLevels (it starts with 15
    // entries), and for a level beyond its end the two reward texts keep what they showed.
    if (CurrentLevel >= 1 && static_cast<size_t>(CurrentLevel) <= ListAward.size()) {
        const engine::Vector2 award = ListAward[static_cast<size_t>(CurrentLevel - 1)];
        Set(RewardLevel, boards::Number(award.x));
        Set(RewardWave, boards::Number(award.y));
    }
    // At most three rows, fewer when the top list is shorter; a row without a player behind it is
    // hidden and not filled.
    const size_t shown = std::min<size_t>(3, GAMESTATE::EV.size());
    for (size_t i = 0; i < topeventMain.size(); ++i) {
        Active(topeventMain[i], i < shown);
        if (i < shown && topeventMain[i]) topeventMain[i]->Show();
    }
}

void Manager::Start() {
    SoundManager::Instance()->PlayMusic(GAMESTATE::MUSIC_MENU1);
    // With no time stored the current time stands in, so no wait is left and the quest counts as
    // available.
    timeWaittingQuest = ReadTimestamp(stored_keys::TIME_WAITTING_QUEST, Now());
    countWaitting = timeWaittingQuest - Now();
    ItemManager::isQuestAvaiable = countWaitting.ticks <= 0;
    Set(txtFreeGold, "Get FREE Starfish");
    if (PeyroRequestBehaviour::Ready()) {
        if (PushEvent* push = PeyroRequestBehaviour::mPushEvent.get()) push->Requestt(StoredCoins(), StoredLevel(0));
    }
    ReadFreeCoinTime();
    // The event clock follows the server's own date from here on.
    TimeEvent::Instance()->OnAwake();
}

// Takes the free coin deadline from storage and sets the button by it. With none stored the
// current time stands in, so the button opens at once.
void Manager::ReadFreeCoinTime() {
    timeRemainVideo = ReadTimestamp(stored_keys::COUNT_DOWN_FREE_EVENT, Now());
    countDownVideo = timeRemainVideo - Now();
    if (engine::Button* b = btnFreeCoin.get()) b->SetInteractable(false);
    if (countDownVideo.ticks <= 0) {
        Set(txtCountTime, "");
        if (engine::Button* b = btnFreeCoin.get()) b->SetInteractable(true);
    }
}

void Manager::Update() {
    // Once the wait is over this flag ends the work for later frames; GiveFreeCoins clears it to
    // start the next countdown.
    if (isSetFreeGold) return;
    countDownVideo = timeRemainVideo - Now();
    if (countDownVideo.ticks > 0) {
        Set(txtCountTime, Clock(countDownVideo));
        return;
    }
    if (engine::Button* b = btnFreeCoin.get()) b->SetInteractable(true);
    Set(txtCountTime, "");
    isSetFreeGold = true;
}

void Manager::ClickFreeGold() {
    PlayClickSound();
    AnalysticManager::Instance()->LogEvent("Video_Click", {{"Where", "FreeCoin"}});
    // The screen may be gone when the video request answers, so the Ref is tested before the
    // coroutine is started on it.
    engine::Ref<Manager> self(this);
    RewardedVideo::Request([self] {
        if (self) self->StartCoroutine(self->GiveFreeCoins());
    });
}

engine::Routine Manager::GiveFreeCoins() {
    co_await engine::WaitForSeconds{0.2f};
    ItemManager::SetDailyVideoWatched(1);
    AnalysticManager::Instance()->VideoWatched("FreeCoin");
    // The new deadline has to be written before ReadFreeCoinTime reads it back into
    // timeRemainVideo; in the other order the old, expired one would open the button again.
    WriteTimestamp(stored_keys::COUNT_DOWN_FREE_EVENT, Now().AddSeconds(timeResetVideo));
    isSetFreeGold = false;
    ReadFreeCoinTime();
    DailyQuestManager::UpdateData(1, TypeDailyQuest::SOCIAL, 37);
    const int coins = engine::Random::Range(5, 11);
    if (engine::Button* b = btnFreeCoin.get()) b->SetInteractable(false);
    UpdateEventCoin(coins);
    if (UIRewardAll* reward = UIRewardAll::instance.get()) reward->ShowItem({reward_kind::COIN_EVENT}, {coins});
}

void Manager::ShowPanel(GameStatus status) {
    // Back decides by this value where to go, so it has to change together with the visible panel.
    gamestatus = status;
    Active(Main, status == GameStatus::Main);
    Active(Leadboard, status == GameStatus::LeaderBoard);
    Active(Exchange, status == GameStatus::Exchange);
    Active(Iap, status == GameStatus::Iap);
    Active(fxEvent, status == GameStatus::Main);
}

void Manager::OnpenIap() {
    PlayClickSound();
    ShowPanel(GameStatus::Iap);
    // The loop ends with the shorter list, and a pack whose price the store has not given keeps
    // its present text.
    for (size_t i = 0; i < skuPack.size() && i < pricepack.size(); ++i) {
        if (const auto price = InAppManager::GetPrice(skuPack[i].sku)) Set(pricepack[i], *price);
    }
}

void Manager::inappp(int acoin) {
    PlayClickSound();
    // The coin amount is the key to the pack: 2000 finds "ecoin499". An amount missing from
    // skuPack ends the call without a purchase.
    const auto pack = std::find_if(skuPack.begin(), skuPack.end(), [acoin](const CoinPack& p) { return p.coins == acoin; });
    if (pack == skuPack.end()) return;
    if (!NetworkReachability::IsReachable()) {
        Confirm(Localize("msg_check_internet"));
        return;
    }
    const std::string sku = pack->sku;
    engine::Ref<Manager> self(this);
    // The coins travel with the purchase, which credits them whether or not the screen is still
    // open, and at the next start when the store answers only then.
    PurchaseContext bought;
    bought.status = IapStatus::Event;
    bought.pack = 100;
    bought.sale = true;
    bought.level = acoin;
    InAppManager::Instance()->PurchaseProduct(
        sku, std::move(bought),
        [self, sku](PurchaseCallBack result) {
            if (result.success) {
                if (self) {
                    // The purchase itself has credited the stored coins, so the balance is read
                    // back; adding the pack here would count it twice.
                    self->Acoin = StoredCoins();
                    Set(self->framecoin, boards::N0(self->Acoin));
                }
                AnalysticManager::Instance()->LogEvent("IappEvent" + sku, {{"Play_Event", "0"}});
            } else if (!result.cancel) {
                Confirm(Localize("msg_payment_fail"));
            }
        });
}

void Manager::ClamGiveEvent() {
    PlayClickSound();
    // Only a reward waiting can be claimed, one claim at a time: a repeat tap while the claim is
    // out does nothing.
    if (GAMESTATE::CheckClamGive != 1 || claimOut_) return;
    const auto [gold, crystal] = RankRewardAmounts(GAMESTATE::rank);
    engine::Ref<Manager> self(this);
    const auto offline = [] {
        DialogConfirm::Instance()->Show(screenkit::Localize(LocalizationKey::msg_check_internet));
    };
    // Raised before the call, so that an answer arriving while Claim is still running can lower it
    // again.
    claimOut_ = true;
    // Paid when the server says it recorded the claim, by what it recorded; without an answer
    // nothing is paid and the reward stays offered (the claim is remembered and settled once).
    const bool sent = event_award::Claim(GAMESTATE::eventInfo.id, {gold, crystal}, [self](AwardClaim outcome) {
        // The outcome goes into GAMESTATE before the screen is looked at, so it is kept even if
        // the screen has closed. NoAnswer leaves the code at 1, which keeps the claim open to
        // another try.
        switch (outcome) {
            case AwardClaim::Granted:
            case AwardClaim::GivenBefore: GAMESTATE::CheckClamGive = 2; break;
            case AwardClaim::Refused: GAMESTATE::CheckClamGive = 0; break;
            case AwardClaim::NoAnswer: break;
        }
        Manager* m = self.get();
        if (!m) return;
        m->claimOut_ = false;
        m->ShowRewardPanel();
        // Without an answer the claim may have been recorded: it is kept, not refused.
        if (outcome == AwardClaim::NoAnswer) DialogConfirm::Instance()->Show(screenkit::Localize("msg_no_answer_yet"));
    });
    // No answer will follow a claim that was not sent, so the flag is lowered here; left up, it
    // would block later taps.
    if (!sent) {
        claimOut_ = false;
        offline();
    }
}

void Manager::ButtonGiveGift() {
    engine::Prefs::SetInt(stored_keys::CHECK_EVENT, 1);
    GAMESTATE::awardevent = AwardEvent{};
}

void Manager::StartEventGame() {
    AnalysticManager::Instance()->LogEvent("PlayEvent", {{"Level", std::to_string(CurrentLevel)}});
    PlayClickSound();
    GameManager::levelScene = StoredLevel(1);
    WaitScene::Instance()->LoadScene(scene_names::kLoadingEvent);
}

// The trial setup goes into statics before the load, because this screen does not carry it into
// the next scene.
void Manager::ClickTryNowBomb() {
    ItemManager::isTryNowEvent = true;
    GameManager::levelScene = 0;
    ItemManager::startShip = 0;
    ItemManager::shipTryNow = 1;
    ItemManager::activeBoom = true;
    ItemManager::typeActiveBomb = 1;
    PlayClickSound();
    WaitScene::Instance()->LoadScene(scene_names::kLoading);
}

// The same setup as ClickTryNowBomb, with activeInvi in place of activeBoom and the type chosen by
// the caller.
void Manager::ClickTryNowShield(int item) {
    ItemManager::isTryNowEvent = true;
    GameManager::levelScene = 0;
    ItemManager::startShip = 0;
    ItemManager::shipTryNow = 1;
    ItemManager::activeInvi = true;
    ItemManager::typeActiveInvi = item;
    PlayClickSound();
    WaitScene::Instance()->LoadScene(scene_names::kLoading);
}

void Manager::ButtonLeaderBoard() {
    PlayClickSound();
    ShowPanel(GameStatus::LeaderBoard);
    const size_t shown = std::min<size_t>(kLeaderRows, GAMESTATE::EV.size());
    for (size_t i = 0; i < topeventleader.size(); ++i) {
        Active(topeventleader[i], i < shown);
        if (i < shown && topeventleader[i]) topeventleader[i]->Show();
    }
    // The list is as long as the players it shows: a short board ends at its last player.
    if (!topeventleader.empty() && topeventleader.front() && topeventleader.front()->transform()->parent()) {
        screenkit::FitScrollRows(*topeventleader.front()->transform()->parent()->gameObject(), kLeaderPitch);
    }
    // The own row is filled from local state, so it does not depend on the player being in the top
    // list. Its level is the one read in OnEnable.
    if (TopEvent* own = user.get()) {
        Set(own->Name, GAMESTATE::name);
        Set(own->Acoin, std::to_string(Acoin));
        Set(own->Level, levelevent);
        if (engine::Image* a = own->Avatar.get()) FBAvatarDownloader::Instance()->DownloadAvatar(a, GAMESTATE::user_id);
    }
}

void Manager::ButtonExchange() {
    PlayClickSound();
    ShowPanel(GameStatus::Exchange);
    PlayClickSound();
    for (auto& item : exchange) {
        if (item) item->currentAcoin = Acoin;
    }
    reload(Acoin);
}

// Takes over a balance for display and gives it to each shop item before that item's review.
// Nothing is stored here, unlike in UpdateEventCoin, so a caller that changes the balance has to
// store it.
void Manager::reload(int coins) {
    Acoin = coins;
    Set(framecoin, boards::N0(Acoin));
    for (auto& item : exchange) {
        if (!item) continue;
        item->currentAcoin = Acoin;
        item->review();
    }
}

// Adds to the balance on screen and writes the sum over the stored coins. Acoin must therefore
// match the stored coins beforehand, or a credit made in between is overwritten.
void Manager::UpdateEventCoin(int acoin) {
    Acoin += acoin;
    StoreCoins(Acoin);
    Set(framecoin, boards::N0(Acoin));
}

void Manager::Back() {
    PlayClickSound();
    switch (gamestatus) {
        // Leaving from Main changes the scene, so it returns before the code below that brings
        // Main back.
        case GameStatus::Main: WaitScene::Instance()->LoadScene(scene_names::kHome); return;
        // The shop works on its own copies of the balance, so on leaving it the stored coins
        // decide.
        case GameStatus::Exchange: Acoin = StoredCoins(); break;
        case GameStatus::LeaderBoard:
        case GameStatus::Iap: break;
    }
    ShowPanel(GameStatus::Main);
    Set(framecoin, boards::N0(Acoin));
}
