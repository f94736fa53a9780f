#pragma once
// Code 1. The game never sends a ping; the records exist so that the server's table of codes is
// whole and a peer's ping decodes.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "backend/messages/BaseMessages.h"

namespace VaskClientLib::Message::Impl {

struct PingRequest : BaseRequest {
    int32_t id = 0;
    int64_t timestamp = 0;

    // The device's local clock reading in milliseconds since 1970 (no conversion to UTC). The
    // game points it at its own device clock; alone, the wire library reads the system clock.
    static inline int64_t (*currentUnixTimestamp)() = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };

    // Each ping of the process takes the next number, the first 1.
    PingRequest() : BaseRequest(VaskRequestType::PING), id(++counter), timestamp(currentUnixTimestamp()) {}

    MSGPACK_DEFINE_MAP(type, id, timestamp);

private:
    static inline std::atomic<int32_t> counter{0};
};

struct PingResponse : BaseResponse {
    int32_t id = 0;
    int64_t timestamp = 0;

    MSGPACK_DEFINE_MAP(status, id, timestamp);
};

}  // namespace VaskClientLib::Message::Impl
