#pragma once
// What the gameplay folders place or drive of the hangar's screens: the boss picker's
// previews a content bundle carries, the upgrade screen's skin preview, the upgrade notice on the
// lost round's hangar button and the difficulty label over a round. The hangar stands above the
// gameplay folders and hands these down at start-up.
#include "framework/Hook.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace hangar_views {

// How many bosses the boss picker shows (a bundle's boss numbers run from 1 to this).
inline Hook<int()> bossPreviewCount{"hangar_views::bossPreviewCount"};
// The boss picker's preview of boss `number`, built under `parent`.
inline Hook<void(engine::GameObject& parent, int number)> buildBossPreview{"hangar_views::buildBossPreview"};
// The ship upgrade screen is open; its preview then shows the top skin's effect (`on`).
inline Hook<bool()> upgradeScreenOpen{"hangar_views::upgradeScreenOpen"};
inline Hook<void(bool on)> showUpgradeSkinEffect{"hangar_views::showUpgradeSkinEffect"};
// The ship on rent from the shop while its time runs (1..10; 0 none): a match drops no other
// copy of it.
inline Hook<int()> rentedShip{"hangar_views::rentedShip"};
// The dots of what can be unlocked or upgraded now, on a button that leads to the hangar.
inline Hook<void(engine::GameObject& button)> addUpgradeNotice{"hangar_views::addUpgradeNotice"};
// The difficulty being played, kept on `label`: the campaign's, or a boss round's (`boss`).
inline Hook<void(engine::Text& label, bool boss)> addModeLabel{"hangar_views::addModeLabel"};

}  // namespace hangar_views
