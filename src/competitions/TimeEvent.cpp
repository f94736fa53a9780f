/*
 * Keeps the phase of the event in status (0 none, 1 announced, 2 running, 3 reward time) and the
 * seconds left in it. HandleEvent sets the phase from the event's begin and end times and the
 * game's clock; WebClock does so through PhaseAt from the date header of a web answer. PhaseAt
 * measures from TimeStartEvent and TimeEndEvent, which HandleEvent fills, so HandleEvent has to
 * run first. Between those readings Update counts the seconds down and moves the phase on by
 * itself.
 */
#include "competitions/TimeEvent.h"

#include <array>
#include <string>

#include "backend/PeyroRequestBehaviour.h"
#include "engine/Log.h"
#include "engine/net/WebRequest.h"
#include "framework/time/WebServiceConfig.h"
#include "services/FBManager.h"
#include "services/FirebaseManager.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "framework/time/TimeFromToGoogle.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"

namespace {
// The announcement opens 23 hours 59 minutes before the start, and the reward time lasts 48 hours
// after the end.
constexpr int64_t kAnnounceMinutes = 1439;
constexpr int64_t kRewardMinutes = 2880;
// An event runs 20 days unless the event read says otherwise.
constexpr int64_t kUsualEventMinutes = 28800;

// The division cuts toward zero: 90 seconds give 1, and 30 seconds before the start give 0, which
// already counts as running.
int64_t WholeMinutes(const TimeSpan& span) { return span.ticks / engine::Clock::TicksPerMinute; }
}  // namespace

void TimeEvent::HandleEvent() {
    TimeStartEvent = ItemManager::ConvertTimestampToUTCtime(GAMESTATE::eventInfo.beginTime);
    TimeEndEvent = ItemManager::ConvertTimestampToUTCtime(GAMESTATE::eventInfo.endTime);
    const int64_t total = WholeMinutes(TimeEndEvent - TimeStartEvent);
    const int64_t c = WholeMinutes(TimeFromToGoogle::Instance()->TimeGoogle() - TimeStartEvent);
    const std::string name = GAMESTATE::nameEvent;
    // For an event of 28800 minutes the reward time ends after minute 31680. Outside the whole
    // span the stored level goes back to 1, ready for the next run.
    if (c < -kAnnounceMinutes || c > total + kRewardMinutes) {
        status = 0;
        DecodeData::Set(stored_keys::EVENT_LEVEL + name, 1);
    } else if (c < 0) {
        status = 1;
        seconds = static_cast<int>(-60 * c);
        engine::Prefs::SetInt(stored_keys::CHECK_EVENT + name, 1);
    } else if (c < total) {
        status = 2;
        seconds = static_cast<int>(60 * (total - c));
    } else {
        GetAwardEvent* award = PeyroRequestBehaviour::Ready() ? PeyroRequestBehaviour::mGetAwardEvent.get() : nullptr;
        // The reward phase begins only with the server's answer, since the reward panel needs its
        // code. Until then, or if the request cannot be made, status and seconds stay as they
        // were.
        if (!award) return;
        const int left = static_cast<int>(60 * (total - c + kRewardMinutes));
        award->RequestAwardEvent([left](int code) {
            GAMESTATE::CheckClamGive = code;
            status = 3;
            seconds = left;
        });
    }
}

void TimeEvent::OnAwake() { StartCoroutine(WebClock()); }

engine::Routine TimeEvent::WebClock() {
    const std::string address = WebServiceConfig::Get(WebServiceConfig::kWebTimeUrl);
    // Each failure on this path, be it no address, a network error or a missing or unreadable
    // date, leaves the present phase untouched.
    if (address.empty()) co_return;
    engine::net::WebRequest request = engine::net::WebRequest::Get(address);
    request.timeoutSeconds = 4;
    // Only the date header is used, so the body is not needed.
    request.headersOnly = true;
    auto op = request.Send();
    co_await op;
    const std::string header = op->isNetworkError() ? std::string() : op->GetResponseHeader("date");
    if (header.empty()) co_return;
    const std::optional<DateTime> now = ReadDateHeader(header);
    if (!now) {
        engine::Log::Warning("TimeEvent: ignoring an unreadable date header \"" + header + "\"");
        co_return;
    }
    UtcNow = *now;
    TimeRemaning = static_cast<int>(WholeMinutes(UtcNow - TimeStartEvent));
    PhaseAt(UtcNow);
}

std::optional<DateTime> TimeEvent::ReadDateHeader(std::string_view header) {
    // "Sun, 06 Nov 1994 08:49:37 GMT"
    if (header.size() < 22) return std::nullopt;
    // Reads a fixed-width number and rejects it at the first character that is not a digit. The
    // size check above covers the last index read, 21, the second digit of the minute.
    const auto number = [&](size_t at, size_t length) -> std::optional<int> {
        int value = 0;
        for (size_t i = at; i < at + length; ++i) {
            const char c = header[i];
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const auto day = number(5, 2), year = number(12, 4), hour = number(17, 2), minute = number(20, 2);
    if (!day || !year || !hour || !minute) return std::nullopt;
    const int month = setMonth(std::string(header.substr(8, 3)));
    // Seconds are set to 0, which is enough because the phases are reckoned in whole minutes.
    return DateTime::FromParts(*year, month, *day, *hour, *minute, 0, DateTimeKind::Utc);
}

void TimeEvent::PhaseAt(const DateTime& now) {
    // Without a usable begin and end from the event read, the usual length stands in for the
    // difference.
    const bool read = GAMESTATE::eventInfo.endTime > GAMESTATE::eventInfo.beginTime;
    const int64_t length = read ? WholeMinutes(TimeEndEvent - TimeStartEvent) : kUsualEventMinutes;
    const int64_t c = WholeMinutes(now - TimeStartEvent);
    const std::string name = GAMESTATE::nameEvent;
    // The tree's copy of the top list; the board the event screen shows stays the event
    // server's.
    const auto readTop = [] {
        if (FirebaseManager* database = FirebaseManager::Existing()) database->GetTopEvent();
    };
    if (c > length + kRewardMinutes || c < -kAnnounceMinutes) {
        status = 0;
        DecodeData::Set(stored_keys::EVENT_LEVEL + name, 1);
    } else if (c < 0) {
        status = 1;
        seconds = static_cast<int>(-60 * c);
        engine::Prefs::SetInt(stored_keys::CHECK_EVENT + name, 1);
    } else if (c < length) {
        status = 2;
        // With a length of 28800 and c at 28790, ten minutes are left, so 600 seconds.
        seconds = static_cast<int>((length - c) * 60);
        readTop();
    } else {
        status = 3;
        seconds = static_cast<int>((length + kRewardMinutes - c) * 60);
        readTop();
        FBManager* fb = FBManager::Existing();
        // The gift check runs only for a logged-in player whose flag for this event is still 0 or
        // unset.
        if (fb && fb->isLogin && engine::Prefs::GetInt(stored_keys::CHECK_EVENT + name, 0) == 0) {
            if (FirebaseManager* database = FirebaseManager::Existing()) database->CheckGiveGift([](bool) {});
        }
    }
}

int TimeEvent::setMonth(const std::string& month) {
    static constexpr std::array<const char*, 12> kNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (month == kNames[i]) return static_cast<int>(i) + 1;
    }
    return 10;
}

void TimeEvent::Update() { Step(engine::Time::deltaTime()); }

void TimeEvent::Step(float deltaTime) {
    // With no event nothing is counted, and TimeRemaning keeps its last value.
    if (status == 0) return;
    TimeRemaning = seconds;
    time += deltaTime;
    if (time < 1.0f) return;
    --seconds;
    time = 0.0f;  // the excess over one second is dropped
    // The phase changes when the count falls below zero, not at zero: from 5 it takes six steps.
    // In status 3 the count simply runs on, as no phase follows until HandleEvent or PhaseAt sets
    // one.
    if (seconds >= 0) return;
    if (status == 1) {
        status = 2;
        seconds = 18720;
    } else if (status == 2) {
        status = 3;
        seconds = 2880;
    }
}
