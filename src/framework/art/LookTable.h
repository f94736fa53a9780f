#pragma once
// The game's look table: which drawing shows each sprite and each kind of thing in play, and
// the drawings themselves (neon vector on a dark starfield; docs/art.md). Every
// drawing is made by code at start-up and painted once into the engine's look atlas.
//
// Families and their keys:
//   ship.<1-10>.<skin>   the player's ships, each skin its own silhouette
//   drone.<1-8>          the escorts beside the ship
//   enemy.<0-12>         wave enemies by look index (11 the bomber, 12 the aiming one)
//   rock.<0-5>, hazard.<kind>, boss.<module>, miniboss
//   pbullet.<0-7>, pbullet.mini.<0-5>, ebullet.<0-5>   bullets; enemy ones warm with a white
//                        core, the player's cool, so the two never look alike
//   pickup.<kind>.<n>, icon.<gold|crystal|ticket|star|star.off|lock|clan|badge.<n>|...>
//   icon.<close|back|home|pause|settings|help|share|mail|chat>   glyphs of caption-less buttons
//   icon.<chest.normal|chest.epic|wheel|vip.<0-12>|gift|piece|eventcoin|sale>, wing.<1-6>.<left|right>,
//   frame.cell[.special], mark.arrow, fx.glow   the menus' pictures
//   part.<n>             anything else the world shows (effects' pictures, overlays)
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace art {

// Defines every drawing and hands the engine the rules. Safe to call again.
void InstallLooks();

// The drawing key for a sprite shown in the world, never empty: a name no rule knows gets a
// part drawing of its own, picked from the name.
std::string WorldSpriteKey(std::string_view spriteName);
// The drawing key of an interface picture (icons, badges, ship and card pictures), or empty
// when the picture is a panel or button face the interface draws itself.
std::string InterfaceSpriteKey(std::string_view spriteName);
// The drawing key of a thing in play that shows no sprite (the ship, its drones, enemy
// bullets, boss modules), or empty.
std::string ObjectKey(const engine::GameObject& object);

// The glyph key a button without a caption wears, by the role words of its object name
// (close/exit, back, home, pause, setting, help/info, share, mail/inbox, chat), or empty.
std::string ControlIconKey(std::string_view objectName);

// Every key the table defines (for tests and the art page).
std::vector<std::string> AllKeys();

}  // namespace art
