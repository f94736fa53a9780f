#pragma once
// Small helpers the hangar screens share: localised texts, the shared message box, amounts in
// the "n0" form and the shortfall dialogs of a purchase.
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace hangar {

std::string Localize(std::string_view key);
std::string Localize(std::string_view key, std::string_view value);
// The shared message box with no actions and an empty title.
void ShowMessage(const std::string& text);
// A picture in the middle of `button` (the art table draws `sprite`, e.g. "UI/Ships/Ship3"),
// keeping its shape and letting the touch through to the button.
// `share` is the part of the button's smaller side the picture's box takes.
engine::Image* AddPicture(engine::GameObject& button, const std::string& sprite, float share = 0.55f);
// A centred text child `name` of `parent` showing the words of `key` in the player's language (a
// caption placed by the screen's layout, unlike a label over the whole of a button).
engine::Text* AddCaption(engine::GameObject& parent, const std::string& name, std::string_view key);
// Thousands grouped with ",", no decimals.
std::string N0(long long value);

// The shop at a tab: 0 gold, 1 packs, 2 items, 3 crystals.
void OpenShop(int tab);
// The three shortfall dialogs of a purchase.
void ShowGoldShortfall(int price);
void ShowCrystalShortfall(int price);
void ShowPieceShortfall(int price);

}  // namespace hangar
