// Golden bodies of the clan endpoint: the clan search of the protocol's own example (33 bytes),
// the empty and filled clan records, the full clan answer with its inherited members, and mail.
#include "Golden.h"
#include "backend/messages/ClanMessages.h"
#include "backend/messages/MailMessages.h"

namespace {
using namespace Clan;

// Fixes the expected bodies of clan and mail messages from constant values, so that a body stays
// the same from run to run. Each case names a message type, a case name and a list of name:kind
// pairs, then fills the object m. The two sample builders feed the clan answers, which share one
// clan and one member. Changing a value in a builder therefore changes both of those answers,
// while the empty-record cases assign nothing and stay as they are.
ClanInfo SampleClan() {
    ClanInfo c;
    c.clanId = 123;
    c.name = "Nova";
    c.createdTime = 1768471200900;
    c.avatar = 4;
    c.description = "We fly at dawn";
    c.reqLevel = 12;
    c.joinFee = 5000;
    c.clanPoint = 3400;
    c.clanGold = 56;
    c.memberCount = 7;
    c.maxSize = 20;
    c.flag = 1;
    c.avatarVip = 1;
    c.avatarBorder = 2;
    return c;
}

// Belongs to the clan from SampleClan (clanId 123) and matches the leader id and name used in the
// clan answers, so change them together.
MemberInfo SampleMember() {
    MemberInfo m;
    m.memberId = 9;
    m.userId = "PLAYERAAAA";
    m.name = "Kai";
    m.clanId = 123;
    m.memberType = MemberType::MEMBER;
    m.joinTime = 1768471200900;
    m.leftTime = 0;
    m.point = 1200;
    m.gold = 30;
    m.actTime = 1768471300900;
    return m;
}

VOIDRUSH_GOLDEN(SearchClanRequest, "clan_search_request", "type:int clanName:str skip:int limit:int",
                m.clanName = "abc", m.skip = 0, m.limit = 10);
// This is the base request itself, so the case picks the type; the other requests here assign
// none.
VOIDRUSH_GOLDEN(ClanBaseRequest, "clan_tour_config_request", "type:int",
                m.type = ClanRequestType::READ_CLAN_TOUR_CONFIG);
// With nothing assigned, the two texts are nil while the numbers are still written as int.
VOIDRUSH_GOLDEN(ClanInfo, "clan_record_clan_empty",
                "clanId:int name:nil createdTime:int avatar:int description:nil reqLevel:int joinFee:int "
                "clanPoint:int clanGold:int memberCount:int maxSize:int flag:int avatarVip:int avatarBorder:int");
VOIDRUSH_GOLDEN(MemberInfo, "clan_record_member_empty",
                "memberId:int userId:nil name:nil clanId:int memberType:int joinTime:int leftTime:int point:int "
                "gold:int actTime:int");
VOIDRUSH_GOLDEN(JoinClanReq, "clan_record_join_request",
                "reqId:str userId:str name:str cp:int clanId:int clanName:str clanAvatar:int clanFlag:int "
                "clanAvatarVip:int clanAvatarBorder:int time:int fee:int status:int",
                m.reqId = "r17", m.userId = "PLAYERBBBB", m.name = "Lin", m.cp = 45000, m.clanId = 123,
                m.clanName = "Nova", m.clanAvatar = 4, m.clanFlag = 1, m.clanAvatarVip = 1, m.clanAvatarBorder = 2,
                m.time = 1768471200900, m.fee = 5000, m.status = JoinClanReqStatus::REJECTED);
// 0.25 is exact in binary, so the float brings no rounding into the body.
VOIDRUSH_GOLDEN(MemberRewardHistory, "clan_record_member_reward",
                "memberId:int userId:str name:str clanId:int clanName:str point:int rank:int rate:float "
                "prize:int time:int",
                m.memberId = 9, m.userId = "PLAYERAAAA", m.name = "Kai", m.clanId = 123, m.clanName = "Nova",
                m.point = 1200, m.rank = 2, m.rate = 0.25f, m.prize = 300, m.time = 1768471200900);
// The first eight entries are the same as in ReadClanInfoResponse, with members and rank after
// them. The member and clanPvPMatch fields are left unset and so are nil.
VOIDRUSH_GOLDEN(ReadFullClanInfoResponse, "clan_read_full_info_response",
                "status:int member:nil clan:map leaderUserId:str leaderName:str clanRank:str expandCost:int "
                "clanPvPMatch:nil members:array rank:str",
                m.clan = SampleClan(), m.leaderUserId = "PLAYERAAAA", m.leaderName = "Kai", m.clanRank = "3",
                m.expandCost = 40, m.members = std::vector<MemberInfo>{SampleMember()}, m.rank = "3");
VOIDRUSH_GOLDEN(ReadClanInfoResponse, "clan_read_info_response",
                "status:int member:map clan:map leaderUserId:str leaderName:str clanRank:str expandCost:int "
                "clanPvPMatch:map",
                m.member = SampleMember(), m.clan = SampleClan(), m.leaderUserId = "PLAYERAAAA", m.leaderName = "Kai",
                m.clanRank = "3", m.expandCost = 40, m.clanPvPMatch = ClanPvPMatch{});
// The list has a zero, a repeated 100 and no sorting, so dropping, merging or reordering entries
// would change the body.
VOIDRUSH_GOLDEN(CheckContributeClanPointResponse, "clan_check_contribute_response", "status:int remain:array tillNext:int",
                m.remain = std::vector<int32_t>{100, 300, 0, 50, 200, 100}, m.tillNext = 3600000);
VOIDRUSH_GOLDEN(DonateClanRequest, "clan_donate_request", "type:int userId:str gold:int timestamp:int",
                m.userId = "PLAYERAAAA", m.gold = 30000);
// The five constructor arguments are all texts, so the compiler would not notice two of them
// swapped.
VOIDRUSH_GOLDEN(SendInboxRequest, "mail_send_request", "type:int data:map",
                m.data = Inbox("PLAYERAAAA", "Kai", "PLAYERBBBB", "Hello", "See you at the boss"));
// Building the mail takes several statements, which do not fit a list of assignments. The lambda
// captures m by reference and the trailing () runs it at once.
VOIDRUSH_GOLDEN(FetchReceivedInboxResponse, "mail_fetch_response", "status:int records:array total:int", [&] {
    Inbox mail("SYSTEM", "Voidrush", "PLAYERAAAA", "Welcome", "A gift");
    mail.ibId = "m1";
    // The two lists line up by position: GOLD with 1000, CRYSTAL with 5. Keep them the same
    // length.
    mail.itemsType = std::vector<InboxItem>{InboxItem::GOLD, InboxItem::CRYSTAL};
    mail.itemsAmount = std::vector<int32_t>{1000, 5};
    mail.time = 1768471200900;
    mail.global = true;
    // The vector takes a copy of mail, so a field set after this line would not reach the message.
    m.records = std::vector<Inbox>{mail};
    m.total = 1;
}());
}  // namespace
