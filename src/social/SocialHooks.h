#pragma once
// What the social sign-in and its dialogs set going in the folders above them (chat, clans, the
// tournament, quests and achievements, the reward popup). Those folders hand the calls down at
// start-up (src/scenes/hooks/), so the social folder never includes a feature.
#include <string>

#include "framework/Hook.h"

namespace engine {
class GameObject;
}

namespace social_hooks {

// Whether the network is there; when it is not, the player is told so.
inline Hook<bool()> checkConnection{"social_hooks::checkConnection"};
// The signed-in player's social id and profile name, for the chat and the tournament's record.
inline Hook<void(const std::string& id)> socialIdKnown{"social_hooks::socialIdKnown"};
inline Hook<void(const std::string& name)> profileNameKnown{"social_hooks::profileNameKnown"};
// Moves the clan membership of the device-made id `from` to the social id `to` (named `name`),
// through a request kept on `host`.
inline Hook<void(engine::GameObject* host, const std::string& from, const std::string& to, const std::string& name)>
    moveClanMembership{"social_hooks::moveClanMembership"};
// A friend was invited, a screenshot shared: the quests and achievements count them.
inline Hook<void()> friendInvited{"social_hooks::friendInvited"};
inline Hook<void()> photoShared{"social_hooks::photoShared"};
// The highest endless wave passed, as the achievements keep it.
inline Hook<int()> bestEndlessWave{"social_hooks::bestEndlessWave"};
// A restored cloud save was written: the achievements read their state again.
inline Hook<void()> progressRestored{"social_hooks::progressRestored"};
// The reward popup, when one is open, shows what a friends' milestone just paid: the gold alone,
// or the gold, the crystals and the chests (epic ones when the milestone gives any).
inline Hook<void(bool goldOnly, int gold, int crystal, int normalChests, int epicChests)> showFriendReward{
    "social_hooks::showFriendReward"};

}  // namespace social_hooks
