#pragma once
// What the platform services set going in the folders above them when an answer or an SDK event
// arrives. Those folders hand the calls down at start-up (src/scenes/hooks/), so the services
// never include a screen or a feature.
#include "backend/messages/records/ContentRecords.h"
#include "framework/Hook.h"

namespace service_hooks {

// The world boss is on: its daily quest starts from nothing.
inline Hook<void()> startWorldBossQuest{"service_hooks::startWorldBossQuest"};
// The remote configuration's rent packs and live-ops switches, as read.
inline Hook<void(const Mini_RentPack&)> rentPacksRead{"service_hooks::rentPacksRead"};
inline Hook<void(const LiveOps&)> liveOpsRead{"service_hooks::liveOpsRead"};
// A rewarded video watched from the daily gift closed: the gift's popups come back.
inline Hook<void()> dailyGiftVideoClosed{"service_hooks::dailyGiftVideoClosed"};
// The endless mode's points as the leaderboard counts them (highest wave and milestone bonus).
inline Hook<int()> endlessPoints{"service_hooks::endlessPoints"};

}  // namespace service_hooks
