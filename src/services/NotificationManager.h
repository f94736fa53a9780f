#pragma once
// Local notifications. The device's notification plug-in is not present in this build; the
// schedule is kept so that tests and the settings screen see what would be pending.
#include <string>
#include <vector>

#include "framework/Singleton.h"

class NotificationManager : public Singleton<NotificationManager> {
public:
    void PushNotification() { ++pushes_; }
    // The plug-in's removal of every scheduled local notification.
    static void CancelAll() { ++cancels_; }
    int pushes() const { return pushes_; }
    static int cancels() { return cancels_; }
    static void ResetStatics() { cancels_ = {}; }

private:
    int pushes_ = 0;
    static inline int cancels_ = 0;
};
