#pragma once
// Small pieces the menus are dressed with: the panel a popup sits on, captions in the player's
// language, and pictures named by what they show.
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace VASKPlugins {

// A panel face under everything else of `root` (its first child), so a popup reads as one card
// over the screen behind it. It keeps the touches that miss the popup's own buttons.
engine::Image* AddBackdrop(engine::GameObject& root, const std::string& name, engine::Vector2 centre, engine::Vector2 size);
// A text named `name` under `parent` that shows the words of `key` in the player's language
// (once the language table is ready), centred in its box.
engine::Text* AddCaption(engine::GameObject& parent, const std::string& name, std::string_view key,
                         engine::Vector2 size = {600, 80}, int fontSize = 36);
// A picture under `parent`: `sprite` names what it shows ("IconGold", "IconCrystal", "Ship3"...).
engine::Image* AddPicture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                          engine::Vector2 size = {100, 100});
}  // namespace VASKPlugins
