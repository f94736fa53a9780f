#include "server/saves/Saves.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "backend/messages/SaveMessages.h"
#include "server/backend/Dispatch.h"
#include "server/clock/ServerClock.h"
#include "server/social/Social.h"
#include "server/store/Statement.h"
#include "server/store/Store.h"

namespace server::saves {

namespace {

using namespace VaskClientLib::Message;
using namespace VaskClientLib::Message::Impl;
using backend::RequestContext;

// A refused body: the document is missing, too large or not JSON. Nothing is stored.
constexpr int32_t kStatusBadDocument = 400;
// The store could not take the save; nothing of it was kept.
constexpr int32_t kStatusStoreFailed = 500;

struct Stored {
    int32_t version = 0;
    std::string document;
};

std::optional<Stored> Latest(sqlite3* db, const std::string& player) {
    Statement latest(db, "SELECT version, document FROM saves WHERE player_id = ?1 ORDER BY version DESC LIMIT 1");
    latest.Text(1, player);
    if (latest.Step() != SQLITE_ROW) return std::nullopt;
    return Stored{static_cast<int32_t>(latest.ColumnInt(0)), latest.ColumnText(1).value_or("")};
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The save an id names is the caller's own, or that of an account the caller signed in to with a
// verified token (a second device of the same account shares its save).
// Takes the document when the sender's version is at least the stored one, as the stored version
// plus one, dropping versions beyond the kept few; otherwise answers the stored document. Reading
// the stored version and writing the new one is one transaction, so two saves of one player never
// both take the same number.
SaveGameVersionedResponse Save(const Nullable<SavedDataVersioned>& sent, VaskClientLib::Data::DeviceType deviceType,
                               const RequestContext& context) {
    SaveGameVersionedResponse response;
    const std::string document = sent ? sent->data.value_or("") : "";
    if (!sent || document.empty() || document.size() > kMaxDocumentBytes ||
        !nlohmann::json::accept(document)) {
        response.status = kStatusBadDocument;
        return response;
    }
    const int64_t now = context.clock.NowUnixSeconds();
    const bool ok = context.store.WithConnection([&](sqlite3* db) {
        if (!Exec(db, "BEGIN IMMEDIATE")) return false;
        const bool done = [&] {
            const std::string owner = social::SaveOwner(db, context.playerId, sent->id.value_or(""));
            const std::optional<Stored> stored = Latest(db, owner);
            const int32_t storedVersion = stored ? stored->version : 0;
            if (stored && sent->version < storedVersion) {
                response.accepted = false;
                response.version = storedVersion;
                response.data = stored->document;
                return true;
            }
            Statement insert(db, "INSERT INTO saves (player_id, version, document, device_type, saved_at)"
                                 " VALUES (?1, ?2, ?3, ?4, ?5)");
            insert.Text(1, owner);
            insert.Int(2, int64_t{storedVersion} + 1);
            insert.Text(3, document);
            insert.Int(4, static_cast<int64_t>(deviceType));
            insert.Int(5, now);
            if (insert.Step() != SQLITE_DONE) return false;
            Statement prune(db, "DELETE FROM saves WHERE player_id = ?1 AND version <= ?2");
            prune.Text(1, owner);
            prune.Int(2, int64_t{storedVersion} + 1 - kKeptVersions);
            if (prune.Step() != SQLITE_DONE) return false;
            response.accepted = true;
            response.version = storedVersion + 1;
            return true;
        }();
        if (done && Exec(db, "COMMIT")) return true;
        Exec(db, "ROLLBACK");
        return false;
    });
    if (!ok) {
        response = SaveGameVersionedResponse{};
        response.status = kStatusStoreFailed;
    }
    return response;
}

}  // namespace

void RegisterSaveHandlers(backend::DispatchTable& table) {
    table.Add(backend::Endpoint::General,
              backend::Typed<SaveGameVersionedRequest, SaveGameVersionedResponse>(
                  VaskRequestType::SAVE_GAME_VERSIONED, {},
                  [](const SaveGameVersionedRequest& request, const RequestContext& context) {
                      return Save(request.data, request.deviceType, context);
                  }));
    table.Add(backend::Endpoint::General,
              backend::Typed<SaveGameVersionedBatchRequest, SaveGameVersionedResponse>(
                  VaskRequestType::SAVE_GAME_VERSIONED_BATCH, {},
                  [](const SaveGameVersionedBatchRequest& request, const RequestContext& context) {
                      return Save(request.data, request.deviceType, context);
                  }));
    table.Add(backend::Endpoint::General,
              backend::Typed<LoadGameVersionedRequest, LoadGameVersionedResponse>(
                  VaskRequestType::LOAD_GAME_VERSIONED, {},
                  [](const LoadGameVersionedRequest& request, const RequestContext& context) {
                      LoadGameVersionedResponse response;
                      std::optional<Stored> stored;
                      context.store.WithConnection([&](sqlite3* db) {
                          stored = Latest(db, social::SaveOwner(db, context.playerId, request.id.value_or("")));
                          return true;
                      });
                      if (stored) {
                          SavedDataVersioned data;
                          data.id = request.id;
                          data.data = stored->document;
                          data.version = stored->version;
                          response.data = data;
                          response.outdated = request.version < stored->version;
                      }
                      return response;
                  }));
}

}  // namespace server::saves
