#include "pvp/PvPBoards.h"

#include <algorithm>
#include <iterator>

#include "backend/identity/BackendIdentity.h"
#include "engine/Prefs.h"
#include "framework/utils/StringUtils.h"
#include "profile/StoredKeys.h"

std::string VeVUzUDuvevuRezid::GetOrRandomUserId() {
    // Values older builds stored in place of an id.
    static constexpr const char* kPlaceholders[] = {"0000000000", "làlndfoasheose"};
    std::string id = engine::Prefs::GetString(stored_keys::CURRENT_ID, "");
    if (!id.empty() && std::find(std::begin(kPlaceholders), std::end(kPlaceholders), id) == std::end(kPlaceholders)) {
        return id;
    }
    // The server already knows this player by an id: the game's requests name the player by it,
    // and an id of our own would have every check of the caller refuse them.
    id = BackendIdentity::PlayerId();
    if (id.empty()) id = StringUtils::RandomString(10);
    engine::Prefs::SetString(stored_keys::CURRENT_ID, id);
    return id;
}
