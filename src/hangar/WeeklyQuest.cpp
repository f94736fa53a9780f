/*
 * Pays out the current weekly quest and moves the stored chain to the next one. Claim checks that
 * the quest is finished and not waiting, pays through ShowRewardWeekyQuest, may offer the video,
 * then resets progress and writes the timers that Waiting reads. The class holds no state of its
 * own; quest, progress and times are kept through ItemManager.
 */
#include "hangar/WeeklyQuest.h"

#include <cstdio>

#include "backend/PeyroRequestBehaviour.h"
#include "engine/Random.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/UIRewardAll.h"
#include "liveops/WeekyQuestManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"

namespace hangar {

namespace {
constexpr int kTicketKind = 34, kGoldKind = 1, kCrystalKind = 2;
int StoredVip() { return DecodeData::Get(GAMESTATE::VIP, 0); }
// Payment and popup both ask this, so the icon shown matches the currency paid.
bool PaysCrystal(int quest) { return quest == 11 || quest == 12; }
}  // namespace

int WeeklyQuest::Current() { return ItemManager::GetCurrentWeekyQuest(); }
const WeekyQuest* WeeklyQuest::Record(int quest) { return WeekyQuestManager::Quest(quest); }
int WeeklyQuest::Progress() { return ItemManager::GetItemWeekyQuest(); }

// With no stored time the fallback is now, which gives a zero span and so no wait.
TimeSpan WeeklyQuest::Waiting() {
    const DateTime now = ItemManager::Now();
    return ItemManager::ReadTimestamp(stored_keys::TIME_WAITTING_QUEST, now) - now;
}

// Draws anew on each call, so ask once per claim and keep the answer.
bool WeeklyQuest::CheckShowButtonX2Reward(int quest) {
    if (StoredVip() > 0) return false;
    return quest < 7 && engine::Random::Range(0, 2) == 1;
}

// The doubled call grants the plain amount once more, not twice: if Claim paid 500 gold, a call
// with isX2Reward adds another 500, making 1000. An unknown quest pays nothing, and a missing
// popup skips only the display.
void WeeklyQuest::ShowRewardWeekyQuest(int quest, bool isX2Reward) {
    const WeekyQuest* record = Record(quest);
    if (!record) return;
    if (isX2Reward) AnalysticManager::Instance()->VideoWatched("X2WeekyQuest");
    ItemManager::SetTicketMiniship(record->reward1);
    if (PaysCrystal(quest)) {
        GoldInapp::UpdateCrystal(record->reward2, isX2Reward ? CollectCrystal::WeekyQuestX2 : CollectCrystal::WeekyQuest);
    } else {
        GoldInapp::UpdateGold(record->reward2, isX2Reward ? CollectGold::WeekyQuestX2 : CollectGold::WeekyQuest);
    }
    if (auto* popup = UIRewardAll::instance.get()) {
        popup->ShowItem({kTicketKind, PaysCrystal(quest) ? kCrystalKind : kGoldKind}, {record->reward1, record->reward2});
    }
}

WeeklyQuest::Claimed WeeklyQuest::Claim(const std::string& x2Where, std::function<void(int)> afterVideo) {
    Claimed out;
    const int q = Current();
    const WeekyQuest* record = Record(q);
    // A claim needs a finished quest that can be worked on; a second tap pays nothing.
    if (!record || Progress() < record->target || Waiting() > TimeSpan{}) return out;
    out.quest = q;
    // Clan points are 200 per ticket, so a reward of 3 tickets gives 600.
    PeyroRequestBehaviour::ContributeClanPoint(ClanPointSupply::WeeklyQuest, record->reward1 * 200);
    DailyQuestManager::UpdateData(1, TypeDailyQuest::CAMPAIN, 7);
    ShowRewardWeekyQuest(q, false);
    // Both draws must succeed: with a rate of 40, a quest below 7 without VIP gets the offer about
    // 20 times in 100.
    if (CheckShowButtonX2Reward(q) && engine::Random::Range(0, 100) < ItemManager::rate_Weeky_X2Reward) {
        if (auto* popup = UIRewardAll::instance.get()) {
            // The number is captured by value, since the current quest has moved on by the time
            // the video ends.
            popup->ShowVideoX2([afterVideo, q] { if (afterVideo) afterVideo(q); }, x2Where, true);
            out.offeredX2 = true;
        }
    }
    const DateTime now = ItemManager::Now();
    // Read before the branches below overwrite this countdown.
    const TimeSpan rest = ItemManager::ReadTimestamp(stored_keys::COUNT_DOWN_WEEKY_QUEST, now) - now;
    ItemManager::SetItemWeekyQuest(0);
    AnalysticManager::Instance()->LogEvent("CollectTicket", {{"Count", std::to_string(record->reward1)}, {"Where", "Quest"}});
    const bool vipNoWait = StoredVip() >= 12;
    // Quest 12 closes the chain, so the wait runs to timeRemainQuest instead of using the cooldown
    // table. From VIP 12 on both times are set to now, leaving no wait.
    if (q == 12) {
        ItemManager::SetCurrentWeekyQuest(true);
        if (vipNoWait) {
            ItemManager::WriteTimestamp(stored_keys::TIME_WEEKY_QUEST, now);
            ItemManager::WriteTimestamp(stored_keys::TIME_WAITTING_QUEST, now);
        } else {
            ItemManager::WriteTimestamp(stored_keys::TIME_WAITTING_QUEST, ItemManager::timeRemainQuest);
        }
        return out;
    }
    ItemManager::SetCurrentWeekyQuest(false);
    if (vipNoWait) {
        ItemManager::WriteTimestamp(stored_keys::COUNT_DOWN_WEEKY_QUEST, now);
    } else if (rest > TimeSpan{}) {
        // The wait ends when the running countdown does: with two hours left, the next quest opens
        // in two hours.
        ItemManager::WriteTimestamp(stored_keys::TIME_WAITTING_QUEST, now + rest);
        out.restWaits = true;
    } else {
        // Entry q is the minimum time of the new quest q + 1.
        const auto& cooldown = ItemManager::timeCooldownQuest;
        // After quest 3 this reads index 3; an index past the table gives 0 seconds.
        const int seconds = q < static_cast<int>(cooldown.size()) ? cooldown[static_cast<size_t>(q)] : 0;
        ItemManager::WriteTimestamp(stored_keys::COUNT_DOWN_WEEKY_QUEST, now + TimeSpan::FromWholeSeconds(seconds));
    }
    return out;
}

// Days are folded into the hours: 2 days, 3 hours, 4 minutes and 5 seconds read "51:04:05".
std::string WeeklyQuest::Clock(TimeSpan span) {
    if (span < TimeSpan{}) span = TimeSpan{};
    const long long hours = span.Days() * 24 + span.Hours();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02d:%02d", hours, span.Minutes(), span.Seconds());
    return buf;
}

}  // namespace hangar
