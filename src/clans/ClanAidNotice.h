#pragma once
// The clan chat's form of an aid record: a JSON object with the record's ten members under their
// names, the item by its name (a reader also takes its number). A notice only tells the clan that
// something happened; what a member may give or claim is always the server's record of that id.
#include <optional>
#include <string>

#include "backend/ClanRecords.h"

namespace clan_aid {

std::string ToJson(const ClanAidData& aid);
// The notice in `json`, or nullopt for text that is not such an object or names no aid id.
std::optional<ClanAidData> Parse(const std::string& json);
// The item's name as the chat writes it ("CHEST_EPIC"), empty outside the table.
std::string TypeName(ClanAidType type);
// How much one unit of the item is (1 for a chest, 10000 for the big gold), 0 outside the table.
int CountOfItem(ClanAidType type);
// The item's picture and the language key of its name, empty outside the table. Gold, crystal,
// the extra life and the ship pieces are named so that they show their own icons.
std::string ItemSprite(ClanAidType type);
std::string ItemNameKey(ClanAidType type);
// The side of the square an item's picture gets where others get `side`: a ship's drawing reaches
// well past its square with its wings and glow, so it gets a smaller one.
float PictureSide(ClanAidType type, float side);
// What one unit is as a row shows it: "x1" for a single item, else the quantity ("10,000").
std::string UnitText(ClanAidType type);

}  // namespace clan_aid
