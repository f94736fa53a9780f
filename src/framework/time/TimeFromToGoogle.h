#pragma once
// The trusted current time behind every timed reward, cool-down and event. Each instance reads
// the date header of the configured time server once when it is created (none configured: none
// is asked) and then advances that time by
// the real time that has passed since the answer, so moving the device clock changes nothing.
// Before any answer it falls back to the unbiased device clock (when that agreed with the web
// time at the last sync) or to the device clock.
#include <optional>
#include <string>
#include <string_view>

#include "framework/Singleton.h"
#include "framework/time/DateTime.h"

class TimeFromToGoogle : public Singleton<TimeFromToGoogle> {
public:
    // Trusted local time.
    DateTime Now() const;
    // Trusted UTC time.
    DateTime TimeGoogle() const;
    // Trusted UTC time, with the unbiased-clock fallback.
    DateTime UtcNow() const;

    // True when |googleTime - unbiasedTime| is at most 60 seconds.
    static bool isUsingUbbiasedTime(const DateTime& googleTime, const DateTime& unbiasedTime);

    // The stored timestamp form: the decimal text of the packed 64-bit date (ticks in bits 0-61,
    // kind in bits 62-63; a local time stored as its UTC ticks with bit 63 set). "0" = no value.
    static void WriteTimeStamp(std::string_view key, const DateTime& time);
    // `defaultValue` when the key is absent, holds "0" or holds anything that is not a packed date.
    static DateTime ReadTimeStamp(std::string_view key, const DateTime& defaultValue);
    static std::string ToTimeStamp(const DateTime& time);
    // nullopt for text that is not a decimal 64-bit integer with a valid tick count and kind.
    static std::optional<DateTime> FromTimeStamp(std::string_view text);

    // The server whose date header is read (resources/Config/WebServices); empty when none is
    // configured, and then nothing is asked.
    static std::string ServerUrl();

    // The sync routine, started once in Awake.
    engine::Routine NetTime();

    bool isUsingUnbiasedTime = false;
    bool hasTimeGoogle = false;

    // The web server's UTC time at the moment its answer arrived, moved by the time the app
    // spent paused; shared by every instance so that a new scene starts from the last web time.
    static inline DateTime GoogleTimeGMT{};
    // Real time since start-up at the moment GoogleTimeGMT was taken.
    static inline double googleTimeRealtime = 0.0;

    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    // Seconds since the web time was taken: real time, so slow motion, pause menus (time scale
    // 0) and re-syncs in later scenes neither stop nor double-count the trusted clock.
    static double SecondsSinceSync();
    static DateTime Trusted() { return GoogleTimeGMT.AddSeconds(SecondsSinceSync()); }

    bool requestSent_ = false;
};
