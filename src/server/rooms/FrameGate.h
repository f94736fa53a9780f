#pragma once
// What every WebSocket service (the rooms on /mp/v1, the chat on /chat/v1) holds a connection's
// frames to before reading one: a hello within its time, a size, a rate over the last second,
// an idle time, and a MessagePack map read under limits that the frame's own size bounds. Each
// connection keeps one gate; the services keep only their own rules past it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <msgpack.hpp>
#include <optional>
#include <string_view>

namespace server::ws {

struct GateLimits {
    std::size_t maxFrameBytes = 24 * 1024;
    int maxFramesPerSecond = 20;
    int64_t helloWithinMs = 10'000;  // from the upgrade to an accepted hello
    int64_t idleDropMs = 6'000;      // no frame for this long drops the connection
};

class FrameGate {
public:
    void Opened(int64_t nowMs) {
        openedMs_ = nowMs;
        lastFrameMs_ = nowMs;
    }
    // The connection showed life otherwise (a rejoin): its idle time starts again.
    void Touch(int64_t nowMs) { lastFrameMs_ = nowMs; }
    int64_t lastFrameMs() const { return lastFrameMs_; }

    // Empty when the frame may be read; else why the connection is dropped ("rateLimit",
    // "frameTooLarge").
    std::optional<std::string_view> Admit(std::size_t frameBytes, int64_t nowMs, const GateLimits& limits) {
        lastFrameMs_ = nowMs;
        while (!recent_.empty() && nowMs - recent_.front() >= 1000) recent_.pop_front();
        if (static_cast<int>(recent_.size()) >= limits.maxFramesPerSecond) return "rateLimit";
        recent_.push_back(nowMs);
        if (frameBytes > limits.maxFrameBytes) return "frameTooLarge";
        return std::nullopt;
    }

    // Empty while the connection may stay; else why it is dropped: "helloTimeout" when it has
    // not said hello (`greeted` false) within its time, "idle" after a silence.
    std::optional<std::string_view> Expired(int64_t nowMs, bool greeted, const GateLimits& limits) const {
        if (!greeted && nowMs - openedMs_ >= limits.helloWithinMs) return "helloTimeout";
        if (nowMs - lastFrameMs_ >= limits.idleDropMs) return "idle";
        return std::nullopt;
    }

    // The frame's MessagePack value read under `limit`; empty when it does not read.
    static std::optional<msgpack::object_handle> Unpack(std::string_view frame, const msgpack::unpack_limit& limit) {
        try {
            return msgpack::unpack(frame.data(), frame.size(), nullptr, nullptr, limit);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    // Limits that the frame's own size bounds (a header claiming millions of entries is refused
    // unread), nesting at most `depth` deep.
    static msgpack::unpack_limit SizeBounded(std::size_t frameBytes, std::size_t depth) {
        const std::size_t n = frameBytes;
        return msgpack::unpack_limit(n, n, n, n, n, depth);
    }

private:
    int64_t openedMs_ = 0;
    int64_t lastFrameMs_ = 0;
    std::deque<int64_t> recent_;  // times of the frames of the last second
};

}  // namespace server::ws
