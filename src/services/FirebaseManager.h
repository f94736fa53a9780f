#pragma once
// The realtime-database client. Starts disabled in "LoadStart"; enabling it connects to the
// game's server (when one is configured), reads the "Control" switches once and applies them,
// and raises LoadDoneEvent on the next frame whatever the reads bring. The switches start the
// gift, offer and best-sale reads; each reply is handled on the main thread. With no server the
// game runs on the switches' initial values.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/messages/records/ContentRecords.h"
#include "backend/messages/records/EventRecords.h"
#include "backend/messages/records/RewardRecords.h"
#include "engine/Routine.h"
#include "framework/LoadDoneEvent.h"
#include "framework/Singleton.h"
#include "framework/time/DateTime.h"
#include "profile/LeaderboardUser.h"
#include "profile/cloudsave/gamstate.h"

namespace realtimedb {
struct TaskResult;
}

class FirebaseManager : public TSingleton<FirebaseManager> {
public:
    ::LoadDoneEvent LoadDoneEvent;
    // The profile values of the player's leaderboard record, filled once when the client starts.
    gamstate PROFILE;
    // 0 once the database library is usable; 7 (unavailable) until then.
    int dependencyStatus = 7;
    // Set when initialisation begins: the social login reads it as "the database client is up".
    bool success = false;

    void OnEnable() override;
    void Update() override;

    void InitializeFirebase();
    void GetControl();
    // Applies the "Control" node to the session flags and starts the reads it switches on.
    void HandleControl(const ControlFirebaseDatabase& control);
    // Reads the world boss; with one, the world-boss flag is on and the second daily-quest slot
    // becomes the world-boss quest.
    void ReadBossWorld();

    void GetAwardAllUser();
    void GetAwardByList(const std::string& id);
    void GetInforRent();
    void GetInforLiveOps();
    void GetInforBestSale();
    // Computes the best-sale window from GAMESTATE::dataBestSale.
    void GetTimeBestSale();
    void CheckNotificationsBestSale(TimeSpan count);

    // The event-gift check: whether this player has claimed ("Check" / id, outcome 2) or has an
    // event award waiting ("AwardEvent" / id, outcome 1, kept in GAMESTATE::awardevent; 0 none;
    // 3 the award read failed), in GAMESTATE::CheckClamGive. `actionTest` always hears true.
    void CheckGiveGift(std::function<void(bool)> actionTest);
    // The home event button's path once the check has run: nothing is written.
    void PushcountUserPlayEvent() {}

    // The player's board record (GAMESTATE::Us) built from the profile and posted to the global
    // board; a player without an account id (empty, or the 10-character id made for players
    // without one) is not posted.
    void GetDataUser();
    // The event's top 20 from "EventGame_code", highest first, kept as the tree's copy of the
    // board (treeEventBoard()); GAMESTATE::EV is the event server's board alone. A failed read
    // leaves the copy as it was.
    void GetTopEvent();
    static const std::vector<EventGame>& treeEventBoard() { return treeEventBoard_; }
    // The event board's children parsed in the server's order, up to the first without "a".
    static std::vector<EventGame> ParseEventBoard(const nlohmann::ordered_json& children);

    // The record's parts, each read from the stored profile.
    static int countstar();
    static int64_t ReturnListSpace();
    static int64_t ReturnListCard();
    static int ReturnListMiniship();
    // Whole days from when the best board score was reached to 2020-01-01: an earlier best ranks
    // above an equal later one.
    static int ReturnTimeSpan();
    static void CheckHighestScore(int mScore);
    static void WriteTimestamp(const std::string& key, const DateTime& time);
    static DateTime ReadTimestamp(const std::string& key, const DateTime& defaultValue);
    // The record GetDataUser sends, without sending it.
    static User BuildPlayerRecord();

    // The node texts as the records read them: absent members keep the record's defaults, a
    // member of the wrong kind reads as zero or empty. nullopt when the text is not an object.
    static std::optional<ControlFirebaseDatabase> ParseControl(const std::string& json);
    static std::optional<Award> ParseAward(const std::string& json);
    static std::optional<LiveOps> ParseLiveOps(const std::string& json);
    static std::optional<Mini_RentPack> ParseRentPack(const std::string& json);
    static std::optional<DataBestSale> ParseBestSale(const std::string& json);

    // The reads this run started, in order (tests and the developer overlay read it).
    static const std::vector<std::string>& startedReads() { return startedReads_; }
    static void ResetStatics() {
        startedReads_.clear();
        treeEventBoard_.clear();
        GEttop30 = true;
    }
    // True until the country board has answered once: until then the leaderboard button reads
    // both boards again.
    static inline bool GEttop30 = true;
    bool loaded() const { return loaded_; }

private:
    void Read(const std::string& path, std::function<void(const std::string& raw)> handle);
    void HandleAwardFrom(const std::string& raw, const char* titleKey);
    engine::Routine CheckWithIdentity(std::string id);
    void ReadAwardEvent(const std::string& id);
    std::function<void(bool)> actionTest;
    bool started_ = false;
    bool loaded_ = false;
    int startFrame_ = 0;
    static inline std::vector<std::string> startedReads_;
    static inline std::vector<EventGame> treeEventBoard_;
};
