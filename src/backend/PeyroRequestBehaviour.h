#pragma once
// The registry screens take their general-API request behaviours from: when its component starts
// it adds one component of every behaviour it knows to its own host object and keeps each in a
// static field (empty until then). Behaviours of other families join the list as they are built.
// The clan-point contribution is still only recorded: no clan server answers it yet.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backend/CheckVersionUpdate.h"
#include "backend/ClamAwardEvent.h"
#include "backend/ContentRequests.h"
#include "backend/ProfileBehaviour.h"
#include "backend/messages/records/LeaderboardRecords.h"
#include "framework/Singleton.h"
#include "framework/StaticState.h"
#include "framework/time/DateTime.h"
#include "clans/ClanRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/LeaderboardUser.h"

enum class ClanPointSupply : int { DailyQuest = 0, WeeklyQuest = 1, Tournament = 2, PvP = 3, BossWorld = 4, Event = 5 };

class PeyroRequestBehaviour : public Singleton<PeyroRequestBehaviour> {
public:
    void Start() override;
    // The walkthrough links, asked for once per registry (when the first level result opens).
    void RequestTutorial();
    // Reads the best sale and keeps it in GAMESTATE; the sale's timing is read when it is for
    // every platform or for this one.
    static void GetDataBestSale();
    // --- clan statuses and the clan helpers several screens share ---
    // A clan endpoint status as the player reads it; a number without its own text gets the
    // general one ("res_stt02"). Logs the status's name.
    static std::string ConvertClanSttToString(int status);
    // The localisation key of a status (the look-up above without the translation).
    static std::string_view ClanSttKey(int status);
    // The player leads their clan.
    static bool CheckLeaderClan();
    // Clan aid: whether the player can give the item, giving it away and receiving it. A VIP
    // level high enough lets a booster or ship piece be given without owning one, so a count
    // may go below 0. Any type without a row: false, and nothing changes.
    static bool CheckValidAcceptClanAid(ClanAidType type);
    static void MinusClanAid(ClanAidType type);
    static void AddItemClanAid(ClanAidType type);
    static ClanAidData ConvertToClanAidData(const ClanAid& data);

    // Sends the clan-point contribution; nothing without a user id.
    static void ContributeClanPoint(ClanPointSupply supply, int point) {
        if (GAMESTATE::user_id.empty()) return;
        lastSupply = supply;
        lastPoint = point;
        ++contributions;
    }

    // The sum of a boss fight's damage values; 0 for none.
    static int64_t SumLongArray(const std::vector<int64_t>& array);
    // The timestamp form of the trusted clock, under `key` of the preferences store.
    static void WriteTimestamp(std::string_view key, const DateTime& time);
    static DateTime ReadTimestamp(std::string_view key, const DateTime& defaultValue);
    // A leaderboard record from a profile row (`weight` stays 0) and back (`weight` too).
    static VaskClientLib::Data::UserScore ConvertToUserScore(const User& user);
    static User ConvertToUser(const VaskClientLib::Data::UserScore& score);

#define PEYRO_REQUEST_BEHAVIOUR_STATICS(X)                    \
    X(engine::Ref<CheckVersionUpdate>, mCheckVersionUpdate, ) \
    X(engine::Ref<ProfileBehaviour>, mProfileBehaviour, )     \
    X(engine::Ref<ClamAwardEvent>, clamAwardEvent, )          \
    X(engine::Ref<TutorialRequest>, mTutorialRequest, )       \
    X(engine::Ref<::GetDataBestSale>, mGetDataBestSale, )     \
    X(ClanPointSupply, lastSupply, )                          \
    X(int, lastPoint, )                                       \
    X(int, contributions, )
    PEYRO_REQUEST_BEHAVIOUR_STATICS(VOIDRUSH_STATIC_MEMBER)
    // Puts the registry's fields and the record of the last contribution back to a fresh start.
    static void ResetStatics() { PEYRO_REQUEST_BEHAVIOUR_STATICS(VOIDRUSH_STATIC_RESET) }

private:
    bool requestHelp = false;
};
