/*
 * Names the status numbers of the clan endpoint and turns a raw number back into its name. The
 * enumeration is what callers compare with; ClanSttName is for text such as logs. A new status
 * needs both a member and a case, since the switch does not pick members up by itself.
 */
#pragma once
// The status numbers the clan endpoint answers with (0 done, anything else a refusal). The
// numbers are the protocol's own and are never renumbered.
#include <string_view>

// Members are not in numeric order: 109 follows 1007, and 120 follows 888. Search the whole list
// before giving out a number. A duplicate would show up in ClanSttName, where two equal case
// labels do not compile.
enum class ClanStt : int {
    OK = 0,
    // The Windows headers define a macro called ERROR. Where they are included first, it must be
    // undefined before this line, or the member does not compile.
    ERROR = 1,
    NOK = 999,
    INVALID_PARAM = 100,
    USER_NOT_JOIN_CLAN = 101,
    FORBIDDEN_ACCESS = 102,
    LEADER_SHALL_NOT_LEAVE = 103,
    DIFFERENT_CLAN = 104,
    REACHED_LIMIT = 105,
    NOT_IN_FIRST_27_DAYS_OF_MONTH = 106,
    NOT_TIME_TO_KICK = 107,
    REQUEST_HAD_SENT_RECENTLY = 108,
    // The values from 1000 to 1007 also occur as request codes in ClanRequestTypes.h. They are
    // unrelated, so a logged number needs to say which kind it is.
    USER_HAD_JOINED_CLAN = 1000,
    CLAN_EXISTED = 1001,
    USER_NOT_FOUND = 1002,
    NOT_ENOUGH_GOLD = 1003,
    CLAN_NOT_EXIST = 1004,
    CLAN_NOT_EMPTY = 1005,
    CLAN_IS_FULL = 1006,
    USER_HAD_LEFT_RECENTLY = 1007,
    USER_EXISTED = 109,
    NOT_IN_BOSS_TIME = 110,
    BOSS_ONGOING = 111,
    BOSS_TIME_INVALID = 112,
    CLAN_HAD_OTHER_PVP_MATCH = 113,
    TIME_INVALID = 114,
    NEED_CLAIM_OLD_AID = 115,
    AID_TYPE_HAD_SENT_BEFORE = 116,
    AID_HAD_BEEN_APPROVED = 117,
    AID_NOT_APPROVED = 118,
    OWNERS_AID = 119,
    BANNED = 900,
    LIMITED_ACCESS = 888,
    DONE_BEFORE = 120,
    CLAN_TOUR_WRONG_TIME = 121,
    REACHED_MAX_CLAN_REQUEST = 122,
    // The other clan of a duel challenge is in a match of its own (113 says the player's own is).
    OP_CLAN_HAD_OTHER_PVP_MATCH = 123,
};

// The member's name for a status number; empty when no member has it.
inline std::string_view ClanSttName(int status) {
    // The cast is valid for any int, because the enumeration's base type is int. There is no
    // default case, which lets compilers that check switches over enumerations warn about a member
    // without a case.
    switch (static_cast<ClanStt>(status)) {
        case ClanStt::OK: return "OK";
        case ClanStt::ERROR: return "ERROR";
        case ClanStt::NOK: return "NOK";
        case ClanStt::INVALID_PARAM: return "INVALID_PARAM";
        case ClanStt::USER_NOT_JOIN_CLAN: return "USER_NOT_JOIN_CLAN";
        case ClanStt::FORBIDDEN_ACCESS: return "FORBIDDEN_ACCESS";
        case ClanStt::LEADER_SHALL_NOT_LEAVE: return "LEADER_SHALL_NOT_LEAVE";
        case ClanStt::DIFFERENT_CLAN: return "DIFFERENT_CLAN";
        case ClanStt::REACHED_LIMIT: return "REACHED_LIMIT";
        case ClanStt::NOT_IN_FIRST_27_DAYS_OF_MONTH: return "NOT_IN_FIRST_27_DAYS_OF_MONTH";
        case ClanStt::NOT_TIME_TO_KICK: return "NOT_TIME_TO_KICK";
        case ClanStt::REQUEST_HAD_SENT_RECENTLY: return "REQUEST_HAD_SENT_RECENTLY";
        case ClanStt::USER_HAD_JOINED_CLAN: return "USER_HAD_JOINED_CLAN";
        case ClanStt::CLAN_EXISTED: return "CLAN_EXISTED";
        case ClanStt::USER_NOT_FOUND: return "USER_NOT_FOUND";
        case ClanStt::NOT_ENOUGH_GOLD: return "NOT_ENOUGH_GOLD";
        case ClanStt::CLAN_NOT_EXIST: return "CLAN_NOT_EXIST";
        case ClanStt::CLAN_NOT_EMPTY: return "CLAN_NOT_EMPTY";
        case ClanStt::CLAN_IS_FULL: return "CLAN_IS_FULL";
        case ClanStt::USER_HAD_LEFT_RECENTLY: return "USER_HAD_LEFT_RECENTLY";
        case ClanStt::USER_EXISTED: return "USER_EXISTED";
        case ClanStt::NOT_IN_BOSS_TIME: return "NOT_IN_BOSS_TIME";
        case ClanStt::BOSS_ONGOING: return "BOSS_ONGOING";
        case ClanStt::BOSS_TIME_INVALID: return "BOSS_TIME_INVALID";
        case ClanStt::CLAN_HAD_OTHER_PVP_MATCH: return "CLAN_HAD_OTHER_PVP_MATCH";
        case ClanStt::OP_CLAN_HAD_OTHER_PVP_MATCH: return "OP_CLAN_HAD_OTHER_PVP_MATCH";
        case ClanStt::TIME_INVALID: return "TIME_INVALID";
        case ClanStt::NEED_CLAIM_OLD_AID: return "NEED_CLAIM_OLD_AID";
        case ClanStt::AID_TYPE_HAD_SENT_BEFORE: return "AID_TYPE_HAD_SENT_BEFORE";
        case ClanStt::AID_HAD_BEEN_APPROVED: return "AID_HAD_BEEN_APPROVED";
        case ClanStt::AID_NOT_APPROVED: return "AID_NOT_APPROVED";
        case ClanStt::OWNERS_AID: return "OWNERS_AID";
        case ClanStt::BANNED: return "BANNED";
        case ClanStt::LIMITED_ACCESS: return "LIMITED_ACCESS";
        case ClanStt::DONE_BEFORE: return "DONE_BEFORE";
        case ClanStt::CLAN_TOUR_WRONG_TIME: return "CLAN_TOUR_WRONG_TIME";
        case ClanStt::REACHED_MAX_CLAN_REQUEST: return "REACHED_MAX_CLAN_REQUEST";
    }
    // An unnamed number, such as 125, ends here. The empty view has a null data pointer, so test
    // it with empty() and do not hand data() to a function that expects C text. Callers wanting
    // the digits must format the status themselves.
    return {};
}
