#pragma once
// Small helpers the hangar screens share: the shared message box and the shortfall dialogs of a
// purchase. (Texts, pictures and amounts come from the screen kit.)
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace hangar {

// The shared message box with no actions and an empty title.
void ShowMessage(const std::string& text);
// The shop at a tab: 0 gold, 1 packs, 2 items, 3 crystals.
void OpenShop(int tab);
// The three shortfall dialogs of a purchase.
void ShowGoldShortfall(int price);
void ShowCrystalShortfall(int price);
void ShowPieceShortfall(int price);

}  // namespace hangar
