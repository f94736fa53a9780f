#pragma once
// Whether the device reports a network connection. Headless there is no radio to ask, so the
// answer is a switch that the platform layer (or a test) sets; it starts as reachable.
class NetworkReachability {
public:
    static bool IsReachable() { return reachable_; }
    static void SetReachable(bool reachable);

private:
    static inline bool reachable_ = true;
};
