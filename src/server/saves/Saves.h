#pragma once
// The versioned cloud save (codes 80, 81, 82). Each player holds one save, keyed by the player
// the bearer token names: the id in a body only says which save id the game used, it never picks
// whose save is read or written.
#include <cstddef>

namespace server::backend {
class DispatchTable;
}

namespace server::saves {

// The largest profile document the server keeps.
inline constexpr size_t kMaxDocumentBytes = 256 * 1024;
// How many versions of a player's save are kept; older ones are dropped as new ones arrive.
inline constexpr int kKeptVersions = 5;

void RegisterSaveHandlers(backend::DispatchTable& table);

}  // namespace server::saves
