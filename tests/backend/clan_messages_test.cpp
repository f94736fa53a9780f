// The clan endpoint's vocabulary as the wire carries it: the search example byte for byte, every
// request carrying its own code, and decoding that ignores unknown keys and keeps defaults.
#include <gtest/gtest.h>

#include <set>

#include "backend/messages/ClanMessages.h"
#include "backend/messages/MailMessages.h"
#include "engine/net/MsgPack.h"

namespace {

using namespace Clan;

// Checks the packed form of the clan and inbox requests with no server involved. Bytes turns
// literal numbers into a body, which one test compares with a packed request and another decodes.
// FirstCode goes both ways, packing a default request and reading it back through the common base
// type to learn its code. The code table is checked apart from the packing, by walking its rows.
// The tests share no state and can run in any order.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    // The cast is needed because the lists mix hex numbers and characters as int; a value over 255
    // would wrap, so 0x182 would become 0x82.
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

TEST(ClanWire, TheSearchForAbcIsThe33ByteBodyOfTheProtocol) {
    SearchClanRequest request;
    request.clanName = "abc";
    // Just the name and the limit are set here. What the constructor and the defaults put in the
    // other fields is part of the expected body as well.
    request.limit = 10;
    const std::vector<uint8_t> expected =
        Bytes({0x84, 0xa4, 0x74, 0x79, 0x70, 0x65, 0x26, 0xa8, 0x63, 0x6c, 0x61, 0x6e, 0x4e, 0x61, 0x6d, 0x65, 0xa3,
               0x61, 0x62, 0x63, 0xa4, 0x73, 0x6b, 0x69, 0x70, 0x00, 0xa5, 0x6c, 0x69, 0x6d, 0x69, 0x74, 0x0a});
    // Comparing the whole body also catches a changed field order or a longer integer form, which
    // a decoder could still read as the same values.
    EXPECT_EQ(engine::net::Pack(request), expected);
}

TEST(ClanWire, TheCodeTableHasEightyDistinctCodesInTheProtocolsRanges) {
    std::set<int32_t> codes;
    for (const ClanRequestTypeInfo& row : kClanRequestTypes) {
        const int32_t n = row.number();
        // insert reports false for a number already in the set, so a duplicate is named by its
        // row.
        EXPECT_TRUE(codes.insert(n).second) << row.name;
        // The gaps between the ranges count too: 1031 and 1035 fail, as do 50 to 55, 57 and 58.
        const bool inRange = (n >= 30 && n <= 49) || n == 56 || (n >= 59 && n <= 64) || (n >= 1000 && n <= 1030) ||
                             (n >= 1032 && n <= 1034) || (n >= 1036 && n <= 1038) || (n >= 2000 && n <= 2011) ||
                             (n >= 4002 && n <= 4005);
        EXPECT_TRUE(inRange) << row.name << " " << n;
        // A row without a sender must have time-out 0. With a sender, 1038 must have 5 and 4002
        // must have 10.
        EXPECT_EQ(row.timeoutSeconds, row.sender.empty() ? 0 : (n >= 4002 ? 10 : 5)) << row.name;
    }
    EXPECT_EQ(codes.size(), 80u);
    EXPECT_EQ(RequestTypeName(ClanRequestType::CREATE_CLAN), "CREATE_CLAN");
    // A number with no row is given back as its decimal digits instead of an empty name.
    EXPECT_EQ(RequestTypeName(static_cast<ClanRequestType>(31337)), "31337");
}

// Each request's constructor sets its own code, and it is the first entry of the map.
template <class Request>
int32_t FirstCode() {
    // Nothing is set on the request, so the code that is packed comes from its construction alone.
    const auto bytes = engine::net::Pack(Request{});
    // Reading a derived request as its base works because the decoder skips keys the base does not
    // have.
    auto back = engine::net::TryUnpack<ClanBaseRequest>(bytes);
    // No case expects -1, so a body that fails to decode shows up as a mismatch instead of an
    // empty result being read.
    return back ? static_cast<int32_t>(back->type) : -1;
}

TEST(ClanWire, EveryRequestCarriesItsOwnCode) {
    // The wanted codes are plain numbers and not enum names, so renumbering the enum makes this
    // test fail.
    const std::vector<std::pair<int32_t, int32_t>> cases{
        {FirstCode<CreateClanRequest>(), 30},          {FirstCode<EditClanRequest>(), 31},
        {FirstCode<AskJoinClanRequest>(), 32},         {FirstCode<FetchJoinClanRequest>(), 33},
        {FirstCode<ApproveJoinClanRequest>(), 34},     {FirstCode<LeaveClanRequest>(), 35},
        {FirstCode<KickMemberRequest>(), 36},          {FirstCode<FetchRandomClanRequest>(), 37},
        {FirstCode<SearchClanRequest>(), 38},          {FirstCode<ReadTopClanRequest>(), 39},
        {FirstCode<ReadTopMemberRequest>(), 40},       {FirstCode<ReadClanInfoRequest>(), 41},
        {FirstCode<CheckDonateClanRequest>(), 42},     {FirstCode<DonateClanRequest>(), 43},
        {FirstCode<CheckContributeClanPointRequest>(), 44}, {FirstCode<ContributeClanPointRequest>(), 45},
        {FirstCode<DeleteClanRequest>(), 47},          {FirstCode<ReadHistoryTopClanRequest>(), 48},
        {FirstCode<ReadHistoryTopMemberRequest>(), 49}, {FirstCode<RelinquishLeaderRequest>(), 56},
        {FirstCode<FetchSentJoinClanRequest>(), 59},   {FirstCode<CancelSentJoinClanRequest>(), 60},
        {FirstCode<CheckAttendClanRequest>(), 61},     {FirstCode<AttendClanRequest>(), 62},
        {FirstCode<CheckClaimAccumClanAwardRequest>(), 63}, {FirstCode<ClaimAccumClanAwardRequest>(), 64},
        {FirstCode<TransferClanAccountRequest>(), 1000}, {FirstCode<ExpandClanSizeRequest>(), 1001},
        {FirstCode<ReadFullClanInfoRequest>(), 1003},  {FirstCode<VipDailyBenefitRequest>(), 1010},
        {FirstCode<ChangeClanPasswordRequest>(), 1038}, {FirstCode<SendInboxRequest>(), 2000},
        {FirstCode<FetchSentInboxRequest>(), 2001},    {FirstCode<FetchReceivedInboxRequest>(), 2002},
        {FirstCode<FetchGlobalInboxRequest>(), 2003},  {FirstCode<ReadInboxRequest>(), 2004},
        {FirstCode<ClaimInboxRequest>(), 2005},        {FirstCode<DeleteInboxRequest>(), 2006},
        {FirstCode<CountUnreadInboxRequest>(), 2007},  {FirstCode<MarkAsSpamInboxRequest>(), 2008},
        {FirstCode<BlockUserSpamInboxRequest>(), 2009}, {FirstCode<FetchSpamInboxRequest>(), 2010},
        {FirstCode<FetchBlockedUserInboxRequest>(), 2011},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST(ClanWire, DecodingIgnoresUnknownKeysAndKeepsDefaultsOfAbsentOnes) {
    // {"extra": 1, "remain": 3}: no status (reads as 0, success), an unknown key skipped.
    const std::vector<uint8_t> body = Bytes({0x82, 0xa5, 'e', 'x', 't', 'r', 'a', 0x01, 0xa6, 'r', 'e', 'm', 'a', 'i',
                                             'n', 0x03});
    auto decoded = engine::net::TryUnpack<CheckDonateClanResponse>(body);
    // An assertion that stops the test, because the lines below read through the decoded result.
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded->status, 0);
    EXPECT_EQ(decoded->remain, 3);
    EXPECT_EQ(decoded->tillNext, 0);
}

}  // namespace
