// The message bases and the table of request-type codes.
#include <gtest/gtest.h>

#include <set>

#include "backend/DateTimeExtensions.h"
#include "backend/messages/BaseMessages.h"
#include "backend/messages/PingMessages.h"
#include "backend/messages/RequestTypes.h"
#include "engine/net/MsgPack.h"

namespace {

using namespace VaskClientLib::Message;

// A body from a peer that answers without `status`.
struct NoStatus {
    // This key is not `status`, so decoding the body as a BaseResponse has to skip an unknown key
    // and do without the expected one.
    int32_t other = 5;
    MSGPACK_DEFINE_MAP(other);
};

TEST(RequestTypes, EveryCodeHasOneRowAndSentCodesCarryATimeOut) {
    std::set<int32_t> codes;
    for (const RequestTypeInfo& row : kRequestTypes) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_TRUE(codes.insert(row.number()).second) << "code listed twice";
        // The addresses are compared, so the lookup must return the table's own row and not a copy
        // or another row with the same code.
        EXPECT_EQ(FindRequestType(row.number()), &row);
        EXPECT_EQ(RequestTypeName(row.code), row.name);
        EXPECT_EQ(row.sent(), !row.sender.empty());
        // A sender, the sent() flag and a positive time-out go together; a row that has one
        // without the others fails here.
        EXPECT_EQ(row.sent(), row.timeoutSeconds > 0);
        EXPECT_LE(row.attempts, 2) << "no behaviour posts more than two attempts";
    }
    // Rows the transport's retry rules are checked against elsewhere.
    EXPECT_EQ(RequestType(VaskRequestType::READ_TOURNAMENT_CONFIG).attempts, 2);
    EXPECT_EQ(RequestType(VaskRequestType::CHECK_VERSION).timeoutSeconds, 3);
    EXPECT_EQ(RequestType(VaskRequestType::LINK_DEVICE_TO_SOCIAL).timeoutSeconds, 10);
    // No row has code 77, so the lookup gives null and the name falls back to the decimal number.
    EXPECT_EQ(FindRequestType(77), nullptr);
    EXPECT_EQ(RequestTypeName(static_cast<VaskRequestType>(77)), "77");
}

TEST(MessageBases, AResponseWithoutStatusIsSuccessAndAnUnsetRequestCarriesItsType) {
    auto read = engine::net::TryUnpack<BaseResponse>(engine::net::Pack(NoStatus{}));
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read->status, 0);

    const auto ping = Impl::PingRequest{};
    // Reading a ping as its base also shows that the ping's additional keys are ignored.
    auto back = engine::net::TryUnpack<BaseRequest>(engine::net::Pack(ping));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back->type, VaskRequestType::PING);
}

TEST(MessageBases, PingsCarryConsecutiveIdsAndTheirTimestamp) {
    // The clock hook must be replaced before the pings are built, because their timestamp is set
    // on construction.
    Impl::PingRequest::currentUnixTimestamp = [] { return int64_t{900}; };
    const Impl::PingRequest first;
    const Impl::PingRequest second;
    // The ids are compared with each other and not with fixed numbers, since the counter is shared
    // and other tests also build pings.
    EXPECT_EQ(second.id, first.id + 1);
    EXPECT_EQ(first.timestamp, 900);
}

}  // namespace

namespace {

TEST(DateTimeExtensions, MillisecondsSince1970OfTheClockReading) {
    struct Case {
        int year, month, day, hour, minute, second;
        int64_t extraTicks;
        int64_t expected;
    };
    // A tick is 100 ns, so 10000 ticks make one millisecond: 9000000 ticks give 900, and 9999
    // ticks are dropped as less than one. The second row, one second before 1970, must give -1000.
    const Case cases[] = {
        {1970, 1, 1, 0, 0, 0, 9000000, 900},
        {1969, 12, 31, 23, 59, 59, 0, -1000},
        {2026, 1, 15, 10, 0, 0, 9999, 1768471200000},
    };
    for (const Case& c : cases) {
        auto date = DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second, DateTimeKind::Local);
        ASSERT_TRUE(date);
        // The parts stop at whole seconds, so the fraction is added as ticks afterwards.
        date->ticks += c.extraTicks;
        EXPECT_EQ(VaskClientLib::DateTimeExtensions::ToUnixTimestamp(*date), c.expected) << c.year;
    }
}

}  // namespace
