/*
 * Looks ids up in the social bindings to tell whether one belongs to a player; an empty id on
 * either side is never bound, and the returned function keeps a reference to the store, which must
 * outlive it.
 */
#include "server/rooms/PvPIds.h"

#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::rooms {

std::function<bool(std::string_view, std::string_view)> BoundAccountCheck(Store& store) {
    return [&store](std::string_view player, std::string_view pvpId) {
        if (player.empty() || pvpId.empty()) return false;
        bool bound = false;
        store.WithDb([&](db::Connection& db) {
            db::Statement find(db, "SELECT 1 FROM social_bindings WHERE subject = ?1 AND player_id = ?2 LIMIT 1");
            find.Text(1, pvpId);
            find.Text(2, player);
            bound = find.Step() == db::kRow;
            return true;
        });
        return bound;
    };
}

}  // namespace server::rooms
