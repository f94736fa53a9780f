#pragma once
// The versioned cloud save (codes 80, 81, 82). Each player holds one save, keyed by the player
// the bearer token names. The id in a body must be the caller's own or an account the caller
// signed in to (the dispatch answers 403 to any other, and nothing is read or written); an
// account's id names the save of the player it was first linked to.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {
class Store;
}
namespace server::backend {
class DispatchTable;
}

namespace server::saves {

// The largest profile document the server keeps.
inline constexpr size_t kMaxDocumentBytes = 256 * 1024;
// How many versions of a player's save are kept; older ones are dropped as new ones arrive.
inline constexpr int kKeptVersions = 5;

void RegisterSaveHandlers(backend::DispatchTable& table);

// A document the server keeps: not empty, at most kMaxDocumentBytes, and JSON nested at most
// 64 deep.
bool IsStorableDocument(std::string_view document);

struct StoredSave {
    int32_t version = 0;
    std::string document;
};
// The newest save of a player, or nothing when the player has none.
std::optional<StoredSave> LatestSave(Store& store, const std::string& playerId);

struct SaveWritten {
    enum class Result { Taken, Refused, BadDocument, StoreFailed } result = Result::StoreFailed;
    // Taken: the version now stored; Refused: the stored version, whose document is `stored`.
    int32_t version = 0;
    std::string stored;
};
// The version rule of every save: a version below 0 or a document that is not storable is
// refused (BadDocument); taken when `sentVersion` is at least the stored version, as the
// stored version plus one (older versions beyond the kept few are dropped); refused otherwise,
// answering the stored document. `saveId` is the id the sender named: the caller's own, or an
// account the caller signed in to (empty: the caller's own).
SaveWritten WriteSave(Store& store, const std::string& callerId, std::string_view saveId, int32_t sentVersion,
                      const std::string& document, int deviceType, int64_t now);

}  // namespace server::saves
