#pragma once
// Small helpers the hangar screens share: localised texts, the shared message box, amounts in
// the "n0" form and the shortfall dialogs of a purchase.
#include <functional>
#include <string>
#include <string_view>

namespace hangar {

std::string Localize(std::string_view key);
std::string Localize(std::string_view key, std::string_view value);
// The shared message box with no actions and an empty title.
void ShowMessage(const std::string& text);
// Thousands grouped with ",", no decimals.
std::string N0(long long value);

// The shop at a tab: 0 gold, 1 packs, 2 items, 3 crystals.
void OpenShop(int tab);
// The three shortfall dialogs of a purchase.
void ShowGoldShortfall(int price);
void ShowCrystalShortfall(int price);
void ShowPieceShortfall(int price);

}  // namespace hangar
