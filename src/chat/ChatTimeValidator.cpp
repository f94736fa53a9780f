/*
 * Decides whether a message may go out now by asking the ten-minute window, the one-minute window
 * and the minimum gap in turn. The first one that refuses sets the waiting time and ends the
 * check.
 */
#include "chat/ChatTimeValidator.h"

#include "engine/Time.h"

namespace {
// One fixed window: restarts once `length` has passed, refuses while its count is over `limit`.
bool WindowPasses(float now, float length, int limit, int& count, float& start, int& wait) {
    if (now - start >= length) {
        count = 0;
        start = now;
        return true;
    }
    if (count > limit) {
        wait = static_cast<int>(length - (now - start));
        return false;
    }
    return true;
}
}  // namespace

bool ChatTimeValidator::IsCanSendNextMsg() { return IsCanSendNextMsg(engine::Time::unscaledTime()); }

bool ChatTimeValidator::IsCanSendNextMsg(float now) {
    if (!WindowPasses(now, 600.0f, tenMinutesMsgLimit, tenMinutesSendCount, tenMinutesLastTime, waitingTimeForNextMsg))
        return false;
    if (!WindowPasses(now, 60.0f, oneMinuteMsgLimit, oneMinuteSendCount, oneMinuteLastTime, waitingTimeForNextMsg))
        return false;
    if (anySent && now - twoTimeLastSend < static_cast<float>(twoMsgsTimeLimit)) {
        // The rest of the gap in whole seconds: last send at 100, now 102, gives 5 - 2 = 3.
        waitingTimeForNextMsg = static_cast<int>(static_cast<float>(twoMsgsTimeLimit) - (now - twoTimeLastSend));
        return false;
    }
    // Reached only when all three checks pass, so a refused attempt neither uses up a window's
    // count nor restarts the gap.
    twoTimeLastSend = now;
    anySent = true;
    ++tenMinutesSendCount;
    ++oneMinuteSendCount;
    return true;
}

void ChatTimeValidator::Reset() {
    tenMinutesSendCount = oneMinuteSendCount = 0;
    tenMinutesLastTime = oneMinuteLastTime = twoTimeLastSend = 0;
    anySent = false;
}
