#pragma once
// The pictures things are drawn with: named drawings, painted once into one atlas image the
// first time a frame needs it (and again only when a drawing is added), and the game's rules
// for which drawing shows which sprite or object. The engine keeps no names of its own: the
// game defines the drawings and the rules (its look table).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Drawing.h"

namespace engine {

class GameObject;

struct AtlasImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // bytes R, G, B, A, rows top to bottom
    uint64_t version = 0;       // changes whenever the pixels do
};

class Looks {
public:
    // Pixels across a drawing's unit square: enough that a boss module filling a quarter of
    // the screen stays smooth.
    static constexpr int kCell = 96;
    static constexpr int kPad = 12;  // room for the glow on every side
    static constexpr int kStride = kCell + 2 * kPad;
    static constexpr int kColumns = 16;

    // Adds a drawing (or replaces the one of that key); its id.
    static int Define(std::string key, Drawing drawing);
    // The id of a key, or -1.
    static int Find(std::string_view key);
    static int count();
    static const std::string& KeyOf(int id);
    static const Drawing* Get(int id);

    // The game's rules: the drawing of a sprite shown in the world by its name, of an
    // interface picture by its name, and of an object that shows no sprite (its family's
    // stand-in). Each answers -1 for none; an interface picture without one is drawn as a panel.
    using SpriteRule = std::function<int(std::string_view spriteName)>;
    using ObjectRule = std::function<int(const GameObject& object)>;
    static void SetRules(SpriteRule world, SpriteRule interface, ObjectRule object);
    // A sprite's drawing, remembered by name after the first question.
    static int ForSprite(std::string_view spriteName);
    static int ForInterface(std::string_view spriteName);
    static int ForObject(const GameObject& object);
    // The icon an interface element without a picture shows on its face, by the element's
    // object name ("BtnGold" shows the gold coin), or -1. Off until the game sets the rule.
    static void SetPanelIconRule(SpriteRule rule);
    static int ForPanelIcon(std::string_view objectName);
    // The glyph a control without a caption shows on its face, by its object name ("BtnClose"
    // shows a cross), or -1. Asked only of touchable faces, so a panel named for a role stays
    // plain. Off until the game sets the rule.
    static void SetControlIconRule(SpriteRule rule);
    static int ForControlIcon(std::string_view objectName);

    // The atlas with every drawing painted; built on the first call after a change.
    static const AtlasImage& Atlas();
    // Where a drawing's cell sits in the atlas, glow room included (pixels, top-left origin).
    static Rect CellRect(int id);
    // How far the cell reaches past the drawing's square on each side, as a share of it.
    static constexpr float PadShare() { return static_cast<float>(kPad) / static_cast<float>(kCell); }

    // Forgets every drawing and rule.
    static void Clear();
};

}  // namespace engine
