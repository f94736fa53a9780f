/*
 * Holds the request codes in two forms: an enumeration that the message structures are built with,
 * and a constant table that ties a code to its class names, its sender and its posting limits. The
 * code value joins the two, so a new request needs an enumerator, a row and a larger array size in
 * the same change. RequestTypeName searches the table to turn a code into log text and falls back
 * to the digits. The msgpack registration at the end lets a code travel as its number. The table
 * is fixed at compile time, so it needs no set-up call and no lock for reading.
 */
#pragma once
// The request codes of the clan endpoint ("/api1/krendle/pack": clans, mail, channel history and
// the survival arena) with their message classes, the behaviour that sends each and the time-out
// and attempts it posts with. The numbers are the protocol's own: they are not contiguous and are
// never renumbered. A code with no sender has messages the game never sends (attempts 0).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <msgpack.hpp>

namespace Clan {

// The fixed int32_t base makes any 32-bit number a valid value of this type, so a number without
// an enumerator can still be held, compared and logged. The compiler accepts two enumerators with
// the same number, so look for a clash by hand when adding one.
enum class ClanRequestType : int32_t {
    CREATE_CLAN = 30,
    EDIT_CLAN = 31,
    ASK_JOIN_CLAN = 32,
    FETCH_JOIN_CLAN = 33,
    APPROVE_JOIN_CLAN = 34,
    LEAVE_CLAN = 35,
    KICK_MEMBER = 36,
    FETCH_RANDOM_CLAN = 37,
    SEARCH_CLAN = 38,
    READ_TOP_CLAN = 39,
    READ_TOP_MEMBER = 40,
    READ_CLAN_INFO = 41,
    CHECK_DONATE_CLAN = 42,
    DONATE_CLAN = 43,
    CHECK_CONTRIBUTE_CLAN_POINT = 44,
    CONTRIBUTE_CLAN_POINT = 45,
    CONSUME_CLAN_GOLD = 46,
    DELETE_CLAN = 47,
    READ_HISTORY_TOP_CLAN = 48,
    READ_HISTORY_TOP_MEMBER = 49,
    // The numbers jump from 49 to 56 here and then to 59. Write the number out for a new member,
    // because an enumerator without one takes the previous value plus one and could land on a
    // number the protocol does not use for it.
    RELINQUISH_LEADER = 56,
    FETCH_SENT_JOIN_CLAN = 59,
    CANCEL_SENT_JOIN_CLAN = 60,
    CHECK_ATTEND_CLAN = 61,
    ATTEND_CLAN = 62,
    CHECK_CLAIM_ACCUM_CLAN_AWARD = 63,
    CLAIM_ACCUM_CLAN_AWARD = 64,
    // A second run of clan codes starts at 1000. The range says little about the subject:
    // READ_CLAN_INFO is 41 while READ_FULL_CLAN_INFO is 1003, so do not sort requests into
    // features by comparing numbers.
    TRANSFER_CLAN_ACCOUNT = 1000,
    EXPAND_CLAN_SIZE = 1001,
    LOAD_CHANNEL_HISTORY = 1002,
    READ_FULL_CLAN_INFO = 1003,
    READ_CLAN_BOSS_CONFIG = 1004,
    DAMAGE_CLAN_BOSS = 1005,
    READ_TOP_CLAN_BOSS = 1006,
    MODIFY_CLAN_BOSS = 1007,
    JOIN_CLAN_BOSS = 1008,
    READ_CLAN_BOSS_USER_ACTIVE = 1009,
    VIP_DAILY_BENEFIT = 1010,
    // The codes 1011 to 1019 belong to the duel messages in ClanPvPMessages.h. The constructor
    // macro there is given these enumerator names, so renaming one here means changing the
    // matching structure too.
    SEND_CLAN_PVP = 1011,
    FETCH_RECEIVED_CLAN_PVP = 1012,
    FETCH_SENT_CLAN_PVP = 1013,
    CANCEL_SENT_CLAN_PVP = 1014,
    // Covers refusing as well as accepting; the accept flag in the request tells them apart, so
    // there is no second code for a refusal.
    APPROVE_CLAN_PVP = 1015,
    READ_CLAN_PVP_INFO = 1016,
    BEGIN_CLAN_PVP_MATCH = 1017,
    STORE_CLAN_PVP_HISTORY = 1018,
    READ_CLAN_PVP_HISTORY = 1019,
    ASK_CLAN_AID = 1020,
    FETCH_SENT_CLAN_AID = 1021,
    FETCH_CLAN_AID = 1022,
    ACCEPT_CLAN_AID = 1023,
    CLAIM_CLAN_AID = 1024,
    DELETE_CLAN_AID = 1025,
    READ_CLAN_AID_INFO = 1026,
    GET_CLAN_AID = 1027,
    GET_CLAN_MARKET_INFO = 1028,
    REROLL_CLAN_MARKET = 1029,
    BUY_GOLD_CLAN_MARKET = 1030,
    // 1031 and 1035 have no member, so a test such as "between 1028 and 1038" does not show that a
    // code exists. Compare with the enumerators or search the table instead.
    READ_CLAN_TOUR_CONFIG = 1032,
    PUSH_CLAN_TOUR_RESULT = 1033,
    READ_TOP_CLAN_TOUR = 1034,
    READ_CLAN_TOUR_HISTORY = 1036,
    // Comes before PUSH_CLAN_TOUR_RESULT in use although its number is higher: its response
    // supplies the key that the push, 1033, carries. The numeric order of the codes is not a call
    // order.
    BEGIN_MATCH_CLAN_TOUR = 1037,
    // Its row has an empty sender, 0 seconds and 0 attempts. Posting it would first need real
    // values there, since a zero time-out and zero attempts only mark it as unsent.
    CHANGE_CLAN_PASSWORD = 1038,
    // Mail has its own run, 2000 to 2011, without gaps. In the table its class names are written
    // without the "Clan." prefix.
    SEND_INBOX = 2000,
    FETCH_SENT_INBOX = 2001,
    FETCH_RECEIVED_INBOX = 2002,
    FETCH_GLOBAL_INBOX = 2003,
    READ_INBOX = 2004,
    CLAIM_INBOX = 2005,
    DELETE_INBOX = 2006,
    COUNT_UNREAD_INBOX = 2007,
    // This code and the three after it, up to 2011, have rows with no sender. The members still
    // keep their numbers taken and give the log a readable name for them.
    MARK_AS_SPAM_INBOX = 2008,
    BLOCK_USER_SPAM_INBOX = 2009,
    FETCH_SPAM_INBOX = 2010,
    FETCH_BLOCKED_USER_INBOX = 2011,
    // The survival codes start at 4002, not at 4000. Their four rows have a time-out of 10
    // seconds, where the other requests that are sent have 5.
    JOIN_PVP_SURVIVAL = 4002,
    PUSH_DATA_PVP_SURVIVAL = 4003,
    TRAP_PVP_SURVIVAL = 4004,
    LEAVE_PVP_SURVIVAL = 4005,
};

// An aggregate filled by position, so the order of the fields is the order of the values in each
// table row. Inserting or moving a field means editing all 80 rows. The last two are both int, so
// swapping them in a row still compiles: 5, 1 would quietly become one second and five attempts.
// The text fields are views of string literals, which live as long as the program, so copying a
// row is cheap and leaves nothing dangling.
struct ClanRequestTypeInfo {
    // The key of the row. It should occur once in the table, because a search stops at the first
    // match and a second row with the same code would not be reached.
    ClanRequestType code;
    // Typed by hand beside the code, so nothing but care keeps the two alike; renaming an
    // enumerator leaves this text as it was.
    std::string_view name;  // the enumeration member, as the transport logs it
    // Text for people and logs, not a C++ name to resolve. ReadClanTourConfigRequest is declared
    // in namespace Clan, yet its row has no "Clan." in front, while the duel rows do.
    std::string_view requestClass;
    // May name an alias rather than a structure of its own: Clan.SendClanPvPResponse is just
    // another name for ClanBaseResponse. Two different names here can therefore mean the same C++
    // type.
    std::string_view responseClass;
    // Cannot be worked out from the code's name: DELETE_CLAN_AID is sent by DelClanAid, and
    // READ_CLAN_AID_INFO by GetClanAidInfo, which is close to the GetClanAid of another row. Keep
    // the spelling as it stands and look it up through the code. Test for an empty view before
    // treating a row as one that is sent.
    std::string_view sender;  // empty: never sent
    // In whole seconds; convert it where an interface expects milliseconds, so that 5 becomes
    // 5000.
    int timeoutSeconds;       // 0 when never sent
    int attempts;             // 0 when never sent (the survival death report raises its own to 2)

    // Gives the protocol number, for example 1011 for SEND_CLAN_PVP. An enum class does not
    // convert to an integer by itself, so the cast is kept in one place here.
    constexpr int32_t number() const { return static_cast<int32_t>(code); }
};

// In the order the enumeration declares its members.
inline constexpr std::array<ClanRequestTypeInfo, 80> kClanRequestTypes{{
    {ClanRequestType::CREATE_CLAN, "CREATE_CLAN", "Clan.CreateClanRequest", "Clan.CreateClanResponse", "CreatClan", 5, 1},
    {ClanRequestType::EDIT_CLAN, "EDIT_CLAN", "Clan.EditClanRequest", "Clan.EditClanResponse", "EditClan", 5, 1},
    {ClanRequestType::ASK_JOIN_CLAN, "ASK_JOIN_CLAN", "Clan.AskJoinClanRequest", "Clan.AskJoinClanResponse", "AskJoinClan", 5, 1},
    {ClanRequestType::FETCH_JOIN_CLAN, "FETCH_JOIN_CLAN", "Clan.FetchJoinClanRequest", "Clan.FetchJoinClanResponse", "FetchJoinClan", 5, 1},
    {ClanRequestType::APPROVE_JOIN_CLAN, "APPROVE_JOIN_CLAN", "Clan.ApproveJoinClanRequest", "Clan.ApproveJoinClanResponse", "ApproveJoinClan", 5, 1},
    {ClanRequestType::LEAVE_CLAN, "LEAVE_CLAN", "Clan.LeaveClanRequest", "Clan.LeaveClanResponse", "LeaveClan", 5, 1},
    {ClanRequestType::KICK_MEMBER, "KICK_MEMBER", "Clan.KickMemberRequest", "Clan.KickMemberResponse", "KichMember", 5, 1},
    {ClanRequestType::FETCH_RANDOM_CLAN, "FETCH_RANDOM_CLAN", "Clan.FetchRandomClanRequest", "Clan.FetchRandomClanResponse", "FetchRandomClan", 5, 1},
    {ClanRequestType::SEARCH_CLAN, "SEARCH_CLAN", "Clan.SearchClanRequest", "Clan.SearchClanResponse", "SearchClan", 5, 1},
    {ClanRequestType::READ_TOP_CLAN, "READ_TOP_CLAN", "Clan.ReadTopClanRequest", "Clan.ReadTopClanResponse", "ReadTopClan", 5, 1},
    {ClanRequestType::READ_TOP_MEMBER, "READ_TOP_MEMBER", "Clan.ReadTopMemberRequest", "Clan.ReadTopMemberResponse", "ReadTopMember", 5, 1},
    {ClanRequestType::READ_CLAN_INFO, "READ_CLAN_INFO", "Clan.ReadClanInfoRequest", "Clan.ReadClanInfoResponse", "ReadClanInfor", 5, 1},
    {ClanRequestType::CHECK_DONATE_CLAN, "CHECK_DONATE_CLAN", "Clan.CheckDonateClanRequest", "Clan.CheckDonateClanResponse", "CheckDonateClan", 5, 1},
    {ClanRequestType::DONATE_CLAN, "DONATE_CLAN", "Clan.DonateClanRequest", "Clan.DonateClanResponse", "DonateClan", 5, 1},
    {ClanRequestType::CHECK_CONTRIBUTE_CLAN_POINT, "CHECK_CONTRIBUTE_CLAN_POINT", "Clan.CheckContributeClanPointRequest", "Clan.CheckContributeClanPointResponse", "CheckContributeClanPoint", 5, 1},
    {ClanRequestType::CONTRIBUTE_CLAN_POINT, "CONTRIBUTE_CLAN_POINT", "Clan.ContributeClanPointRequest", "Clan.ContributeClanPointResponse", "ContributeClanPoint", 5, 1},
    {ClanRequestType::CONSUME_CLAN_GOLD, "CONSUME_CLAN_GOLD", "Clan.ConsumeClanGoldRequest", "Clan.ConsumeClanGoldResponse", "ConsumeClanGold", 5, 1},
    {ClanRequestType::DELETE_CLAN, "DELETE_CLAN", "Clan.DeleteClanRequest", "Clan.DeleteClanResponse", "DeleteClan", 5, 1},
    {ClanRequestType::READ_HISTORY_TOP_CLAN, "READ_HISTORY_TOP_CLAN", "Clan.ReadHistoryTopClanRequest", "Clan.ReadHistoryTopClanResponse", "ReadHistoryTopClan", 5, 1},
    {ClanRequestType::READ_HISTORY_TOP_MEMBER, "READ_HISTORY_TOP_MEMBER", "Clan.ReadHistoryTopMemberRequest", "Clan.ReadHistoryTopMemberResponse", "ReadHistoryTopMember", 5, 1},
    {ClanRequestType::RELINQUISH_LEADER, "RELINQUISH_LEADER", "Clan.RelinquishLeaderRequest", "Clan.RelinquishLeaderResponse", "RelinquishLeader", 5, 1},
    {ClanRequestType::FETCH_SENT_JOIN_CLAN, "FETCH_SENT_JOIN_CLAN", "Clan.FetchSentJoinClanRequest", "Clan.FetchSentJoinClanResponse", "FethSentJoinClan", 5, 1},
    {ClanRequestType::CANCEL_SENT_JOIN_CLAN, "CANCEL_SENT_JOIN_CLAN", "Clan.CancelSentJoinClanRequest", "Clan.CancelSentJoinClanResponse", "CancelSentJoinClan", 5, 1},
    {ClanRequestType::CHECK_ATTEND_CLAN, "CHECK_ATTEND_CLAN", "Clan.CheckAttendClanRequest", "Clan.CheckAttendClanResponse", "CheckAttendClan", 5, 1},
    {ClanRequestType::ATTEND_CLAN, "ATTEND_CLAN", "Clan.AttendClanRequest", "Clan.AttendClanResponse", "AttendClan", 5, 1},
    {ClanRequestType::CHECK_CLAIM_ACCUM_CLAN_AWARD, "CHECK_CLAIM_ACCUM_CLAN_AWARD", "Clan.CheckClaimAccumClanAwardRequest", "Clan.CheckClaimAccumClanAwardResponse", "CheckClaimAccumClanAward", 5, 1},
    {ClanRequestType::CLAIM_ACCUM_CLAN_AWARD, "CLAIM_ACCUM_CLAN_AWARD", "Clan.ClaimAccumClanAwardRequest", "Clan.ClaimAccumClanAwardResponse", "ClaimAccumClanAward", 5, 1},
    {ClanRequestType::TRANSFER_CLAN_ACCOUNT, "TRANSFER_CLAN_ACCOUNT", "Clan.TransferClanAccountRequest", "Clan.TransferClanAccountResponse", "TranferAcount", 5, 1},
    {ClanRequestType::EXPAND_CLAN_SIZE, "EXPAND_CLAN_SIZE", "Clan.ExpandClanSizeRequest", "Clan.ExpandClanSizeResponse", "ExpandClan", 5, 1},
    {ClanRequestType::LOAD_CHANNEL_HISTORY, "LOAD_CHANNEL_HISTORY", "Clan.LoadChannelHistoryRequest", "Clan.LoadChannelHistoryResponse", "LoadChannelHisTory", 5, 1},
    {ClanRequestType::READ_FULL_CLAN_INFO, "READ_FULL_CLAN_INFO", "Clan.ReadFullClanInfoRequest", "Clan.ReadFullClanInfoResponse", "ReadFullClanInfor", 5, 1},
    {ClanRequestType::READ_CLAN_BOSS_CONFIG, "READ_CLAN_BOSS_CONFIG", "Clan.ReadClanBossConfigRequest", "Clan.ReadClanBossConfigResponse", "ReadConfigBoss", 5, 1},
    {ClanRequestType::DAMAGE_CLAN_BOSS, "DAMAGE_CLAN_BOSS", "Clan.DamageClanBossRequest", "Clan.DamageClanBossResponse", "DameClanBosss", 5, 1},
    {ClanRequestType::READ_TOP_CLAN_BOSS, "READ_TOP_CLAN_BOSS", "Clan.ReadTopClanBossRequest", "Clan.ReadTopClanBossResponse", "ReadTopClanBoss", 5, 1},
    {ClanRequestType::MODIFY_CLAN_BOSS, "MODIFY_CLAN_BOSS", "Clan.ModifyClanBossRequest", "Clan.ModifyClanBossResponse", "ModifyClanBoss", 5, 1},
    {ClanRequestType::JOIN_CLAN_BOSS, "JOIN_CLAN_BOSS", "Clan.JoinClanBossRequest", "Clan.JoinClanBossResponse", "JoinClanBoss", 5, 1},
    {ClanRequestType::READ_CLAN_BOSS_USER_ACTIVE, "READ_CLAN_BOSS_USER_ACTIVE", "Clan.ReadClanBossUserActiveRequest", "Clan.ReadClanBossUserActiveResponse", "ReadUserActive", 5, 1},
    {ClanRequestType::VIP_DAILY_BENEFIT, "VIP_DAILY_BENEFIT", "Clan.VipDailyBenefitRequest", "Clan.VipDailyBenefitResponse", "VipDailyBenefit", 5, 1},
    {ClanRequestType::SEND_CLAN_PVP, "SEND_CLAN_PVP", "Clan.SendClanPvPRequest", "Clan.SendClanPvPResponse", "SendClanPvP", 5, 1},
    {ClanRequestType::FETCH_RECEIVED_CLAN_PVP, "FETCH_RECEIVED_CLAN_PVP", "Clan.FetchReceivedClanPvPRequest", "Clan.FetchReceivedClanPvPResponse", "FetchReceivedClanPvP", 5, 1},
    {ClanRequestType::FETCH_SENT_CLAN_PVP, "FETCH_SENT_CLAN_PVP", "Clan.FetchSentClanPvPRequest", "Clan.FetchSentClanPvPResponse", "FetchSentClanPvP", 5, 1},
    {ClanRequestType::CANCEL_SENT_CLAN_PVP, "CANCEL_SENT_CLAN_PVP", "Clan.CancelSentClanPvPRequest", "Clan.CancelSentClanPvPResponse", "CancelSentClanPvP", 5, 1},
    {ClanRequestType::APPROVE_CLAN_PVP, "APPROVE_CLAN_PVP", "Clan.ApproveClanPvPRequest", "Clan.ApproveClanPvPResponse", "ApproveClanPvP", 5, 1},
    {ClanRequestType::READ_CLAN_PVP_INFO, "READ_CLAN_PVP_INFO", "Clan.ReadClanPvPInfoRequest", "Clan.ReadClanPvPInfoResponse", "ReadClanPvPInfor", 5, 1},
    {ClanRequestType::BEGIN_CLAN_PVP_MATCH, "BEGIN_CLAN_PVP_MATCH", "Clan.BeginClanPvPMatchRequest", "Clan.BeginClanPvPMatchResponse", "BeginClanPvP", 5, 1},
    {ClanRequestType::STORE_CLAN_PVP_HISTORY, "STORE_CLAN_PVP_HISTORY", "Clan.StoreClanPvPHistoryRequest", "Clan.StoreClanPvPHistoryResponse", "StoreClanPvPHistory", 5, 1},
    {ClanRequestType::READ_CLAN_PVP_HISTORY, "READ_CLAN_PVP_HISTORY", "Clan.ReadClanPvPHistoryRequest", "Clan.ReadClanPvPHistoryResponse", "ReadClanPvPHistory", 5, 1},
    {ClanRequestType::ASK_CLAN_AID, "ASK_CLAN_AID", "Clan.AskClanAidRequest", "Clan.AskClanAidResponse", "AskClanAid", 5, 1},
    {ClanRequestType::FETCH_SENT_CLAN_AID, "FETCH_SENT_CLAN_AID", "Clan.FetchSentClanAidRequest", "Clan.FetchSentClanAidResponse", "FetchSentClanAid", 5, 1},
    {ClanRequestType::FETCH_CLAN_AID, "FETCH_CLAN_AID", "Clan.FetchClanAidRequest", "Clan.FetchClanAidResponse", "FetchClanAid", 5, 1},
    {ClanRequestType::ACCEPT_CLAN_AID, "ACCEPT_CLAN_AID", "Clan.AcceptClanAidRequest", "Clan.AcceptClanAidResponse", "AcceptClanAid", 5, 1},
    {ClanRequestType::CLAIM_CLAN_AID, "CLAIM_CLAN_AID", "Clan.ClaimClanAidRequest", "Clan.ClaimClanAidResponse", "ClaimClanAid", 5, 1},
    {ClanRequestType::DELETE_CLAN_AID, "DELETE_CLAN_AID", "Clan.DeleteClanAidRequest", "Clan.DeleteClanAidResponse", "DelClanAid", 5, 1},
    {ClanRequestType::READ_CLAN_AID_INFO, "READ_CLAN_AID_INFO", "Clan.ReadClanAidInfoRequest", "Clan.ReadClanAidInfoResponse", "GetClanAidInfo", 5, 1},
    {ClanRequestType::GET_CLAN_AID, "GET_CLAN_AID", "GetClanAidRequest", "GetClanAidResponse", "GetClanAid", 5, 1},
    {ClanRequestType::GET_CLAN_MARKET_INFO, "GET_CLAN_MARKET_INFO", "GetClanMarketInfoRequest", "GetClanMarketInfoResponse", "GetInforMarket", 5, 1},
    {ClanRequestType::REROLL_CLAN_MARKET, "REROLL_CLAN_MARKET", "RerollClanMarketRequest", "RerollClanMarketResponse", "ResetClanMarket", 5, 1},
    {ClanRequestType::BUY_GOLD_CLAN_MARKET, "BUY_GOLD_CLAN_MARKET", "BuyGoldClanMarketRequest", "BuyGoldClanMarketResponse", "BuyClanGold", 5, 1},
    {ClanRequestType::READ_CLAN_TOUR_CONFIG, "READ_CLAN_TOUR_CONFIG", "ReadClanTourConfigRequest", "ReadClanTourConfigResponse", "ReadClanTourConfig", 5, 1},
    {ClanRequestType::PUSH_CLAN_TOUR_RESULT, "PUSH_CLAN_TOUR_RESULT", "PushClanTourResultRequest", "PushClanTourResultResponse", "PushClanTourResult", 5, 1},
    {ClanRequestType::READ_TOP_CLAN_TOUR, "READ_TOP_CLAN_TOUR", "ReadTopClanTourRequest", "ReadTopClanTourResponse", "ReadTopClanTour", 5, 1},
    {ClanRequestType::READ_CLAN_TOUR_HISTORY, "READ_CLAN_TOUR_HISTORY", "ReadClanTourHistoryRequest", "ReadClanTourHistoryResponse", "ReadClanTourHistory", 5, 1},
    {ClanRequestType::BEGIN_MATCH_CLAN_TOUR, "BEGIN_MATCH_CLAN_TOUR", "BeginMatchClanTourRequest", "BeginMatchClanTourResponse", "BeginClanTour", 5, 1},
    {ClanRequestType::CHANGE_CLAN_PASSWORD, "CHANGE_CLAN_PASSWORD", "Clan.ChangeClanPasswordRequest", "Clan.ChangeClanPasswordResponse", "", 0, 0},
    {ClanRequestType::SEND_INBOX, "SEND_INBOX", "SendInboxRequest", "SendInboxResponse", "SendInbox", 5, 1},
    {ClanRequestType::FETCH_SENT_INBOX, "FETCH_SENT_INBOX", "FetchSentInboxRequest", "FetchSentInboxResponse", "FetchSentInbox", 5, 1},
    {ClanRequestType::FETCH_RECEIVED_INBOX, "FETCH_RECEIVED_INBOX", "FetchReceivedInboxRequest", "FetchReceivedInboxResponse", "FetchReceivedInbox", 5, 1},
    {ClanRequestType::FETCH_GLOBAL_INBOX, "FETCH_GLOBAL_INBOX", "FetchGlobalInboxRequest", "FetchGlobalInboxResponse", "FetchGlobalInbox", 5, 1},
    {ClanRequestType::READ_INBOX, "READ_INBOX", "ReadInboxRequest", "ReadInboxResponse", "ReadInbox", 5, 1},
    {ClanRequestType::CLAIM_INBOX, "CLAIM_INBOX", "ClaimInboxRequest", "ClaimInboxResponse", "ClaimInbox", 5, 1},
    {ClanRequestType::DELETE_INBOX, "DELETE_INBOX", "DeleteInboxRequest", "DeleteInboxResponse", "DeleteInbox", 5, 1},
    {ClanRequestType::COUNT_UNREAD_INBOX, "COUNT_UNREAD_INBOX", "CountUnreadInboxRequest", "CountUnreadInboxResponse", "CountUnreadInbox", 5, 1},
    {ClanRequestType::MARK_AS_SPAM_INBOX, "MARK_AS_SPAM_INBOX", "MarkAsSpamInboxRequest", "MarkAsSpamInboxResponse", "", 0, 0},
    {ClanRequestType::BLOCK_USER_SPAM_INBOX, "BLOCK_USER_SPAM_INBOX", "BlockUserSpamInboxRequest", "BlockUserSpamInboxResponse", "", 0, 0},
    {ClanRequestType::FETCH_SPAM_INBOX, "FETCH_SPAM_INBOX", "FetchSpamInboxRequest", "FetchSpamInboxResponse", "", 0, 0},
    {ClanRequestType::FETCH_BLOCKED_USER_INBOX, "FETCH_BLOCKED_USER_INBOX", "FetchBlockedUserInboxRequest", "FetchBlockedUserInboxResponse", "", 0, 0},
    {ClanRequestType::JOIN_PVP_SURVIVAL, "JOIN_PVP_SURVIVAL", "JoinPvPSurvivalRequest", "JoinPvPSurvivalResponse", "JoinPvPSurvivalBehaviour", 10, 1},
    {ClanRequestType::PUSH_DATA_PVP_SURVIVAL, "PUSH_DATA_PVP_SURVIVAL", "PushDataPvPSurvivalRequest", "PushDataPvPSurvivalResponse", "PushDataPvPSurvivalBehaviour", 10, 1},
    {ClanRequestType::TRAP_PVP_SURVIVAL, "TRAP_PVP_SURVIVAL", "TrapPvPSurvivalRequest", "TrapPvPSurvivalResponse", "TrapPvPSurvivalBehaviour", 10, 1},
    {ClanRequestType::LEAVE_PVP_SURVIVAL, "LEAVE_PVP_SURVIVAL", "LeavePvPSurvivalRequest", "LeavePvPSurvivalResponse", "LeavePvPSurvivalBehaviour", 10, 1},
}};

// The member's name of a code, as the transport logs it; the digits for a number outside the
// enumeration.
inline std::string RequestTypeName(ClanRequestType code) {
    // A plain search from the top, at most 80 comparisons. The rows happen to rise by number, but
    // the loop does not rely on it, so a row placed elsewhere is still found. The array size
    // matters more: with fewer rows than the declared size the rest would be zero-filled, and code
    // 0 would then match one of them and return an empty name instead of "0".
    for (const ClanRequestTypeInfo& row : kClanRequestTypes) {
        // Copies the view into a string, because the other way out has to build its text and both
        // must return the same type. SEND_CLAN_PVP, 1011, leaves here as "SEND_CLAN_PVP".
        if (row.code == code) return std::string(row.name);
    }
    // Reached when no row matches. A value cast from 1031 comes out as "1031", so a log line still
    // shows which number was involved. An enumerator added without its row would end here as well.
    return std::to_string(static_cast<int32_t>(code));
}

}  // namespace Clan

// Has to stand outside any namespace, because the macro opens the msgpack namespace itself, and
// after the enumeration it names. It packs a code as its integer. Reading converts the integer
// back without checking that a member has that number, so code that receives one must allow for
// unknown values.
MSGPACK_ADD_ENUM(Clan::ClanRequestType);
