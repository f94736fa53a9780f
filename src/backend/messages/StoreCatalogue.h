#pragma once
// The store's catalogue as both ends know it: the 145 consumable slots in order with the VIP
// points each earns, and the subscriptions' fixed points. The game's store front sells from it;
// the server counts a verified receipt's VIP points from it, never from what a client claims.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store_catalogue {

inline constexpr size_t kCatalogueSlots = 145;

inline constexpr std::array<int, kCatalogueSlots> kVipPoints{
    10, 20, 5, 4, 20, 7, 30, 1, 20, 7,       // 0-9
    1, 20, 2, 10, 5, 10, 10, 3, 50, 2,       // 10-19
    20, 10, 10, 8, 3, 3, 5, 15, 7, 2,        // 20-29
    2, 6, 20, 10, 30, 10, 8, 1, 15, 20,      // 30-39
    6, 10, 3, 10, 20, 5, 4, 15, 50, 5,       // 40-49
    30, 4, 5, 1, 3, 5, 10, 20, 1, 1,         // 50-59
    2, 5, 10, 50, 40, 150, 100, 100, 70, 30, // 60-69
    20, 20, 5, 10, 40, 5, 10, 15, 25, 50,    // 70-79
    20, 30, 30, 10, 50, 10, 7, 20, 20, 10,   // 80-89
    5, 10, 20, 5, 10, 20, 2, 5, 10, 20,      // 90-99
    50, 100, 2, 5, 10, 20, 50, 100, 100, 100,  // 100-109
    10, 20, 30, 2, 50, 12, 25, 10, 5, 100,   // 110-119
    40, 20, 10, 3, 3, 3, 40, 75, 30, 40,     // 120-129
    30, 2, 4, 8, 1, 4, 1, 3, 1, 6,           // 130-139
    10, 5, 20, 10, 30,                       // 140-144
};

// The subscriptions: the client products bought once from the offer, and the store-renewed ones.
inline constexpr const char* kSubClientGold = "subgold";
inline constexpr const char* kSubClientCrystal = "subcrystal";
inline constexpr const char* kSubClientLegendary = "sublegendary30";
inline constexpr const char* kSubGold = "sub_gold_renewable";
inline constexpr const char* kSubCrystal = "sub_crystal_renewable";
inline constexpr const char* kSubLegendary = "sub_legendary_renewable";

namespace detail {

// The slots whose product has a fixed meaning (the restore table reads most of them); every
// other slot holds one of the packs the screens sell.
struct FixedSlot {
    size_t slot;
    const char* id;
};
inline constexpr FixedSlot kFixedSlots[] = {
    {0, "x2gold"},    {9, "x2goldsale"},  {7, "removeads"},  {30, "ship4"},    {37, "ship4sale"},
    {3, "ship5"},     {42, "ship5sale"},  {40, "ship6"},     {51, "ship6sale"}, {21, "ship7"},
    {5, "ship7sale"}, {6, "ship8"},       {11, "ship8sale"}, {63, "ship9"},    {64, "ship9sale"},
    {67, "ship89"},   {68, "ship89sale"},
    // one VIP point's product: the VIP help quotes its price as the price of a point
    {134, "spaceship4sale"},
    // the higher prices the screens show beside a pack: the grateful gift's two tiers and the
    // starter-pack offer's second prices (pack 1's is always the third pack's built-in twin)
    {118, "pack9sale"},        {121, "pack121sale"},      {133, "startpack3sale"},
    {115, "starterpack2sale"}, {116, "starterpack3sale"}, {139, "starterpack4sale"},
};

// The packs the shop, the offers and the home screen sell, placed in the free slots in order.
inline constexpr const char* kPackIds[] = {
    // shop crystal and gold packs with their doubled twins
    "crystal6", "crystal20", "crystal50", "crystal120", "crystal400", "crystal800",
    "crystal40x2", "crystal100x2", "crystal240x2", "crystal800x2", "crystal1600x2",
    "gold4000", "gold13000", "gold30000", "gold70000", "gold200000", "gold400000",
    "gold8000x2", "gold26000x2", "gold60000x2", "gold140000x2", "gold400000x2", "gold800000x2",
    "item_power", "item_super", "item_life", "item_bomb", "item_shield",
    // best sale
    "crystal2499", "crystal1299", "crystal9999", "crystal7499",
    "crystal7bestsale", "crystal8bestsale", "crystal9bestsale", "crystal10bestsale",
    "bestsale1", "bestsale2", "bestsale3", "bestsale4", "bestsale5", "bestsale6",
    // starter packs
    "starterpack1", "starterpack2", "starterpack3", "starterpack4",
    // sale packs and their sale twins
    "gunpack", "gunpacksale", "supplypack", "supplypacksale", "ultrapack", "ultrapacksale",
    "offerpack", "offerpacksale", "droneticket", "droneticketsale", "legendarypack", "legendarypacksale",
    "kingpack", "kingpacksale", "x2crystal", "x2crystalsale", "pirateking", "piratekingsale",
    "supership", "supershipsale", "millionairepack", "millionairepacksale", "terminator", "terminatorsale",
    "goldcardpack", "goldcardpacksale", "cardbronzedamage", "cardsilverdamage", "cardgolddamage",
    "cardbronzepower", "cardsilverpower", "cardgoldpower", "cardsilversuper", "cardgoldsuper",
    "goldpack1", "goldpack2",
    // PvP sale, event coins
    "pvpsale1", "pvpsale2", "pvpsale3", "eventcoin1", "eventcoin2", "eventcoin3", "eventcoin4", "eventcoin5",
    // the sale twins of the gold packs (the sale offer may show them on sale)
    "goldpack1sale", "goldpack2sale",
    // the event screen's own coin packs
    "ecoin199", "ecoin499", "ecoin999", "ecoin1999", "ecoin4999",
    // the sale twins of the card packs (the sale offer sells one on its sale of the day)
    "cardsilverdamagesale", "cardgolddamagesale", "cardsilverpowersale", "cardgoldpowersale",
    "cardsilversupersale", "cardgoldsupersale",
};

}  // namespace detail

// The list prices (US dollars) of the packs the screens price, so that a pack's price follows
// what it gives (more gold costs more) and a sale twin costs less than its pack, or more where
// the screens show it as the higher price beside an offer. A product not listed is priced by its
// slot's VIP points (a point per dollar).
struct ListPrice {
    const char* id;
    float usd;
};
inline constexpr ListPrice kListPrices[] = {
    {"crystal6", 0.99f},       {"crystal20", 1.99f},        {"crystal50", 4.99f},         {"crystal120", 9.99f},
    {"crystal400", 29.99f},    {"crystal800", 49.99f},      {"crystal40x2", 1.99f},       {"crystal100x2", 4.99f},
    {"crystal240x2", 9.99f},   {"crystal800x2", 29.99f},    {"crystal1600x2", 49.99f},    {"gold4000", 1.99f},
    {"gold13000", 4.99f},      {"gold30000", 9.99f},        {"gold70000", 19.99f},        {"gold200000", 49.99f},
    {"gold400000", 99.99f},    {"gold8000x2", 1.99f},       {"gold26000x2", 4.99f},       {"gold60000x2", 9.99f},
    {"gold140000x2", 19.99f},  {"gold400000x2", 49.99f},    {"gold800000x2", 99.99f},     {"item_power", 0.99f},
    {"item_super", 0.99f},     {"item_life", 0.99f},        {"item_bomb", 0.99f},         {"item_shield", 0.99f},
    {"crystal2499", 24.99f},   {"crystal1299", 12.99f},     {"crystal9999", 99.99f},      {"crystal7499", 74.99f},
    {"crystal7bestsale", 9.99f}, {"crystal8bestsale", 4.99f}, {"crystal9bestsale", 39.99f}, {"crystal10bestsale", 29.99f},
    {"bestsale1", 19.99f},     {"bestsale2", 9.99f},        {"bestsale3", 9.99f},         {"bestsale4", 19.99f},
    {"bestsale5", 29.99f},     {"bestsale6", 9.99f},        {"starterpack1", 1.99f},      {"starterpack2", 1.99f},
    {"starterpack3", 0.99f},   {"starterpack4", 0.99f},     {"startpack3sale", 3.99f},    {"starterpack2sale", 3.99f},
    {"starterpack3sale", 2.99f}, {"starterpack4sale", 5.99f}, {"gunpack", 19.99f},        {"gunpacksale", 9.99f},
    {"supplypack", 4.99f},     {"supplypacksale", 2.99f},   {"ultrapack", 29.99f},        {"ultrapacksale", 14.99f},
    {"offerpack", 2.99f},      {"offerpacksale", 0.99f},    {"legendarypack", 49.99f},    {"legendarypacksale", 29.99f},
    {"kingpack", 19.99f},      {"kingpacksale", 9.99f},     {"supership", 99.99f},        {"supershipsale", 49.99f},
    {"millionairepack", 99.99f}, {"millionairepacksale", 49.99f}, {"goldcardpack", 29.99f}, {"goldcardpacksale", 14.99f},
    {"droneticket", 4.99f},    {"droneticketsale", 2.99f},  {"eventcoin1", 0.99f},        {"eventcoin2", 4.99f},
    {"eventcoin3", 9.99f},     {"eventcoin4", 19.99f},      {"eventcoin5", 49.99f},       {"pack9sale", 4.99f},
    {"pack121sale", 14.99f},   {"ecoin199", 1.99f},         {"ecoin499", 4.99f},          {"ecoin999", 9.99f},
    {"ecoin1999", 19.99f},     {"ecoin4999", 49.99f},
};

// The list price of a product, when it has one.
inline std::optional<float> ListPriceOf(std::string_view productId) {
    for (const ListPrice& p : kListPrices)
        if (productId == p.id) return p.usd;
    return std::nullopt;
}

// The consumable catalogue in slot order (slot k earns kVipPoints[k]).
inline const std::vector<std::string>& SkuList() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> ids(kCatalogueSlots);
        for (const detail::FixedSlot& f : detail::kFixedSlots) ids[f.slot] = f.id;
        size_t next = 0;
        for (size_t k = 0; k < ids.size(); ++k) {
            if (!ids[k].empty()) continue;
            ids[k] = next < std::size(detail::kPackIds) ? std::string(detail::kPackIds[next++]) : "pack" + std::to_string(k);
        }
        return ids;
    }();
    return list;
}

// The product is one the store sells.
inline bool Sells(std::string_view productId) {
    for (const char* sub : {kSubClientGold, kSubClientCrystal, kSubClientLegendary, kSubGold, kSubCrystal, kSubLegendary})
        if (productId == sub) return true;
    for (const std::string& id : SkuList())
        if (id == productId) return true;
    return false;
}

// VIP points of a product: the subscriptions' fixed points, else every catalogue slot with that
// id (an id listed twice earns twice); 0 for a product the store does not sell.
inline int VipPointsOf(std::string_view productId) {
    if (productId == kSubGold || productId == kSubClientGold) return 5;
    if (productId == kSubCrystal || productId == kSubClientCrystal) return 10;
    if (productId == kSubLegendary || productId == kSubClientLegendary) return 30;
    int points = 0;
    const auto& ids = SkuList();
    for (size_t k = 0; k < ids.size(); ++k) {
        if (ids[k] == productId) points += kVipPoints[k];
    }
    return points;
}

}  // namespace store_catalogue
