#pragma once
// The installation reports of the analytics-report endpoint ("/api1/tolvar/pack"): one request
// per report kind, each answered by a bare status (0 accepted). Body layout as the general API:
// one map, `type` first, then the members in declaration order. Texts the sender leaves unset
// travel as nil, never left out of the map.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <msgpack.hpp>

enum class ARRequestType : int {
    PING = 1,
    USER_RETENTION = 2,
    USER_ACTIVITY = 3,
    FIRST_OPEN = 4,
    SESSION_START = 5,
    USER_ENGAGEMENT = 6,
};

// What a user-activity report is about: an interstitial, a rewarded advert or a purchase.
enum class ActivityType : int { AD_INTER = 0, AD_REWARD = 1, IAP = 2 };

MSGPACK_ADD_ENUM(ARRequestType);
MSGPACK_ADD_ENUM(ActivityType);

// The member's name; a value without a member is its number.
inline std::string ARRequestTypeName(ARRequestType type) {
    switch (type) {
        case ARRequestType::PING: return "PING";
        case ARRequestType::USER_RETENTION: return "USER_RETENTION";
        case ARRequestType::USER_ACTIVITY: return "USER_ACTIVITY";
        case ARRequestType::FIRST_OPEN: return "FIRST_OPEN";
        case ARRequestType::SESSION_START: return "SESSION_START";
        case ARRequestType::USER_ENGAGEMENT: return "USER_ENGAGEMENT";
    }
    return std::to_string(static_cast<int>(type));
}

namespace VaskClientLib::Message {

using OptionalText = std::optional<std::string>;

struct ARBaseRequest {
    ARRequestType type;
    explicit ARBaseRequest(ARRequestType code) : type(code) {}
};

struct ARBaseResponse {
    int32_t status = 0;
    MSGPACK_DEFINE_MAP(status);
};

// The members the first-open, session-start and retention reports share.
struct ARInstallReport : ARBaseRequest {
    using ARBaseRequest::ARBaseRequest;
    OptionalText id;
    OptionalText os;
    OptionalText country;
    OptionalText campaign;
    int64_t delayMs = 0;
    MSGPACK_DEFINE_MAP(type, id, os, country, campaign, delayMs);
};

struct SessionStartRequest : ARInstallReport {
    SessionStartRequest() : ARInstallReport(ARRequestType::SESSION_START) {}
};
struct FirstOpenRequest : ARInstallReport {
    FirstOpenRequest() : ARInstallReport(ARRequestType::FIRST_OPEN) {}
};
struct UserRetentionRequest : ARInstallReport {
    UserRetentionRequest() : ARInstallReport(ARRequestType::USER_RETENTION) {}
};

struct UserEngagementRequest : ARBaseRequest {
    UserEngagementRequest() : ARBaseRequest(ARRequestType::USER_ENGAGEMENT) {}
    OptionalText id;
    OptionalText os;
    OptionalText country;
    OptionalText campaign;
    int32_t engageId = 0;
    int64_t delayMs = 0;
    MSGPACK_DEFINE_MAP(type, id, os, country, campaign, engageId, delayMs);
};

struct UserActivityRequest : ARBaseRequest {
    UserActivityRequest() : ARBaseRequest(ARRequestType::USER_ACTIVITY) {}
    OptionalText id;
    OptionalText os;
    OptionalText country;
    OptionalText campaign;
    OptionalText network;
    int32_t custom = 0;
    int64_t delayMs = 0;
    ActivityType actType = ActivityType::AD_INTER;
    float amount = 0.0f;  // a MessagePack float 32
    OptionalText currency;
    MSGPACK_DEFINE_MAP(type, id, os, country, campaign, network, custom, delayMs, actType, amount, currency);
};

struct SessionStartResponse : ARBaseResponse {};
struct FirstOpenResponse : ARBaseResponse {};
struct UserRetentionResponse : ARBaseResponse {};
struct UserEngagementResponse : ARBaseResponse {};
struct UserActivityResponse : ARBaseResponse {};

}  // namespace VaskClientLib::Message
