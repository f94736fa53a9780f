#pragma once
// Captions the PvP screens share: texts kept in the player's language and price tags.
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace pvp_ui {
// `text` shows `key` in the player's language, centred in its box.
void Caption(engine::Text& text, const char* key);
// A button that stands for an amount of a currency: the currency's icon at its left and the
// amount ("n0") beside it.
void AddStake(engine::Button& button, bool gold, long long amount);
// Makes `viewport` (already placed) scroll up and down over a new child "Content" holding
// `rows` rows `pitch` units apart, top first; answers the content. Row i centres at RowY(i).
engine::GameObject* ScrollRows(engine::GameObject& viewport, int rows, float pitch);
float RowY(int row, int rows, float pitch);
// A plain panel behind everything else of a popup, so the screen under it does not show
// through its texts.
void AddBackdrop(engine::GameObject& popupRoot, float x, float y, float w, float h);
}  // namespace pvp_ui
