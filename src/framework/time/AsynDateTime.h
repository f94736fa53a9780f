#pragma once
// The web clock that lives for the whole run: it keeps the offset between a web server's date
// header (the configured time server's; none configured, none asked) and the unbiased device clock and raises a tick about once per second of real time
// once it has synced. Count-down and count-up clocks run on its ticks; PvP, survival and
// tournament code read its time. Every reading is UTC.
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "framework/time/DateTime.h"

class AsynDateTime : public engine::Component {
public:
    using OnTickHandler = std::function<void(const DateTime& now)>;

    // The live instance; creates "[AsynDateTime]" (kept across scene changes) when there is none.
    static AsynDateTime* Instance();
    // Web UTC time after a sync, advanced by the unbiased device clock; the unbiased (device)
    // UTC time before one.
    static DateTime Now();

    // Asks for a sync; `callback` runs after a successful one. Does nothing once synced, while
    // an attempt is under way or while the network is unreachable. With no time server
    // configured nothing is sent: the device clock serves as after a failed attempt.
    void AsynInternetTime(std::function<void()> callback);
    engine::Routine ISycnWorldDateTime(std::function<void()> finishCallback);

    // Tick listeners: AddOnTick returns a token for RemoveOnTick. Listeners may add or remove
    // listeners (themselves included) from inside a tick; a listener added then hears the next.
    int AddOnTick(OnTickHandler handler);
    void RemoveOnTick(int token);
    bool HasTickListeners() const;

    // Pause after a failed attempt before the next one, so an unreachable server is not asked
    // every frame.
    static constexpr double kRetryDelaySeconds = 5.0;

    bool syncTimeSuccess = false;
    DateTime now = DateTime::DeviceUtcNow();
    double lastTickTime = 0.0;
    TimeSpan diffTime{};  // web UTC minus unbiased UTC at the sync
    bool isRequesting = false;
    engine::Coroutine mISycnWorldDateTime{};
    static inline engine::Ref<AsynDateTime> mInstance;

    void Update() override;

private:
    struct Listener {
        int token;
        OnTickHandler handler;  // empty once removed during a walk
    };
    void RaiseTick();
    // Device UTC with no offset; the next attempt waits kRetryDelaySeconds.
    void FallBackToDeviceClock();

    std::vector<Listener> listeners_;
    int nextToken_ = 1;
    int walking_ = 0;
    double retryAt_ = 0.0;
};
