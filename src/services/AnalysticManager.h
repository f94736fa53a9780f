#pragma once
// Analytics events and user properties. The analytics service is local: events are kept (the
// last kMaxEvents) and user properties by name, so screens and tests can read what was logged.
#include <deque>
#include <map>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "framework/Singleton.h"
#include "framework/time/DateTime.h"
#include "framework/StoredKeys.h"

// The play modes as analytics reports them (numbered apart from GamePlayMode).
enum class ModePlay : int {
    Camgpaign = 0, BossMode = 1, PvP2 = 2, PvP4 = 3, EndLess = 4, Tourmament = 5, Event = 6,
    BossWorld = 7, SpecialMode = 8, PvPArena = 9, PvPTeam = 10, ClanTour = 11,
};

// The PvP match sizes as the result events name them.
enum class TypePvP : int { PVP2 = 0, PVP4 = 1 };

// Campaign difficulties as their event names spell them.
enum class LevelCaimpaign : int { Medium = 0, Hard = 1, Crazy = 2 };

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
};

class AnalysticManager : public Singleton<AnalysticManager> {
public:
    static constexpr size_t kMaxEvents = 256;

    // The analytics service answers its dependency check at once here: the ready flag is set
    // once per run, and the first batch of user properties clears it.
    void Awake() override;
    static inline bool initFirebase = false;
    static inline bool dependencyChecked = false;
    static void ResetStatics() { initFirebase = dependencyChecked = false; }

    void LogEvent(std::string name, std::vector<std::pair<std::string, std::string>> parameters = {});
    void SetUserProperty(const std::string& name, const std::string& value);
    // The batch of user properties (Level, Crystal, Gold, CP, Piece, DayLastPlay, TryUser), sent
    // only while the ready flag is set; it clears the flag.
    void SetPropertiesUser();
    // "Level": the stored campaign level, only within 0..160.
    void SetLevelProperties();
    // The balances in coarse buckets (gold in thousands).
    static int CrystalBucket(int crystals);
    static int GoldBucket(int gold);

    // --- rounds ---
    // "Campaign_<difficulty>_Win", then the bare "Campaign_Level_Pass<level>" for Medium wins of
    // levels 5, 10, 15 and 20.
    void WinCamPaign(LevelCaimpaign mode, int level, int lastSpaceShip);
    void LoseCamPaign(LevelCaimpaign mode, int level, int wave) {
        LogEvent("Campaign_" + std::string(Name(mode)) + "_Lose",
                 {{"Level", std::to_string(level)}, {"Wave", std::to_string(wave)}});
    }
    void FirstTimeLevelWin(int level, int turn) {
        LogEvent("LevelFirstWin_Medium", {{"Level", std::to_string(level)}, {"Turn", std::to_string(turn)}});
    }
    // "PVP2_Win", "PVP4_Lose", ...: a match result with the match's bet as "Reward".
    void WinPVP(TypePvP type, int reward) { PvPResult(type, "_Win", reward); }
    void LosePVP(TypePvP type, int reward) { PvPResult(type, "_Lose", reward); }
    void EndLess(int wave) { LogEvent("Endless", {{"Wave", std::to_string(wave)}}); }
    void StateVictoryEndless(int state) { LogEvent("StateVictory", {{"State", std::to_string(state)}}); }
    void WinSpecial(int type, int level) { Mission("WinMission", type, level); }
    void LoseSpecial(int type, int level) { Mission("LoseMission", type, level); }
    void WinDroneMission(int level, int difficult) { DroneMission("WinDroneMission", level, difficult); }
    void LoseDroneMission(int level, int difficult) { DroneMission("LoseDroneMission", level, difficult); }
    void VideoWatched(const std::string& where) { LogEvent("Video_Watched", {{"Where", where}}); }
    void DailyGift(int day) { LogEvent("DailyGift", {{"Day", std::to_string(day)}}); }
    static const char* Name(LevelCaimpaign mode);
    static const char* Name(ModePlay mode);

    // "DayLastPlay": whole days from 1 June 2018 to now, on the device's own clock.
    void DaylastPlay() {
        const auto epoch = DateTime::FromParts(2018, 6, 1);
        if (!epoch) return;
        const int64_t days = (DateTime::DeviceNow() - *epoch).ticks / engine::Clock::TicksPerDay;
        SetUserProperty("DayLastPlay", std::to_string(days));
    }
    // "TryUser": the stored try-now count; not written while it is 0.
    void SetTryUserProperties() {
        const int tries = engine::Prefs::GetInt(stored_keys::TRY_NOW_USER, 0);
        if (tries != 0) SetUserProperty("TryUser", std::to_string(tries));
    }

    void PercentDropHttpReq(const std::string& result, const std::string& url);
    // Currency events: `chanel` is the reason member's name as text.
    void CollectGold(const std::string& chanel, int value) { Currency("Earn_Gold", chanel, value); }
    void SpendGold(const std::string& chanel, int value) { Currency("Spend_Gold", chanel, value); }
    void CollectCrystal(const std::string& chanel, int value) { Currency("Earn_Crystal", chanel, value); }
    void SpendCrystal(const std::string& chanel, int value) { Currency("Spend_Crystal", chanel, value); }
    void CollectNormalChest(const std::string& where) { LogEvent("Chest_Normal_Collect", {{"Where", where}}); }
    void CollectEpicChest(const std::string& where) { LogEvent("Chest_Epic_Collect", {{"Where", where}}); }
    // A VIP level's reward claimed: the event with its level, then the level's own bare event.
    void VipGet(int vip) {
        LogEvent("Vip_Get", {{"Vip", std::to_string(vip)}});
        LogEvent("Vip_Get" + std::to_string(vip));
    }
    // Drones: "Currency" 1 tickets, 2 pieces; "Level" the campaign level. An upgrade is one step.
    void BuyMiniShip(int type, int typeCurrency, int level) {
        LogEvent("BuyMiniShip", {{"Type", std::to_string(type)}, {"Currency", std::to_string(typeCurrency)}, {"Level", std::to_string(level)}});
    }
    void UpdateMiniShip(int type, int times, int typeCurrency, int level) {
        LogEvent("UpgradeMiniShip", {{"Type", std::to_string(type)}, {"Times", std::to_string(times)},
                                     {"Currency", std::to_string(typeCurrency)}, {"Level", std::to_string(level)}});
    }
    // Clans: what a player, a member or the leader did.
    void CreateClan() { LogEvent("CreateClan"); }
    void HanddlerRequestJoinClan(bool accept) { LogEvent(accept ? "AcceptJoinClan" : "RejectJoinClan"); }
    void ExchangeRewardClan(int idReward) { LogEvent("ExchangeRewardClan", {{"IdReward", std::to_string(idReward)}}); }
    void KichUserClan() { LogEvent("LeaderAciton", {{"Action", "Kich"}}); }
    void TranferLeaderClan() { LogEvent("LeaderAciton", {{"Action", "TranferLeaderClan"}}); }
    void LeaveClan() { LogEvent("MemberAction", {{"Action", "Leave"}}); }
    void RequestJoinCLan() { LogEvent("MemberAction", {{"Action", "SentJoinClan"}}); }
    // The "Vip" property: the VIP level the encoded store holds now.
    void SetVIPProperties();
    void SubMenuAction(int position) { LogEvent("SubMenu_Action", {{"Where", std::to_string(position)}}); }
    void SpamInter(int result) { LogEvent("SpamInter", {{"result", std::to_string(result)}}); }
    void SetDayTotalPlayPropertie(int day) { SetUserProperty("DayTotalPlay", std::to_string(day)); }
    // The start of a boss-mode round: 0 Easy, 1 Medium, 2 Hard.
    void BossMode(int typeBossMode, int levelBoss) {
        static constexpr const char* kNames[] = {"Easy", "Medium", "Hard"};
        if (typeBossMode < 0 || typeBossMode > 2) return;
        LogEvent(std::string("BossMode") + kNames[typeBossMode], {{"Level", std::to_string(levelBoss)}});
    }
    void PlayMode(ModePlay mode) { LogEvent("PlayMode", {{"Mode", Name(mode)}}); }
    void SetGameStateProperties(int state) { SetUserProperty("GameState", std::to_string(state)); }
    void SetPridictUserProperties(bool spendUser) { SetUserProperty("PredictUser", spendUser ? "Spend" : "NotSpend"); }
    void SetFacebookIdProperties(const std::string& id) { SetUserProperty("FacebookId", id); }
    // One decimal digit per ship 1..10 (ship 1 first): 0 not owned, 1 owned, 2..4 its best skin.
    void SetListSpaceShipProperties(int64_t listShip) { SetUserProperty("SpaceShip", std::to_string(listShip)); }
    void FacebookLogin() { LogEvent("FaceBook_Login", {{"Noting", "0"}}); }
    void FriendClaim(int countFr) { LogEvent("Friend_Claim", {{"value", std::to_string(countFr)}}); }
    void LoginAccountType(const std::string& type) { LogEvent("SaveAccountType", {{"type", type}}); }
    // The install-attribution record arrives as its JSON text; each member becomes a property.
    void SetAFConvertionDataProperties(const std::string& data);

    const std::deque<AnalyticsEvent>& events() const { return events_; }
    std::string UserProperty(const std::string& name) const;

private:
    void PvPResult(TypePvP type, const char* outcome, int reward) {
        LogEvent(std::string(type == TypePvP::PVP2 ? "PVP2" : "PVP4") + outcome, {{"Reward", std::to_string(reward)}});
    }
    void Mission(const char* event, int type, int level) {
        LogEvent(event, {{"type", std::to_string(type)}, {"level", std::to_string(level)}});
    }
    void DroneMission(const char* event, int level, int difficult) {
        LogEvent(event, {{"level", std::to_string(level)}, {"difficult", std::to_string(difficult)}});
    }
    void Currency(const char* event, const std::string& chanel, int value) {
        LogEvent(event, {{"Chanel", chanel}, {"Value", std::to_string(value)}});
    }
    std::deque<AnalyticsEvent> events_;
    std::map<std::string, std::string> properties_;
};
