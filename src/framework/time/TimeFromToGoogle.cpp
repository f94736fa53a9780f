#include "framework/time/TimeFromToGoogle.h"

#include <charconv>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/net/WebRequest.h"
#include "framework/time/UnbiasedTime.h"
#include "framework/time/WebServiceConfig.h"
#include "framework/StoredKeys.h"

namespace {

constexpr uint64_t kUtcBit = uint64_t{1} << 62;
constexpr uint64_t kLocalBit = uint64_t{1} << 63;
constexpr uint64_t kTicksMask = kUtcBit - 1;

// Whether GoogleTimeGMT holds a web time (from any instance of this run).
bool webTimeKnown = false;
// The unbiased clock when the app went to the background; consumed by the resume.
std::optional<DateTime> pausedAt;

void EnsureResetHook() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    engine::World::AddResetHook([] {
        TimeFromToGoogle::GoogleTimeGMT = DateTime{};
        TimeFromToGoogle::googleTimeRealtime = 0.0;
        webTimeKnown = false;
        pausedAt.reset();
    });
}

}  // namespace

void TimeFromToGoogle::Awake() {
    EnsureResetHook();
    if (!requestSent_) {
        requestSent_ = true;
        StartCoroutine(NetTime());
    }
}

std::string TimeFromToGoogle::ServerUrl() { return WebServiceConfig::Get(WebServiceConfig::kWebTimeUrl); }

engine::Routine TimeFromToGoogle::NetTime() {
    const std::string address = ServerUrl();
    if (address.empty()) {
        // No time server configured: the device clocks serve, as when the server does not answer.
        hasTimeGoogle = false;
        co_return;
    }
    engine::net::WebRequest request = engine::net::WebRequest::Get(address);
    request.timeoutSeconds = 4;
    // The server's clock is in the Date header; whatever page follows is never read.
    request.headersOnly = true;
    auto op = request.Send();
    co_await op;

    // An HTTP error page still carries the server's own date; only a missing answer has none.
    const std::string header = op->isNetworkError() ? std::string() : op->GetResponseHeader("date");
    if (header.empty()) {
        hasTimeGoogle = false;
        co_return;
    }
    const auto parsed = ParseHttpDate(header);
    if (!parsed) {
        engine::Log::Warning("TimeFromToGoogle: ignoring an unreadable date header \"" + header + "\"");
        hasTimeGoogle = false;
        co_return;
    }
    GoogleTimeGMT = *parsed;
    googleTimeRealtime = engine::Time::realtimeAsDouble();
    webTimeKnown = true;

    // Kept for diagnostics: local unbiased time against web UTC, time-zone offset included.
    engine::Prefs::SetFloat(stored_keys::DEFFER_TIME_GOOGLE_VS_UNBIASED_TIME,
                            static_cast<float>((UnbiasedTime::LocalNow() - GoogleTimeGMT).TotalSeconds()));
    isUsingUnbiasedTime = isUsingUbbiasedTime(GoogleTimeGMT, UnbiasedTime::UtcNow());
    hasTimeGoogle = true;
}

double TimeFromToGoogle::SecondsSinceSync() { return engine::Time::realtimeAsDouble() - googleTimeRealtime; }

DateTime TimeFromToGoogle::Now() const {
    if (hasTimeGoogle || webTimeKnown) {
        return Trusted().ToLocalTime();
    }
    if (isUsingUnbiasedTime) return UnbiasedTime::LocalNow();
    return DateTime::DeviceNow();
}

DateTime TimeFromToGoogle::UtcNow() const {
    if (hasTimeGoogle || webTimeKnown) return DateTime{Trusted().ticks, DateTimeKind::Utc};
    if (isUsingUnbiasedTime) return UnbiasedTime::UtcNow();
    return DateTime::DeviceUtcNow();
}

DateTime TimeFromToGoogle::TimeGoogle() const {
    if (hasTimeGoogle || webTimeKnown) return DateTime{Trusted().ticks, DateTimeKind::Utc};
    return DateTime::DeviceUtcNow();
}

bool TimeFromToGoogle::isUsingUbbiasedTime(const DateTime& googleTime, const DateTime& unbiasedTime) {
    const int64_t diff = googleTime.ticks - unbiasedTime.ticks;
    return std::llabs(diff) <= 60 * engine::Clock::TicksPerSecond;
}

void TimeFromToGoogle::OnApplicationPause(bool paused) {
    if (!(hasTimeGoogle || webTimeKnown)) return;
    if (paused) {
        WriteTimeStamp(stored_keys::SESSION_END, DateTime::DeviceNow());
        pausedAt = UnbiasedTime::UtcNow();
        return;
    }
    // Measured on the unbiased clock: moving the device clock while away must not move the
    // trusted time. Frames (and so real time) stand still in the background.
    if (!pausedAt) return;
    const TimeSpan away = UnbiasedTime::UtcNow() - *pausedAt;
    pausedAt.reset();
    const int64_t wholeSeconds = away.ticks / engine::Clock::TicksPerSecond;
    if (wholeSeconds >= 1) GoogleTimeGMT = GoogleTimeGMT.Add(TimeSpan::FromWholeSeconds(wholeSeconds));
}

std::string TimeFromToGoogle::ToTimeStamp(const DateTime& time) {
    uint64_t packed = 0;
    switch (time.kind) {
        case DateTimeKind::Utc:
            packed = static_cast<uint64_t>(time.ticks) | kUtcBit;
            break;
        case DateTimeKind::Local:
            packed = static_cast<uint64_t>(time.ToUniversalTime().ticks) | kLocalBit;
            break;
        case DateTimeKind::Unspecified:
            packed = static_cast<uint64_t>(time.ticks);
            break;
    }
    return std::to_string(static_cast<int64_t>(packed));
}

std::optional<DateTime> TimeFromToGoogle::FromTimeStamp(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    const auto packed = static_cast<uint64_t>(value);
    const auto ticks = static_cast<int64_t>(packed & kTicksMask);
    if (ticks > engine::Clock::MaxTicks) return std::nullopt;
    switch (packed >> 62) {
        case 0:
            return DateTime{ticks, DateTimeKind::Unspecified};
        case 1:
            return DateTime{ticks, DateTimeKind::Utc};
        default:  // 2, and 3 (the ambiguous-daylight-saving local form), are local times
            return DateTime{ticks, DateTimeKind::Utc}.ToLocalTime();
    }
}

void TimeFromToGoogle::WriteTimeStamp(std::string_view key, const DateTime& time) {
    engine::Prefs::SetString(key, ToTimeStamp(time));
}

DateTime TimeFromToGoogle::ReadTimeStamp(std::string_view key, const DateTime& defaultValue) {
    const std::string text = engine::Prefs::GetString(key, "0");
    if (text == "0") return defaultValue;
    if (auto time = FromTimeStamp(text)) return *time;
    engine::Log::Warning("TimeFromToGoogle: stored time \"" + std::string(key) + "\" is unreadable: \"" + text + "\"");
    return defaultValue;
}
