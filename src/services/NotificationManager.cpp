/*
 * Turns stored countdown moments and a fixed table of delays into local notifications.
 * PushNotification measures the minutes left on each countdown, schedules a notice for those still
 * running, then adds the reminder series; PushNotificationBestSale adds the series alone with a
 * different first message. Both load the localized texts first if Awake has not, and every notice
 * ends in Repeating, which fills in the shared look and sound.
 */
#include "services/NotificationManager.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/time/TimeFromToGoogle.h"
#include "platform/notifications/LocalNotifications.h"
#include "framework/StoredKeys.h"

namespace {

// The preference works in reverse: 0 or missing means notifications are on, and any other value
// turns them off.
bool NotificationsOff() { return engine::Prefs::GetInt(stored_keys::RECIVE_NOTIFICATIONS, 0) != 0; }

// Minutes to `key`'s stored moment from `now`; a missing key reads as `now`.
double MinutesUntil(const char* key, const DateTime& now) {
    const DateTime at = TimeFromToGoogle::ReadTimeStamp(key, now);
    // A moment already past gives a negative result and a missing key gives 0, so the callers' m >
    // 0 test skips both.
    return (at - now).TotalSeconds() / 60.0;
}

// Computed in double because long delays do not fit 32 bits: 43,200 minutes (30 days) is
// 2,592,000,000 ms.
int64_t DelayMs(float minus) { return static_cast<int64_t>(static_cast<double>(minus) * 60.0 * 1000.0); }

}  // namespace

void NotificationManager::Awake() { LoadTexts(); }

void NotificationManager::LoadTexts() {
    // Later calls keep the texts of the first load.
    if (textsLoaded_) return;
    textsLoaded_ = true;
    messageBestSale = screenkit::Localize("txt_notifications1");
    title.fill("Voidrush!");
    title[2] = screenkit::Localize("txt_notifications2");
    // Keys run from 3 to 9: message[0] is "txt_notifications3" and message[6] is
    // "txt_notifications9".
    for (int i = 0; i < 7; ++i) message[i] = screenkit::Localize("txt_notifications" + std::to_string(i + 3));
}

void NotificationManager::Repeating(int id, int64_t timeDelay, const std::string& titleText, const std::string& messageText) {
    notifications::LocalNotification n;
    n.id = id;
    n.delayMs = timeDelay;
    n.title = titleText;
    n.message = messageText;
    n.accentRgba = 0xFF4444FFu;  // red 255, green 68, blue 68, alpha 255
    n.largeIcon = "app_icon";
    n.channel = "default";
    n.sound = n.vibration = n.lights = true;
    notifications::LocalNotifications::Schedule(std::move(n));
}

void NotificationManager::PushNotification() {
    ++pushes_;
    LoadTexts();
    auto* clock = TimeFromToGoogle::Instance();
    const DateTime now = clock->Now();
    if (double m = MinutesUntil(stored_keys::COUNT_DOWN_NORMAL_CHEST, now); m > 0) {
        // The cast drops part minutes: 90.7 becomes 90, and 0.5 becomes 0, which the chest notices
        // then skip.
        PushNotifileOpenChestNormal(static_cast<float>(static_cast<int64_t>(m)));
    }
    if (double m = MinutesUntil(stored_keys::COUNT_DOWN_EPIC_CHEST, now); m > 0) {
        PushNotifileOpenChestEpic(static_cast<float>(static_cast<int64_t>(m)));
    }
    if (double m = MinutesUntil(stored_keys::TIME_POINT_CLAN_MARKET, clock->TimeGoogle()); m > 0) {
        PushNotifileRestSpecailPack(static_cast<float>(static_cast<int64_t>(m)));
    }
    Series(false);
}

void NotificationManager::PushNotificationBestSale() {
    ++bestSalePushes_;
    LoadTexts();
    Series(true);
}

void NotificationManager::Series(bool bestSale) {
    if (NotificationsOff()) return;
    for (const auto& [id, delay] : kSeries) {
        const int k = engine::Random::Range(0, 7);
        // One index picks both title and message, so title[2] appears only with message[2]. The
        // best-sale text replaces just the message of the first reminder, 86,400,000 ms (24 hours)
        // ahead.
        Repeating(id, delay, title[k], bestSale && id == 1 && delay == kSeries[0].second ? messageBestSale : message[k]);
    }
}

void NotificationManager::PushNotifileOpenChestNormal(float minus) {
    if (minus <= 0 || NotificationsOff()) return;
    Repeating(11, DelayMs(minus), screenkit::Localize("txt_noti_normal_chest"), "Voidrush!");
}

void NotificationManager::PushNotifileOpenChestEpic(float minus) {
    if (minus <= 0 || NotificationsOff()) return;
    Repeating(11, DelayMs(minus), screenkit::Localize("txt_noti_epic_chest"), "Voidrush!");
}

void NotificationManager::PushNotifileRestSpecailPack(float minus) {
    if (NotificationsOff()) return;
    Repeating(11, DelayMs(minus), screenkit::Localize("txt_noti_clan_market"), "Voidrush!");
}

void NotificationManager::Stop() { notifications::LocalNotifications::Cancel(1); }

void NotificationManager::OnAction(const std::string& identifier) { engine::Log::Info("Got action " + identifier); }

void NotificationManager::CancelAll() {
    ++cancels_;
    notifications::LocalNotifications::CancelAll();
}
