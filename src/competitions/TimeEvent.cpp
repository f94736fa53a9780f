#include "competitions/TimeEvent.h"

#include <array>
#include <string>

#include "backend/PeyroRequestBehaviour.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "framework/time/TimeFromToGoogle.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "profile/StoredKeys.h"

namespace {
constexpr int64_t kAnnounceMinutes = 1439;
constexpr int64_t kRewardMinutes = 2880;

int64_t WholeMinutes(const TimeSpan& span) { return span.ticks / engine::Clock::TicksPerMinute; }
}  // namespace

void TimeEvent::HandleEvent() {
    TimeStartEvent = ItemManager::ConvertTimestampToUTCtime(GAMESTATE::eventInfo.beginTime);
    TimeEndEvent = ItemManager::ConvertTimestampToUTCtime(GAMESTATE::eventInfo.endTime);
    const int64_t total = WholeMinutes(TimeEndEvent - TimeStartEvent);
    const int64_t c = WholeMinutes(TimeFromToGoogle::Instance()->TimeGoogle() - TimeStartEvent);
    const std::string name = GAMESTATE::nameEvent;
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
        if (!award) return;
        const int left = static_cast<int>(60 * (total - c + kRewardMinutes));
        award->RequestAwardEvent([left](int code) {
            GAMESTATE::CheckClamGive = code;
            status = 3;
            seconds = left;
        });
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
    if (status == 0) return;
    TimeRemaning = seconds;
    time += deltaTime;
    if (time < 1.0f) return;
    --seconds;
    time = 0.0f;  // the excess over one second is dropped
    if (seconds >= 0) return;
    if (status == 1) {
        status = 2;
        seconds = 18720;
    } else if (status == 2) {
        status = 3;
        seconds = 2880;
    }
}
