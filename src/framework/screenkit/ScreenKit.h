#pragma once
// The screen kit: the one way a screen is dressed. A screen's builder names its parts; the kit
// places them from a layout table (a row written once may stand for a list or a grid of parts),
// captions them from the language file, gives a popup its backdrop and panel, puts a picture or
// a glyph on a button, groups thousands and lays out a scrolling list.
//
// A layout path the screen lacks is a layout fault: logged, and kept for the screen check, which
// fails on it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "framework/localization/LocalizationKey.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace screenkit {

// ---- Words -------------------------------------------------------------------------------------

// The words of `key` in the player's language (the language file's "missing" text when it has no
// such key).
std::string Localize(std::string_view key);
std::string Localize(LocalizationKey key);
// The same with "{0}" and "{1}" filled in (an empty value clears its placeholder).
std::string Localize(std::string_view key, std::string_view v0, std::string_view v1 = {});
std::string Localize(LocalizationKey key, std::string_view v0, std::string_view v1 = {});
// Whether the language file has words for `key` (for a text that falls back to a plain name).
bool HasWords(std::string_view key);
// Thousands grouped with "," and no decimals: -1234567 -> "-1,234,567".
std::string Thousands(int64_t value);

// ---- Layout ------------------------------------------------------------------------------------

// Screens are laid out on a portrait reference screen of 1080 x 1920 units that scales with the
// window; (0, 0) is its middle.
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

// Where one part of a screen sits: its path under the screen's root, its centre and size in
// reference units from the middle of its parent. A row for a list names its parts with "{}" in
// the path, which stands for the index: `count` parts from `first` on, `columns` a line, each
// `dx` right of the one before and each line `dy` lower (dy > 0 moves down). With `ids` the
// indices are those `count` values (a list whose parts are named by price or item id) instead of
// a run from `first`.
struct Spot {
    const char* path;
    float x, y, w, h;
    int count = 1;
    int columns = 1;
    float dx = 0, dy = 0;
    int first = 0;
    const int* ids = nullptr;
};
// `count` parts one under another, each `dy` lower than the one before (0: all at one place, as
// the same child of every row).
constexpr Spot Rows(const char* path, float x, float y, float w, float h, int count, float dy = 0, int first = 0) {
    return {path, x, y, w, h, count, 1, 0, dy, first};
}
// `count` parts in lines of `columns`, left to right, then top to bottom.
constexpr Spot Grid(const char* path, float x, float y, float w, float h, int count, int columns, float dx, float dy,
                    int first = 0) {
    return {path, x, y, w, h, count, columns, dx, dy, first};
}
// `Grid` over the builder's own list of indices, in the list's order (one column and no step:
// the same child of each).
constexpr Spot Each(const char* path, float x, float y, float w, float h, std::span<const int> ids, int columns = 1,
                    float dx = 0, float dy = 0) {
    return {path, x, y, w, h, static_cast<int>(ids.size()), columns, dx, dy, 0, ids.data()};
}
// The parts a table stands for, written out one each, in table order.
struct Placed {
    std::string path;
    float x, y, w, h;
};
std::vector<Placed> Expand(std::span<const Spot> spots);

// Centres `element` at `centre` in its parent's space with `size`.
void Place(engine::GameObject* element, engine::Vector2 centre, engine::Vector2 size);
// Places every part the table names; a path the screen lacks is a layout fault.
void LayOut(engine::GameObject& root, std::span<const Spot> spots);
// The layout faults since the last call, one line each ("<root> has no <path>"), oldest first.
std::vector<std::string> TakeLayoutFaults();

// ---- Captions ----------------------------------------------------------------------------------

// Keeps `text` showing the words of `key` in the player's language (once the language table is
// ready, and again when the language changes), centred in its box.
engine::Text& Caption(engine::Text& text, std::string_view key);
// A text child `name` of `parent` captioned with `key`.
engine::Text* AddCaption(engine::GameObject& parent, const std::string& name, std::string_view key,
                         engine::Vector2 size = {600, 80}, int fontSize = 36);
// A caption over the whole of the part at `path` under `root` (a button, say); a path the screen
// lacks is a layout fault.
void AddLabel(std::string_view key, engine::GameObject& root, const char* path);
// Centres the text in its box, as titles and messages read.
void CentreText(engine::Text* text);
// A small caption of `key` just over the number that `figure` shows, as wide as the figure and
// shrunk to fit its words, so that the number says what it counts ("Stars" over "1,204").
engine::Text* AddFigureCaption(engine::GameObject& figure, std::string_view key, float height = 40, int fontSize = 26);

// ---- Backdrops and panels ----------------------------------------------------------------------

// A card under everything else of `root` (its first child), so a popup reads as one card over
// the screen behind it; it keeps the touches that miss the popup's own buttons.
engine::Image* AddBackdrop(engine::GameObject& root, const std::string& name, engine::Vector2 centre, engine::Vector2 size);
// Gives `element` the dark face a popup's content sits on.
engine::Image* AddPanelLook(engine::GameObject& element);
// A panel named `name` under `root`, drawn under the root's other children.
engine::GameObject* AddBackPanel(engine::GameObject& root, const std::string& name = "Panel");
// Gives a text field its look: a light box, the typed text inside it and, while it is empty, the
// text of `placeholderKey` in grey (no hint when the key is empty).
void AddInputLook(engine::GameObject& field, std::string_view placeholderKey);

// ---- Pictures and glyphs -----------------------------------------------------------------------

// A picture under `parent`: `sprite` names what it shows ("IconGold", "IconCrystal", "Ship3"...).
// It lets touches through to what is under it.
engine::Image* AddPicture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                          engine::Vector2 size = {100, 100});
// A picture in the middle of `button`, keeping its shape: `share` is the part of the button's
// smaller side its box takes (a ship's drawing is larger than its box, room for its glow).
engine::Image* AddButtonPicture(engine::GameObject& button, const std::string& sprite, float share = 0.55f);
// A button that stands for an amount of a currency: the currency's glyph at its left and the
// amount, thousands grouped, beside it.
void AddStake(engine::Button& button, bool gold, long long amount);

// ---- Lists -------------------------------------------------------------------------------------

// Makes `viewport` (already placed) scroll up and down over a new child "Content" holding `rows`
// rows `pitch` units apart, top first; answers the content. Row i centres at RowY(i).
engine::GameObject* ScrollRows(engine::GameObject& viewport, int rows, float pitch);
float RowY(int row, int rows, float pitch);
// Lays a scrolling list out again for the rows it shows now: its shown rows one under another
// `pitch` apart from the top of its view, the content exactly as tall as they are (a short list
// ends at its last row, never in blank rows), held at its top.
void FitScrollRows(engine::GameObject& content, float pitch);

}  // namespace screenkit
