/*
 * Drives a tournament from the server's configuration to the prize. Init reads the configuration,
 * ParseList cuts it into rounds, and FireEventCountDown picks the round that matters now, fetches
 * its standings and arms a clock whose end starts the same pass again. Screens follow along
 * through listeners, which get states, boundary events and clock texts. Results take their own
 * path: SendUserMatchInfo keeps each one in Prefs first, and SendNextUnsent empties that list one
 * request at a time. PayOut claims a prize and SettlePrize books the answer. The state is static
 * and shared by these steps, so Init comes first and Reset clears it with the world.
 */
#include "hangar/TournamentHandler.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "backend/PeyroRequestBehaviour.h"
#include "backend/RequestMananger.h"
#include "backend/identity/BackendIdentity.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/time/AsynDateTime.h"
#include "framework/time/CountDownClock.h"
#include "framework/time/DateTimeUtils.h"
#include "framework/time/NetworkReachability.h"
#include "framework/utils/GMath.h"
#include "liveops/DialogInapp.h"
#include "liveops/UIRewardAll.h"
#include "profile/CurrencyReasons.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"

namespace {

namespace K = stored_keys;
using nlohmann::json;

// The flag is not touched by Reset, so the hook is registered once per process although Init, Add
// and ReadConfig each call this. Whichever of them runs first sets it up.
void EnsureResetHook() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    engine::World::AddResetHook([] { TournamentHandler::Reset(); });
}

// Text "date|start|league": a round's prize claim sent and not yet answered by the server.
constexpr const char* kPrizePending = stored_keys::TOUR_PRIZE_PENDING;

// The key ends in the league, so league 3 and league 4 keep separate claim marks. It reads
// myLeague at the moment of the call, which is why Init sets the league before anything else.
std::string ClaimKey() { return std::string(K::TOUR_CLAIM) + std::to_string(TournamentHandler::myLeague); }

// The three count-down clocks (start, reward, end), made on first need and kept for the run.
engine::Ref<CountDownClock>& Clock(int which) {
    // Handed out by reference, so ArmClock can fill an empty slot and Reset can empty it again.
    static engine::Ref<CountDownClock> clocks[3];
    return clocks[which];
}

// Rounds keep only the time of day, and this puts it back on the configuration's date. The result
// is empty when the texts do not read, which GetEventState and ArmClock check before using it.
std::optional<DateTime> OnConfigDate(const TournamentConfig& config, const std::string& timeOfDay) {
    return DateTimeUtils::ConvertToFullDateTime(config.date, timeOfDay);
}

// Turns "03:25" into 3 * 60 + 25 = 205. Text without a colon, or with parts stoi rejects, counts
// as 0 seconds, so such a time does not win a tie in SaveLocalBestWave.
int RunSeconds(const std::string& mmss) {
    const size_t colon = mmss.find(':');
    if (colon == std::string::npos) return 0;
    try {
        return std::stoi(mmss.substr(0, colon)) * 60 + std::stoi(mmss.substr(colon + 1));
    } catch (const std::exception&) {
        return 0;
    }
}

// Keeps the order of the records. That matters because UpdateRewardInfo takes a player's index in
// this list as the place in the standings.
std::vector<PlayerInfo> Players(const std::vector<VaskClientLib::Data::TournamentUserScore>& records) {
    std::vector<PlayerInfo> out;
    for (const auto& r : records) {
        PlayerInfo p;
        p.id = r.id;
        p.maTime = r.maTime;
        p.nickname = r.nickname;
        p.wave = r.wave;
        out.push_back(std::move(p));
    }
    return out;
}

TournamentDetail FromWire(const VaskClientLib::Data::TournamentDetail& d) {
    TournamentDetail detail;
    detail.players = d.players;
    detail.rewards = d.rewards;
    detail.playerInfos = Players(d.records);
    // Set even when the list is empty: it says that the records came with the answer, not that
    // there are some.
    detail.hasRecords = true;
    return detail;
}

// The configuration as the server sends it; the level data stays absent.
TournamentConfig FromWire(const VaskClientLib::Data::TournamentConfig& config) {
    TournamentConfig c;
    c.req = config.req;
    c.bonusType = config.bonusType;
    c.date = config.date;
    c.numTour = config.numTour;
    c.startTime = config.startTime;
    c.playDur = config.playDur;
    c.rewardDur = config.rewardDur;
    c.waitDur = config.waitDur;
    return c;
}

// Without the game's server nothing is sent: every read answers "none" at once.
bool Online() { return BackendIdentity::Configured(); }

json ReadUnsent() {
    // The last argument turns exceptions off: damaged text yields a discarded value, which is not
    // an array and so ends in the branch below. The store is then overwritten with an empty list,
    // so the next read starts clean instead of failing again.
    json list = json::parse(engine::Prefs::GetString(K::TOUR_UNSENT_RESULTS, "[]"), nullptr, false);
    if (!list.is_array()) {
        engine::Log::Error("TournamentHandler: the kept results do not read; they are set aside");
        engine::Prefs::SetString(K::TOUR_UNSENT_RESULTS, "[]");
        return json::array();
    }
    return list;
}
void WriteUnsent(const json& list) { engine::Prefs::SetString(K::TOUR_UNSENT_RESULTS, list.dump()); }

// The callback of the run now being sent (the first kept result belongs to it when set).
std::function<void()>& CurrentRunCallback() {
    // Lives in memory only. After a restart a kept result can still carry its run mark while this
    // is empty, so the answer handler tests it before calling.
    static std::function<void()> callback;
    return callback;
}

}  // namespace

// --- round times ---

std::vector<TournamentTimeInfo> TournamentTimeInfo::ParseList(const TournamentConfig& config) {
    // Lays the rounds end to end from the start time, with the durations in minutes. A start at
    // 08:00 with playDur 60, rewardDur 10, waitDur 20 and two rounds gives 08:00, 09:00, 09:10 and
    // then 09:30, 10:30, 10:40. No rounds, or a date or time that does not read, gives an empty
    // list.
    std::vector<TournamentTimeInfo> rounds;
    if (config.numTour < 1) return rounds;
    std::optional<DateTime> t = DateTimeUtils::ConvertToFullDateTime(config.date, config.startTime);
    if (!t) {
        engine::Log::Error("TournamentHandler: the configuration's date or start time does not read");
        return rounds;
    }
    for (int i = 0; i < config.numTour; ++i) {
        TournamentTimeInfo r;
        r.start = DateTimeUtils::ConvertOnlyTimeToString(*t);
        *t = t->AddSeconds(config.playDur * 60.0);
        r.reward = DateTimeUtils::ConvertOnlyTimeToString(*t);
        *t = t->AddSeconds(config.rewardDur * 60.0);
        r.end = DateTimeUtils::ConvertOnlyTimeToString(*t);
        *t = t->AddSeconds(config.waitDur * 60.0);
        rounds.push_back(std::move(r));
    }
    return rounds;
}

// Negative input shows as zero, and hours wrap at 24: 90061 seconds become 1 hour, 1 minute and 1
// second, with the full day dropped.
std::string TournamentTimeInfo::ConvertTimeToString(int64_t totalSeconds) {
    const int64_t s = std::max<int64_t>(totalSeconds, 0);
    return DateTimeUtils::FormatTime(static_cast<int>(s / 3600 % 24), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
}

// Fractions of a second are cut off. Text that does not read also gives 0, so a caller cannot tell
// it from a real zero.
int64_t TournamentTimeInfo::ConvertStringTimeToLong(const std::string& text) {
    const std::optional<float> seconds = DateTimeUtils::ConvertTimeDuration(text);
    return seconds ? static_cast<int64_t>(*seconds) : 0;
}

// --- listeners ---

int TournamentHandler::Add(Listener l) {
    // Listeners may arrive before Init, so the hook is ensured here too. The token 0 passed by the
    // functions below is a placeholder that the next line replaces.
    EnsureResetHook();
    l.token = nextToken_++;
    listeners_.push_back(std::move(l));
    return listeners_.back().token;
}

// The braces fill token, kind, state handler, event handler and tick handler in that order. Each
// of these functions sets one handler and leaves the others empty, and the Raise functions test
// for that.
int TournamentHandler::AddStateListener(StateHandler h) { return Add({0, Kind::State, std::move(h), {}, {}}); }
int TournamentHandler::AddEventListener(EventHandler h) { return Add({0, Kind::Event, {}, std::move(h), {}}); }
int TournamentHandler::AddRewardTimeTick(TickHandler h) { return Add({0, Kind::Reward, {}, {}, std::move(h)}); }
int TournamentHandler::AddEndTimeTick(TickHandler h) { return Add({0, Kind::End, {}, {}, std::move(h)}); }
int TournamentHandler::AddStartTimeTick(TickHandler h) { return Add({0, Kind::Start, {}, {}, std::move(h)}); }

// An unknown token removes nothing, so removing twice does no harm. Reset does not restart the
// token counter, so a token from before a reset does not match a listener added after it.
void TournamentHandler::Remove(int token) {
    std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
}

// The info pointer is null when no round can be shown, and otherwise points to a local of the
// caller. A handler that needs the data later has to copy it during the call.
void TournamentHandler::RaiseState(EventState state, const UITourInfo* info) {
    // A copy: a handler may unsubscribe while the event is raised.
    auto copy = listeners_;
    for (auto& l : copy) {
        if (l.kind == Kind::State && l.state) l.state(state, info);
    }
}

void TournamentHandler::RaiseEvent(EventFireState state) {
    // Copied as in RaiseState. A listener removed by an earlier handler of the same raise is still
    // called this once, because it remains in the copy.
    auto copy = listeners_;
    for (auto& l : copy) {
        if (l.kind == Kind::Event && l.event) l.event(state);
    }
}

void TournamentHandler::RaiseTick(Kind kind, const std::string& text) {
    auto copy = listeners_;
    for (auto& l : copy) {
        if (l.kind == kind && l.tick) l.tick(text);
    }
}

void TournamentHandler::RaiseRewardTimeTick(const std::string& text) { RaiseTick(Kind::Reward, text); }
void TournamentHandler::RaiseEndTimeTick(const std::string& text) { RaiseTick(Kind::End, text); }
void TournamentHandler::RaiseStartTimeTick(const std::string& text) { RaiseTick(Kind::Start, text); }

// --- configuration and state ---

void TournamentHandler::ReadConfig(std::function<void(const TournamentConfig*)> callback) {
    EnsureResetHook();
    // A source set here takes over the whole read. It is tried before the online test, so it also
    // works without a server, and it then has to answer the callback itself.
    if (readConfig) {
        readConfig(std::move(callback));
        return;
    }
    if (!Online()) {
        if (callback) callback(nullptr);
        return;
    }
    RequestMananger::Instance()->ReadTournamentConfig->ReadConfig(
        [callback = std::move(callback)](const auto& config, const auto& rewards) {
            if (!callback) return;
            if (!config || !rewards) return callback(nullptr);
            // A local of this handler: the pointer given to the callback is valid only until the
            // callback returns.
            const TournamentConfig c = FromWire(*config);
            callback(&c);
        });
}

// False means only that the id was empty. True means the start-up went ahead, not that a
// configuration arrived; that is reported later through OnConfig and the state listeners.
bool TournamentHandler::Init(const std::string& id, const std::string& userId, const std::string& nickname, int league,
                             bool /*createDatabase*/) {
    myLeague = league;
    if (id.empty()) {
        engine::Log::Error("Invalid id. id must not be null or empty!!!");
        return false;
    }
    EnsureResetHook();
    initialized = true;
    initId = id;
    // The player's identity is filled in before any request leaves, because
    // CheckSetLocalPlayerInfo and UpdateRewardInfo find the own row by this id. Wave and time come
    // back from Prefs, so a restart during a round keeps the best run.
    mAsynPlayerInfo = PlayerInfo{id, userId, nickname, engine::Prefs::GetInt(K::WAVE, 0),
                                 engine::Prefs::GetString(K::TOUR_MATCH_TIME, "00:00"), ""};
    mSynTopUserInfo = TopPlayerInfo{id, userId, nickname, engine::Prefs::GetInt(K::TTSCORE, 0), 1, ""};
    // Results kept from an earlier session can go out before the configuration is read, since each
    // one carries its own date, start and league.
    SendUnsentResults();
    if (!Online()) {
        OnConfig(nullptr, nullptr);
        return true;
    }
    RequestMananger::Instance()->ReadTournamentConfig->ReadConfig([](const auto& config, const auto& rewards) {
        if (!config || !rewards) return OnConfig(nullptr, nullptr);
        const TournamentConfig c = FromWire(*config);
        // Every tier becomes a row of kind and amount pairs in the order received. Row 0 later
        // stands for the first place.
        RankRewards tiers;
        for (const auto& tier : *rewards) {
            auto& row = tiers.emplace_back();
            for (const auto& r : tier.rewards) row.emplace_back(static_cast<int>(r.rewardType), r.amount);
        }
        OnConfig(&c, &tiers);
    });
    return true;
}

// A configuration with no rounds is reported like a missing one. Otherwise the order counts: the
// reward tables and the round list must be ready before FireEventCountDown, which searches the
// rounds and leads to UpdateRewardInfo.
void TournamentHandler::OnConfig(const TournamentConfig* config, const RankRewards* rankRewards) {
    if (config) mTourConfig = *config;
    else mTourConfig.reset();
    if (!config || config->numTour < 1) {
        RaiseState(EventState::Ended, nullptr);
        return;
    }
    ParseRewardData(rankRewards ? *rankRewards : RankRewards{});
    mTournamentTimeInfos = TournamentTimeInfo::ParseList(*config);
    FireEventCountDown();
}

// For a round of 08:00, 09:00 and 09:10, the time 07:59 is Coming, 08:00 up to and including 09:00
// is OnGoing, later times up to and including 09:10 are OnRewarding, and anything after is Ended.
// On the shared boundary OnGoing wins because it is tested first. Times that do not read count as
// Ended.
EventState TournamentHandler::GetEventState(const DateTime& now, const TournamentConfig& config,
                                            const TournamentTimeInfo& round) {
    const auto s = OnConfigDate(config, round.start), r = OnConfigDate(config, round.reward),
               e = OnConfigDate(config, round.end);
    if (!s || !r || !e) return EventState::Ended;
    if (now.ticks < s->ticks) return EventState::Coming;
    if (now.ticks > e->ticks) return EventState::Ended;
    if (s->ticks <= now.ticks && now.ticks <= r->ticks) return EventState::OnGoing;
    if (r->ticks <= now.ticks && now.ticks <= e->ticks) return EventState::OnRewarding;
    return EventState::Ended;
}

// Returns the first match in list order. As ParseList builds the rounds in time order, Coming
// finds the nearest round still ahead.
std::optional<TournamentTimeInfo> TournamentHandler::FindTourByState(const std::vector<TournamentTimeInfo>& rounds,
                                                                     EventState state) {
    if (!mTourConfig) return std::nullopt;
    const DateTime now = AsynDateTime::Now();
    for (const auto& round : rounds) {
        if (GetEventState(now, *mTourConfig, round) == state) return round;
    }
    return std::nullopt;
}

// One pass of the cycle: choose a round, clean up what an older round left behind, then load the
// standings or wait. It runs after each configuration and again from OnBoundary whenever a clock
// runs out, so it must be able to start from any phase.
void TournamentHandler::FireEventCountDown() {
    if (!mTourConfig) return;
    std::optional<TournamentTimeInfo> current = FindTourByState(mTournamentTimeInfos, EventState::OnGoing);
    if (current) {
        const std::string stored = engine::Prefs::GetString(K::CURRENT_TOUR_ID, "");
        // Another start time than the stored one means a new round has begun, so the wave, top
        // mark and claim mark of the old one are wiped. The very first round finds nothing stored
        // and wipes nothing.
        if (!stored.empty() && stored != current->start) ResetAllPlayerState();
        engine::Prefs::SetString(K::CURRENT_TOUR_ID, current->start);
    } else {
        // The order is the priority. Between two rounds the first is Ended and the second Coming,
        // and Coming is found first, so the screen counts down to the next round instead of
        // reporting the end.
        for (EventState s : {EventState::OnRewarding, EventState::Coming, EventState::Ended}) {
            current = FindTourByState(mTournamentTimeInfos, s);
            if (current) break;
        }
    }
    // Reached when the round list is empty, for instance because the start time did not read.
    if (!current) {
        ResetAllPlayerState();
        RaiseState(EventState::Ended, nullptr);
        return;
    }
    mTourTimeInfo = current;
    // Worked out anew from the clock, because a boundary can pass between the search above and
    // this line. From here on this value decides, not the state that was searched for.
    const EventState state = GetEventState(AsynDateTime::Now(), *mTourConfig, *current);
    // OnRewarding is spared on purpose of the claim: the button and the own reward depend on the
    // top mark and reward info that this call would wipe.
    if (state == EventState::Coming || state == EventState::Ended) ResetAllPlayerState();
    switch (state) {
        case EventState::OnGoing:
        case EventState::OnRewarding:
            if (!Online()) return OnDetail(state, nullptr);
            RequestMananger::Instance()->ReadTournamentDetail->ReadConfig(
                mTourConfig->date, current->start, [state](const std::optional<VaskClientLib::Data::TournamentDetail>& d) {
                    if (d) {
                        const TournamentDetail detail = FromWire(*d);
                        OnDetail(state, &detail);
                    } else {
                        OnDetail(state, nullptr);
                    }
                });
            return;
        case EventState::Coming:
            ArmClock(0, current->start, EventFireState::StartTournament);
            FireTournamentStateLoadedEvent();
            return;
        case EventState::Ended:
            ResetAllPlayerState();
            RaiseState(EventState::Ended, nullptr);
            return;
    }
}

// A missing answer drops the old standings, yet the clock below is still armed, so the standings
// are asked for again at the next boundary.
void TournamentHandler::OnDetail(EventState state, const TournamentDetail* detail) {
    if (detail) mTourDetail = *detail;
    else mTourDetail.reset();
    // Only when the league given to Init is the one in ItemManager may the standings change the
    // player's own wave and the reward list. For another league they are merely stored.
    if (detail && myLeague == ItemManager::tournamentLeague) {
        CheckSetLocalPlayerInfo(detail->playerInfos);
        UpdateRewardInfo(&detail->playerInfos, detail->rewards);
    }
    if (mTourTimeInfo) {
        // Uses the state from when the request was sent, while FireTournamentStateLoadedEvent
        // works out its own from the current time.
        if (state == EventState::OnGoing) ArmClock(1, mTourTimeInfo->reward, EventFireState::StartReward);
        else ArmClock(2, mTourTimeInfo->end, EventFireState::EndTournament);
    }
    FireTournamentStateLoadedEvent();
}

void TournamentHandler::FireTournamentStateLoadedEvent() {
    if (listeners_.empty()) return;
    // Listeners must accept Ended with a null info, which is what they get while the
    // configuration, the standings or the round is absent.
    if (!mTourConfig || !mTourDetail || !mTourTimeInfo) {
        RaiseState(EventState::Ended, nullptr);
        return;
    }
    const EventState state = GetEventState(AsynDateTime::Now(), *mTourConfig, *mTourTimeInfo);
    UITourInfo info;
    info.levelDatas = mTourConfig->level;
    info.totalRewards = mTourDetail->rewards;
    info.totalUsers = mTourDetail->players;
    info.bonusType = ParseEnumBonusType(mTourConfig->bonusType);
    info.requiredQuality = mTourConfig->req;
    if (mTourDetail->hasRecords) info.players = mTourDetail->playerInfos;
    // Points at the shared list, whose content changes with the next UpdateRewardInfo or
    // ResetAllPlayerState.
    info.playerRewardInfos = &rewardInfos;
    RaiseState(state, &info);
}

// Needs mTourConfig to be set, as it is dereferenced at once. If the time does not read, no clock
// is armed and no boundary will start the next pass.
void TournamentHandler::ArmClock(int which, const std::string& timeOfDay, EventFireState boundary) {
    const std::optional<DateTime> target = OnConfigDate(*mTourConfig, timeOfDay);
    if (!target) return;
    engine::Ref<CountDownClock>& clock = Clock(which);
    // The slot is reused from round to round; a new clock is made only for an empty slot, such as
    // after Reset.
    if (!clock) clock = CountDownClock::CreateClockInstance(true);
    const Kind kind = which == 0 ? Kind::Start : which == 1 ? Kind::Reward : Kind::End;
    clock->StartCountDown(
        *target, [kind](const std::string& text) { RaiseTick(kind, text); }, [boundary] { OnBoundary(boundary); });
}

// The boundary event goes out before the new state is worked out, so listeners hear that a phase
// is over before they hear which one follows. This call closes the cycle from start to reward to
// end to the next start.
void TournamentHandler::OnBoundary(EventFireState boundary) {
    RaiseEvent(boundary);
    FireEventCountDown();
}

BonusType TournamentHandler::RewardBonusType() {
    return ParseEnumBonusType(mTourConfig ? mTourConfig->bonusType : std::string());
}

void TournamentHandler::UpdateMyInfo(const std::string& name) {
    // Before Init there is nothing to rename, because Init fills the whole record with the
    // nickname it is given. Afterwards the new name travels with the results sent from then on.
    if (!initialized) return;
    mAsynPlayerInfo.nickname = name;
}

// Prefs and memory are reset together, because SaveLocalBestWave compares the wave from Prefs but
// the time from memory, and a reset of one alone would mix two rounds.
void TournamentHandler::ResetMyWave() {
    engine::Prefs::SetInt(K::WAVE, 0);
    engine::Prefs::SetString(K::TOUR_MATCH_TIME, "00:00");
    mAsynPlayerInfo.wave = 0;
    mAsynPlayerInfo.maTime = "00:00";
}

// Forgets what belongs to a single round, including the claim mark of the current league, so that
// the next round can offer its own claim. The total score, the results still to be sent and a
// pending prize claim stay.
void TournamentHandler::ResetAllPlayerState() {
    engine::Prefs::SetInt(K::HIGH_WAVE_CURRENT_TOURNAMENT, 0);
    engine::Prefs::SetInt(ClaimKey(), 0);
    mLocalPlayerRewardInfo.reset();
    engine::Prefs::SetInt(K::PLAYER_ON_TOP, 0);
    rewardInfos.clear();
    ResetMyWave();
}

// --- entering, results and claims ---

bool TournamentHandler::EnterRound(std::function<void(bool entered)> then) {
    // Returns true when the request is on its way; whether the player got in is told to `then`. On
    // false `then` is not called. The flag stops a second tap from entering, and paying, twice
    // while the first waits.
    if (entering_) return false;
    const int fee = RequireGoldOrCrystal();
    // Kept for the answer handler, so the fee is taken in the currency that was checked here even
    // if the configuration changes while the request is out.
    const bool crystal = RewardBonusType() == BonusType::Crystal;
    if (crystal && !GoldInapp::CheckCrystal(fee)) {
        if (UIDialogBuyItem* buy = UIDialogBuyItem::Instance()) {
            // The dialog gets the shortfall: a fee of 50 with 30 crystals in hand asks for 20. The
            // gold branch hands over the full fee instead.
            buy->ShowEnough(TypeEnough::CRYSTAL, fee - GoldInapp::crystal, 0, [] {
                if (DialogInapp* shop = DialogInapp::Instance()) shop->Show(3, false);
            });
        }
        return false;
    }
    if (!crystal && !GoldInapp::CheckGold(fee)) {
        if (UIDialogBuyItem* buy = UIDialogBuyItem::Instance()) buy->CallShowGoldEnough(fee);
        return false;
    }
    PlayTournamentBehaviour* play = RequestMananger::Instance() ? RequestMananger::Instance()->PlayTournament : nullptr;
    if (!mTourConfig || !mTourTimeInfo || !Online() || !play || !NetworkReachability::IsReachable()) {
        // An entry the server has not recorded cannot hold a result: nothing is taken, no run starts.
        if (DialogConfirm* dialog = DialogConfirm::Instance()) {
            dialog->Show(screenkit::Localize(LocalizationKey::msg_check_internet));
        }
        return false;
    }
    entering_ = true;
    // The fee is taken when the server has recorded the entry, by the fee it recorded.
    play->Enter(mTourConfig->date, mTourTimeInfo->start, mTourConfig->req,
                [crystal, then = std::move(then)](const PlayTournamentBehaviour::Entry& entry) {
                    entering_ = false;
                    // Three outcomes: no answer, an answer with another status, and status 0,
                    // which alone means the entry is recorded. Only the last one takes the fee and
                    // loads the game.
                    const bool entered = entry && entry->status == 0;
                    if (!entry) {
                        if (DialogConfirm* dialog = DialogConfirm::Instance()) {
                            dialog->Show(
                                screenkit::Localize(LocalizationKey::msg_check_internet));
                        }
                    } else if (!entered) {
                        engine::Log::Warning("TournamentHandler: the server did not take the entry, status " +
                                             std::to_string(entry->status));
                    }
                    if (entered) {
                        if (crystal) GoldInapp::UpdateCrystal(-entry->fee, SpendCrystal::Tournament);
                        else GoldInapp::UpdateGold(-entry->fee, SpendGold::Tournament);
                        AnalysticManager::Instance()->LogEvent("LeageTournament",
                                                               {{"Leage", std::to_string(ItemManager::tournamentLeague)}});
                    }
                    if (then) then(entered);
                    // Comes after `then`, so the caller hears the result before the scene change
                    // is requested.
                    if (entered) WaitScene::Instance()->LoadScene(scene_names::kLoadingGameTournament);
                });
    return true;
}

// Reports the entry without a fee, a balance check or an answer handler. The analytics event is
// logged even when nothing could be sent.
void TournamentHandler::JoinTournament() {
    if (mTourConfig && mTourTimeInfo && Online()) {
        RequestMananger::Instance()->PlayTournament->Play(mTourConfig->date, mTourTimeInfo->start, mTourConfig->req, nullptr);
    }
    AnalysticManager::Instance()->LogEvent("LeageTournament", {{"Leage", std::to_string(ItemManager::tournamentLeague)}});
}

// A higher wave wins, and on equal waves the longer time does. With wave 12 and "05:00" stored, a
// run of wave 12 in "06:10" replaces the time (370 seconds against 300), while a run of wave 11
// changes nothing.
void TournamentHandler::SaveLocalBestWave(int wave, const std::string& time) {
    const int stored = engine::Prefs::GetInt(K::WAVE, 0);
    if (stored < wave) {
        mAsynPlayerInfo.wave = wave;
        mAsynPlayerInfo.maTime = time;
        engine::Prefs::SetInt(K::WAVE, wave);
    } else if (stored == wave && RunSeconds(time) > RunSeconds(mAsynPlayerInfo.maTime)) {
        mAsynPlayerInfo.maTime = time;
    }
    engine::Prefs::SetString(K::TOUR_MATCH_TIME, mAsynPlayerInfo.maTime);
}

// Without a configuration and a round the run still counts for the local best, but it is neither
// kept nor sent, and the callback is not called.
void TournamentHandler::SendUserMatchInfo(int wave, const std::string& time, std::function<void()> callback) {
    SaveLocalBestWave(wave, time);
    if (!mTourConfig || !mTourTimeInfo) {
        engine::Log::Error("TournamentHandler: a result without a round is not sent");
        return;
    }
    // Kept before it leaves, so a failed send, a crash or a closed app cannot lose it.
    json list = ReadUnsent();
    // The entry holds all that a later send needs, because by then another round, league or
    // nickname may be current.
    list.push_back({{"date", mTourConfig->date},
                    {"start", mTourTimeInfo->start},
                    {"league", static_cast<int>(ItemManager::activeTourCP)},
                    {"wave", wave},
                    {"maTime", time},
                    {"id", mAsynPlayerInfo.id},
                    {"nickname", mAsynPlayerInfo.nickname},
                    {"run", true}});
    // Only the newest run answers its caller; an older kept result is sent without one.
    for (size_t i = 0; i + 1 < list.size(); ++i) list[i]["run"] = false;
    WriteUnsent(list);
    CurrentRunCallback() = std::move(callback);
    // One result in flight at a time: an answer always belongs to the first kept one.
    SendUnsentResults();
}

namespace {
// The request a kept result is on its way with; a request gone with its host never answers.
engine::Ref<UpdateTopTournamentBehaviour>& SendingVia() {
    static engine::Ref<UpdateTopTournamentBehaviour> via;
    return via;
}
}  // namespace

void TournamentHandler::SendUnsentResults() {
    // Does nothing while a send is under way. If the flag is set but the request object is gone,
    // no answer can come, so a new send starts; otherwise the flag would block the list for good.
    if (!sending_ || !SendingVia()) SendNextUnsent();
}

size_t TournamentHandler::UnsentResults() { return ReadUnsent().size(); }

// Sends the first kept result and calls itself again once that one is answered, until the list is
// empty or there is no server. A failed send ends the chain and leaves the list as it is.
void TournamentHandler::SendNextUnsent() {
    const json list = ReadUnsent();
    if (list.empty() || !Online()) {
        sending_ = false;
        return;
    }
    const json& first = list.front();
    // An entry without a text date and a whole-number wave is dropped, since it would hold up all
    // those behind it. The object test comes first because value() throws on anything that is not
    // an object.
    if (!first.is_object() || !first.value("date", json()).is_string() || !first.value("wave", json()).is_number_integer()) {
        engine::Log::Error("TournamentHandler: a kept result does not read; it is dropped");
        json rest(list.begin() + 1, list.end());
        WriteUnsent(rest);
        SendNextUnsent();
        return;
    }
    sending_ = true;
    VaskClientLib::Data::TournamentUserScore score;
    score.wave = first.value("wave", 0);
    score.id = first.value("id", std::string());
    score.maTime = first.value("maTime", std::string("00:00"));
    score.nickname = first.value("nickname", std::string());
    // Read out now and captured by value: `first` refers into the local list, which is gone when
    // the answer arrives.
    const bool run = first.value("run", false);
    UpdateTopTournamentBehaviour* behaviour = RequestMananger::Instance()->UpdateTopTournament;
    // Remembered so that SendUnsentResults can tell whether this request still exists.
    SendingVia() = behaviour;
    // A failed send keeps the result for the next time the tournament opens.
    behaviour->failed = [] { sending_ = false; };
    behaviour->UpdateTournament(
        first.value("date", std::string()), first.value("start", std::string()), score,
        [run, wave = score.wave, behaviour](const std::optional<VaskClientLib::Data::TournamentDetail>& d) {
            // Answered: the server has decided on it, whatever its status.
            json rest = ReadUnsent();
            // The list was read afresh because new results may have been added while the request
            // was out. They are appended at the end, so the first entry is still the one just
            // answered.
            if (!rest.empty()) rest.erase(rest.begin());
            WriteUnsent(rest);
            sending_ = false;
            if (behaviour->lastStatus == tournament_wire::kStatusImplausibleRun) {
                // The server did not take the run (its time does not fit the round's entry or its
                // wave): say so rather than let it vanish from the standings unexplained.
                engine::Log::Warning("TournamentHandler: the server refused a run of wave " + std::to_string(wave));
                if (DialogConfirm* dialog = DialogConfirm::Instance()) {
                    dialog->Show(screenkit::Localize("msg_tournament_run_refused"));
                }
            }
            // An older result may belong to another round, so only an entry marked as the newest
            // run refreshes the standings and reaches the callback.
            if (run) {
                if (d && mTourDetail) {
                    mTourDetail->rewards = d->rewards;
                    mTourDetail->players = d->players;
                    if (!d->records.empty()) {
                        mTourDetail->playerInfos = Players(d->records);
                        mTourDetail->hasRecords = true;
                        const int lastWave = mTourDetail->playerInfos.back().wave;
                        CheckSetLocalPlayerInfo(mTourDetail->playerInfos);
                        UpdateRewardInfo(&mTourDetail->playerInfos, mTourDetail->rewards);
                        // Matching the last listed wave is enough: if the list ends at wave 15, a
                        // run of 15 sets the mark even when the player is not listed. A run of 14
                        // leaves the mark as it was, so it does not take away one earned before.
                        if (wave >= lastWave) engine::Prefs::SetInt(K::PLAYER_ON_TOP, 1);
                    }
                }
                // The callback is taken out of its slot before the call, so it runs only once.
                if (auto callback = std::exchange(CurrentRunCallback(), nullptr)) callback();
            }
            SendNextUnsent();
        },
        first.value("league", 0));
}

// A quiet refresh: no listener is told, no clock is armed and the reward list is not recomputed.
// Unlike OnDetail, a failed read keeps the old standings.
void TournamentHandler::UpdateOnlyTournamentDetail() {
    if (!mTourConfig || !mTourTimeInfo || !Online()) return;
    RequestMananger::Instance()->ReadTournamentDetail->ReadConfig(
        mTourConfig->date, mTourTimeInfo->start, [](const std::optional<VaskClientLib::Data::TournamentDetail>& d) {
            if (d) mTourDetail = FromWire(*d);
        });
}

void TournamentHandler::ReadTopAllTournamentUser(
    std::function<void(const std::vector<TopPlayerInfo>&, const std::string&)> callback, bool reloadFromServer) {
    // A cached list is answered at once, so the callback can run before this function returns. An
    // empty cache goes to the server even without reloadFromServer.
    if (!reloadFromServer && !mTopPlayerInfo.empty()) {
        if (callback) callback(mTopPlayerInfo, myRank);
        return;
    }
    if (!Online()) {
        if (callback) callback(mTopPlayerInfo, std::string());
        return;
    }
    RequestMananger::Instance()->ReadTopAllTournament->ReadTopAll(
        mAsynPlayerInfo.id, [callback](const ReadTopAllTournamentBehaviour::Records& records, const std::string& rank) {
            if (records) {
                mTopPlayerInfo.clear();
                for (const auto& r : *records) mTopPlayerInfo.push_back({r.id, r.userId, r.nickname, r.score, 1, r.countryCode});
                myRank = rank;
            }
            // After a failed read the callback still gets the old list, but with an empty rank,
            // the same answer as without a server.
            if (callback) callback(mTopPlayerInfo, records ? rank : std::string());
        });
}

// Stored in Prefs rather than in memory, so a player who closes the game after the run can still
// claim in the reward phase.
bool TournamentHandler::IsPlayerGetOnTop() { return engine::Prefs::GetInt(K::PLAYER_ON_TOP, 0) == 1; }
void TournamentHandler::SavePlayerGetOnTop(bool yes) { engine::Prefs::SetInt(K::PLAYER_ON_TOP, yes ? 1 : 0); }

// ResetAllPlayerState clears the claim mark, which alone would offer the button again, but it
// clears the top mark too, and so the button stays hidden until a new run earns it.
bool TournamentHandler::IsShowClaimButton() {
    return static_cast<int>(ItemManager::activeTourCP) == ItemManager::tournamentLeague &&
           engine::Prefs::GetInt(ClaimKey(), 0) != 1 && IsPlayerGetOnTop();
}

// Calls `then` when the claim cannot be sent and when its request is answered or fails, but not
// when another claim is already running.
void TournamentHandler::PayOut(std::function<void()> then) {
    if (payingOut_) return;
    const auto offline = [] {
        if (DialogConfirm* dialog = DialogConfirm::Instance()) {
            dialog->Show(screenkit::Localize(LocalizationKey::msg_check_internet));
        }
    };
    UpdateTopAllTournamentBehaviour* claim = RequestMananger::Instance() ? RequestMananger::Instance()->UpdateTopAllTournament : nullptr;
    if (!mTourConfig || !mTourTimeInfo || !Online() || !claim || !NetworkReachability::IsReachable()) {
        offline();
        if (then) then();
        return;
    }
    const std::string round = mTourConfig->date + "|" + mTourTimeInfo->start + "|" + std::to_string(myLeague);
    // A claim of this round sent before and never answered keeps its place: the server may have
    // recorded it, and then answers that it was paid before.
    const bool earlier = engine::Prefs::GetString(kPrizePending, "") == round;
    // Written before the request leaves, so an app closed while waiting still knows about the
    // claim. `earlier` has to be read above this line; after it the stored text matches the round
    // in any case.
    engine::Prefs::SetString(kPrizePending, round);
    payingOut_ = true;
    // Read before sending, because a boundary passed while waiting can wipe the top mark, and
    // MyTopPosition would then answer -1.
    const int top = MyTopPosition();
    const VaskClientLib::Data::TournamentAllScore score{mSynTopUserInfo.id, mSynTopUserInfo.nickname, mSynTopUserInfo.score,
                                                        mSynTopUserInfo.userId, mSynTopUserInfo.countryCode};
    claim->ClaimPrize(score, mTourConfig->date, mTourTimeInfo->start, myLeague,
                      [round, earlier, top, then = std::move(then)](const UpdateTopAllTournamentBehaviour::Prize& answer) {
                          payingOut_ = false;
                          if (!answer) {
                              // Unknown whether it arrived: nothing paid, the claim stays offered
                              // and is settled once the server answers.
                              if (DialogConfirm* dialog = DialogConfirm::Instance()) {
                                  dialog->Show(screenkit::Localize("msg_no_answer_yet"));
                              }
                          } else {
                              AnalysticManager::Instance()->LogEvent("Tournament_Claim", {{"Top", std::to_string(top)}});
                              SettlePrize(round, earlier, answer->prizeState, answer->prize,
                                          ParseEnumBonusType(answer->bonusType), static_cast<TourRewardType>(answer->chestType),
                                          answer->chests);
                          }
                          if (then) then();
                      });
}

void TournamentHandler::SettlePrize(const std::string& round, bool earlier, int32_t state, int32_t prize, BonusType currency,
                                    TourRewardType chestKind, int chests) {
    // Paid now, or before by a claim of ours whose answer never came: owed once, and forgotten
    // before it is paid. Paid before with nothing of ours pending (another install, a screen
    // that offered it again) or nothing to pay: nothing more.
    const bool owed = engine::Prefs::GetString(kPrizePending, "") == round &&
                      (state == tournament_wire::kPrizePaidNow || (state == tournament_wire::kPrizePaidBefore && earlier));
    // Removed before anything is credited: if the app stops in between, the prize is not paid a
    // second time by a later claim.
    engine::Prefs::DeleteKey(kPrizePending);
    // The round is settled on the server either way: its claim is no longer offered.
    const bool wasOnTop = IsPlayerGetOnTop();
    // Must be read before ResetAllPlayerState below, which wipes both the top mark and the reward
    // info this score comes from; afterwards it would be 0.
    const int claimScore = MyClaimScore();
    engine::Prefs::SetInt(ClaimKey(), 1);
    // The score is local and needs the top mark, while the currency and chests below use the
    // amounts from the server's answer and are paid even if the local mark is already gone.
    if (owed && wasOnTop) mSynTopUserInfo.score = SaveLocalTotalScore(claimScore);
    ResetAllPlayerState();
    const std::string userId = mSynTopUserInfo.userId;
    // Reloads the overall ranking, also when nothing is owed. It answers later and does not hold
    // up the payment; a failed read keeps the list shown so far.
    RequestMananger::Instance()->ReadTopAllTournament->ReadTopAll(
        userId, [](const ReadTopAllTournamentBehaviour::Records& records, const std::string& rank) {
            if (!records) return;
            mTopPlayerInfo.clear();
            for (const auto& r : *records) mTopPlayerInfo.push_back({r.id, r.userId, r.nickname, r.score, 1, r.countryCode});
            myRank = rank;
        });
    if (!owed) return;
    PeyroRequestBehaviour::ContributeClanPoint(ClanPointSupply::Tournament, 200);
    // May be null. The balances are changed regardless, and this only displays what was added.
    UIRewardAll* reward = UIRewardAll::instance.get();
    if (prize > 0) {
        if (currency == BonusType::Crystal) {
            GoldInapp::UpdateCrystal(prize, CollectCrystal::Tourament);
            if (reward) reward->ShowCrystal(prize, false);
        } else {
            GoldInapp::UpdateGold(prize, CollectGold::Tournament);
            if (reward) reward->ShowGold(prize, false);
        }
    }
    if (chests <= 0) return;
    int item = 24;
    // For the Crystal kind `chests` is an amount of crystals: 5 adds 5 crystals and no chest. It
    // comes on top of a prize already paid in crystals above.
    switch (chestKind) {
        case TourRewardType::EpicChess: ItemManager::AddEpicChest(chests, "Tournament"); item = 25; break;
        case TourRewardType::Crystal: GoldInapp::UpdateCrystal(chests, CollectCrystal::Tourament); item = 2; break;
        case TourRewardType::NormalChess: ItemManager::AddNormalChest(chests, "Tournament"); item = 24; break;
    }
    if (reward) reward->ShowItem({item}, {chests});
}

// The own reward getters answer only while the player is on top and has a reward: a player who
// tied the last listed wave without being listed within the tables has none.
int TournamentHandler::MyTopPosition() { return IsPlayerGetOnTop() && mLocalPlayerRewardInfo ? mLocalPlayerRewardInfo->topIndex : -1; }
// The amount worked out from the standings. SettlePrize pays the one in the server's answer
// instead.
int TournamentHandler::MyClaimReward() { return IsPlayerGetOnTop() && mLocalPlayerRewardInfo ? mLocalPlayerRewardInfo->rewardGoldOrCrystal : 0; }
int TournamentHandler::MyClaimScore() { return IsPlayerGetOnTop() && mLocalPlayerRewardInfo ? mLocalPlayerRewardInfo->rewardScore : 0; }
int TournamentHandler::MyClaimRewardChess() { return IsPlayerGetOnTop() && mLocalPlayerRewardInfo ? mLocalPlayerRewardInfo->rewardChess : 0; }
TourRewardType TournamentHandler::MyClaimRewardChessType() {
    return IsPlayerGetOnTop() && mLocalPlayerRewardInfo ? mLocalPlayerRewardInfo->chessType : TourRewardType::NormalChess;
}

int TournamentHandler::GetLocalTotalScare() { return engine::Prefs::GetInt(K::TTSCORE, 0); }
// Adds to the stored total and returns the new one: 120 stored plus 30 gives 150. Each call adds
// again, so it may run only once per settled prize.
int TournamentHandler::SaveLocalTotalScore(int additionalScore) {
    const int sum = GetLocalTotalScare() + additionalScore;
    engine::Prefs::SetInt(K::TTSCORE, sum);
    return sum;
}
// Overwrites the stored value without comparing the two; a caller that wants to keep the better
// one has to compare first.
void TournamentHandler::SaveLocalMinBestScore(int score) { engine::Prefs::SetInt(K::MBSCORE, score); }
int TournamentHandler::GetLocalMinBestScore() { return engine::Prefs::GetInt(K::MBSCORE, 0); }

// --- rank rewards ---

void TournamentHandler::ParseRewardData(const RankRewards& rankRewards) {
    // Row i describes place i + 1. The four tables always get the same length, which
    // UpdateRewardInfo relies on: it checks its index against rewardPercentage alone. A row of (5,
    // 40), (3, 100), (1, 2) means 40 percent of the pot, 100 points and 2 of chest kind 1.
    const size_t n = rankRewards.size();
    rewardPercentage.assign(n, 0.0f);
    rewardScore.assign(n, 0.0f);
    rewardQuality.assign(n, 0);
    rewardChessType.assign(n, TourRewardType::NormalChess);
    for (size_t i = 0; i < n; ++i) {
        for (const auto& [kind, amount] : rankRewards[i]) {
            switch (kind) {
                case 0:
                case 1:
                case 2:
                    // Kinds 0 to 2 are cast straight to TourRewardType, so the values of that enum
                    // must match them. A place holds one such reward; a second in the same row
                    // replaces the first.
                    rewardQuality[i] = static_cast<int>(amount);
                    rewardChessType[i] = static_cast<TourRewardType>(kind);
                    break;
                case 3: rewardScore[i] = amount; break;
                case 5: rewardPercentage[i] = amount; break;
                default: break;  // gold and unknown kinds win nothing here
            }
        }
    }
}

// Needs the tables from ParseRewardData. It stops at the shorter list: 50 players and 10 tiers
// give 10 entries, and with no tiers nobody has a reward. A null list leaves the previous rewards
// in place.
void TournamentHandler::UpdateRewardInfo(const std::vector<PlayerInfo>* players, int totalRewards) {
    if (!players) return;
    rewardInfos.clear();
    const BonusType currency = RewardBonusType();
    for (size_t i = 0; i < players->size() && i < rewardPercentage.size(); ++i) {
        const float share = static_cast<float>(totalRewards) * (rewardPercentage[i] / 100.0f);
        RewardInfo entry;
        entry.rewardScore = static_cast<int>(rewardScore[i]);
        // Rounded up to a whole unit: a pot of 250 at 25 percent is 62.5 and becomes 63. Gold then
        // goes through GMath::Round as well.
        entry.rewardGoldOrCrystal = static_cast<int>(std::ceil(share));
        if (currency == BonusType::Gold) entry.rewardGoldOrCrystal = GMath::Round(entry.rewardGoldOrCrystal);
        entry.rewardChess = rewardQuality[i];
        entry.chessType = rewardChessType[i];
        rewardInfos.push_back(entry);
        if ((*players)[i].id == mAsynPlayerInfo.id) {
            RewardInfo own = entry;
            // Places count from 1, which leaves -1 free in MyTopPosition for no place.
            own.topIndex = static_cast<int>(i) + 1;
            // The prize the server pays for this place, by the same rule.
            own.rewardGoldOrCrystal = tournament_wire::RankPrize(totalRewards, rewardPercentage[i], currency == BonusType::Gold);
            own.rewardType = currency;
            mLocalPlayerRewardInfo = own;
        }
    }
}

// The standings win over the local record, but only in memory. Prefs keeps its own wave, and
// SaveLocalBestWave goes on comparing against that one.
void TournamentHandler::CheckSetLocalPlayerInfo(const std::vector<PlayerInfo>& players) {
    for (const PlayerInfo& p : players) {
        if (p.id != mAsynPlayerInfo.id) continue;
        mAsynPlayerInfo.id = p.id;
        mAsynPlayerInfo.nickname = p.nickname;
        mAsynPlayerInfo.wave = p.wave;
        mAsynPlayerInfo.maTime = p.maTime;
    }
}

// Clears memory only. Prefs is left alone, so unsent results, a pending prize claim and the marks
// of the round outlive the reset and are picked up after the next Init.
void TournamentHandler::Reset() {
    listeners_.clear();
    readConfig = nullptr;
    initialized = false;
    initId.clear();
    checkUpdate = false;
    myLeague = 0;
    mAsynPlayerInfo = {};
    mSynTopUserInfo = {};
    mTourConfig.reset();
    mTourDetail.reset();
    mTourTimeInfo.reset();
    mTournamentTimeInfos.clear();
    mLocalPlayerRewardInfo.reset();
    rewardInfos.clear();
    mTopPlayerInfo.clear();
    myRank.clear();
    rewardPercentage.clear();
    rewardScore.clear();
    rewardQuality.clear();
    rewardChessType.clear();
    sending_ = false;
    payingOut_ = false;
    entering_ = false;
    // Dropped together with the sending_ flag above, so the next SendUnsentResults starts a new
    // send at once.
    SendingVia() = nullptr;
    CurrentRunCallback() = nullptr;
    for (int i = 0; i < 3; ++i) Clock(i) = nullptr;
}

