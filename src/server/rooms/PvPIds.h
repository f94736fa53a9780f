#pragma once
// Which PvP ids a player may publish its match records under: its player id, or the id of a social
// account bound to it (a signed-in player plays under its account's id).
#include <functional>
#include <string_view>

namespace server {
class Store;
}

namespace server::rooms {

// Answers from the store's social bindings whether `pvpId` is an account bound to `player`.
std::function<bool(std::string_view player, std::string_view pvpId)> BoundAccountCheck(Store& store);

}  // namespace server::rooms
