#pragma once
// The realtime-database client. Starts disabled in "LoadStart"; enabling it starts it, and it
// raises LoadDoneEvent once its first data is ready (on a later frame, as a network read would).
// The database itself is local: its "Control" node is whatever SetControl last published.
#include "backend/messages/records/ContentRecords.h"
#include "framework/LoadDoneEvent.h"
#include "framework/Singleton.h"
#include "profile/cloudsave/gamstate.h"

class FirebaseManager : public TSingleton<FirebaseManager> {
public:
    ::LoadDoneEvent LoadDoneEvent;
    // The profile values of the player's leaderboard record, filled once when the client starts.
    gamstate PROFILE;

    void OnEnable() override;
    void Update() override;

    // Applies the "Control" node to the session flags.
    void HandleControl(const ControlFirebaseDatabase& control);
    // Decides whether the best sale runs now. Does nothing yet: the best-sale schedule is not read.
    void GetTimeBestSale() {}

    static void SetControl(const ControlFirebaseDatabase& control) { control_ = control; }
    static const ControlFirebaseDatabase& control() { return control_; }
    static void ResetStatics() { control_ = {}; }
    bool loaded() const { return loaded_; }

private:
    bool started_ = false;
    bool loaded_ = false;
    int startFrame_ = 0;
    static inline ControlFirebaseDatabase control_{};
};
