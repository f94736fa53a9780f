#pragma once
// The send limiter of one channel view: fixed ten-minute and one-minute windows and a minimum
// gap between two accepted sends. Times are seconds since the app started. The gap runs from the
// last accepted send, so the first message of a session goes at once, however soon after the
// start it is sent. The server repeats the same limits, so a client that skips this check is
// refused there.
class ChatTimeValidator {
public:
    static constexpr int tenMinutesMsgLimit = 20;
    static constexpr int oneMinuteMsgLimit = 5;
    static constexpr int twoMsgsTimeLimit = 5;

    // Checks at the app's unscaled time now; a refusal sets WaitingTimeForNextMsg.
    bool IsCanSendNextMsg();
    bool IsCanSendNextMsg(float now);
    // Counters and times back to 0, as before any send; the waiting time stays.
    void Reset();
    int WaitingTimeForNextMsg() const { return waitingTimeForNextMsg; }

    int tenMinutesSendCount = 0;
    float tenMinutesLastTime = 0;
    int oneMinuteSendCount = 0;
    float oneMinuteLastTime = 0;
    float twoTimeLastSend = 0;
    bool anySent = false;  // whether a send was accepted since the start or the last Reset
    int waitingTimeForNextMsg = 0;
};
