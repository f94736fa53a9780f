#pragma once
// The game's local-notification schedule: the chest-ready and clan-market notices (id 11) and the
// month of return reminders (ids 1-10), or their best-sale variant while a best sale runs. Every
// notification goes to the device's local-notification service (platform/notifications), which
// keeps one pending per id. Nothing is scheduled while the player has turned notifications off.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "framework/Singleton.h"

class NotificationManager : public Singleton<NotificationManager> {
public:
    std::string messageBestSale;
    std::array<std::string, 7> title;
    std::array<std::string, 7> message;

    void Awake() override;

    // The whole schedule: chest and clan-market notices, then the reminder series.
    void PushNotification();
    void PushNotificationBestSale();
    void PushNotifileOpenChestNormal(float minus);
    void PushNotifileOpenChestEpic(float minus);
    void PushNotifileRestSpecailPack(float minus);
    // Cancels reminder 1.
    void Stop();
    void OnAction(const std::string& identifier);
    // The plug-in's removal of every scheduled local notification.
    static void CancelAll();

    int pushes() const { return pushes_; }
    int bestSalePushes() const { return bestSalePushes_; }
    static int cancels() { return cancels_; }
    static void ResetStatics() { cancels_ = {}; }

    // The reminder series' delays, in order (ids 1-10, id 10 twice).
    static constexpr std::array<std::pair<int, int64_t>, 11> kSeries = {{
        {1, 86'400'000}, {2, 259'200'000}, {3, 432'000'000}, {4, 604'800'000}, {5, 864'000'000},
        {6, 1'209'600'000}, {7, 1'555'200'000}, {8, 1'555'200'000}, {9, 1'900'800'000}, {10, 2'246'400'000},
        {10, 2'592'000'000},
    }};

private:
    void LoadTexts();
    void Series(bool bestSale);
    void Repeating(int id, int64_t timeDelay, const std::string& title, const std::string& message);
    bool textsLoaded_ = false;
    int pushes_ = 0;
    int bestSalePushes_ = 0;
    static inline int cancels_ = 0;
};
