#include "server/saves/Saves.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "backend/messages/SaveMessages.h"
#include "server/backend/Dispatch.h"
#include "server/backend/Nesting.h"
#include "server/clock/ServerClock.h"
#include "server/social/Social.h"
#include "server/store/Db.h"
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

std::optional<StoredSave> Latest(db::Connection& db, const std::string& player) {
    db::Statement latest(db, "SELECT version, document FROM saves WHERE player_id = ?1 ORDER BY version DESC LIMIT 1");
    latest.Text(1, player);
    if (latest.Step() != db::kRow) return std::nullopt;
    return StoredSave{static_cast<int32_t>(latest.ColumnInt(0)), latest.ColumnText(1).value_or("")};
}

SaveGameVersionedResponse Save(const Nullable<SavedDataVersioned>& sent, VaskClientLib::Data::DeviceType deviceType,
                               const RequestContext& context) {
    SaveGameVersionedResponse response;
    if (!sent) {
        response.status = kStatusBadDocument;
        return response;
    }
    const SaveWritten written = WriteSave(context.store, context.playerId, sent->id.value_or(""), sent->version,
                                          sent->data.value_or(""), static_cast<int>(deviceType),
                                          context.clock.NowUnixSeconds());
    switch (written.result) {
        case SaveWritten::Result::Taken:
            response.accepted = true;
            response.version = written.version;
            break;
        case SaveWritten::Result::Refused:
            response.accepted = false;
            response.version = written.version;
            response.data = written.stored;
            break;
        case SaveWritten::Result::BadDocument: response.status = kStatusBadDocument; break;
        case SaveWritten::Result::StoreFailed: response.status = kStatusStoreFailed; break;
    }
    return response;
}

}  // namespace

bool IsStorableDocument(std::string_view document) {
    return !document.empty() && document.size() <= kMaxDocumentBytes && backend::AcceptJson(document);
}

std::optional<StoredSave> LatestSave(Store& store, const std::string& playerId) {
    std::optional<StoredSave> stored;
    store.WithDbReader([&](db::Connection& db) {
        stored = Latest(db, playerId);
        return true;
    });
    return stored;
}

// The save an id names is the caller's own, or that of an account the caller signed in to with a
// verified token (a second device of the same account shares its save); the dispatch refuses any
// other id (HTTP 403) before a save or load runs. Reading the stored
// version and writing the new one is one transaction, so two saves of one player never both take
// the same number.
SaveWritten WriteSave(Store& store, const std::string& callerId, std::string_view saveId, int32_t sentVersion,
                      const std::string& document, int deviceType, int64_t now) {
    SaveWritten written;
    // A version is a count of saves: below 0 it is no version at all (not a first save).
    if (!IsStorableDocument(document) || sentVersion < 0) {
        written.result = SaveWritten::Result::BadDocument;
        return written;
    }
    // On PostgreSQL the same steps run in the database's own function, in one round trip: the
    // player's row locked, the newest version read under the lock, the new one written and the
    // oldest pruned (a save made three round trips, and under a crowd of saves the trips were the
    // database's work).
    if (store.dialect() == db::Dialect::Postgres) {
        const bool ok = store.WithDbConcurrent([&](db::Connection& db) {
            written = SaveWritten{};
            const std::string owner = social::SaveOwner(db, callerId, saveId);
            db::Statement write(db, "SELECT taken, version, document FROM voidrush_write_save(?1, ?2, ?3, ?4, ?5, ?6)");
            if (!write) return false;
            write.Text(1, owner);
            write.Int(2, sentVersion);
            write.Text(3, document);
            write.Int(4, static_cast<int64_t>(deviceType));
            write.Int(5, now);
            write.Int(6, kKeptVersions);
            if (write.Step() != db::kRow) return false;
            written.version = static_cast<int32_t>(write.ColumnInt(1));
            if (write.ColumnInt(0) == 1) {
                written.result = SaveWritten::Result::Taken;
            } else {
                written.result = SaveWritten::Result::Refused;
                written.stored = write.ColumnText(2).value_or("");
            }
            return true;
        });
        if (!ok) written = SaveWritten{};
        return written;
    }
    const bool ok = store.WithDbConcurrent([&](db::Connection& db) {
        written = SaveWritten{};  // the work may run again (see WithDbConcurrent)
        if (!db.Begin()) return false;
        const bool done = [&] {
            const std::string owner = social::SaveOwner(db, callerId, saveId);
            const std::optional<StoredSave> stored = Latest(db, owner);
            const int32_t storedVersion = stored ? stored->version : 0;
            if (stored && sentVersion < storedVersion) {
                written.result = SaveWritten::Result::Refused;
                written.version = storedVersion;
                written.stored = stored->document;
                return true;
            }
            db::Statement insert(db, "INSERT INTO saves (player_id, version, document, device_type, saved_at)"
                                 " VALUES (?1, ?2, ?3, ?4, ?5)");
            insert.Text(1, owner);
            insert.Int(2, int64_t{storedVersion} + 1);
            insert.Text(3, document);
            insert.Int(4, static_cast<int64_t>(deviceType));
            insert.Int(5, now);
            // The version is the newest one under the writer's turn plus one, so no key refuses it.
            if (!insert.StepLater()) return false;
            db::Statement prune(db, "DELETE FROM saves WHERE player_id = ?1 AND version <= ?2");
            prune.Text(1, owner);
            prune.Int(2, int64_t{storedVersion} + 1 - kKeptVersions);
            if (!prune.StepLater()) return false;
            written.result = SaveWritten::Result::Taken;
            written.version = storedVersion + 1;
            return true;
        }();
        if (done && db.Commit()) return true;
        db.Rollback();
        return false;
    });
    if (!ok) written = SaveWritten{};
    return written;
}

void RegisterSaveHandlers(backend::DispatchTable& table) {
    table.Add(backend::Endpoint::General,
              backend::Typed<SaveGameVersionedRequest, SaveGameVersionedResponse>(
                  VaskRequestType::SAVE_GAME_VERSIONED, {"data.id"},
                  [](const SaveGameVersionedRequest& request, const RequestContext& context) {
                      return Save(request.data, request.deviceType, context);
                  }));
    table.Add(backend::Endpoint::General,
              backend::Typed<SaveGameVersionedBatchRequest, SaveGameVersionedResponse>(
                  VaskRequestType::SAVE_GAME_VERSIONED_BATCH, {"data.id"},
                  [](const SaveGameVersionedBatchRequest& request, const RequestContext& context) {
                      return Save(request.data, request.deviceType, context);
                  }));
    table.Add(backend::Endpoint::General,
              backend::Typed<LoadGameVersionedRequest, LoadGameVersionedResponse>(
                  VaskRequestType::LOAD_GAME_VERSIONED, {"id"},
                  [](const LoadGameVersionedRequest& request, const RequestContext& context) {
                      LoadGameVersionedResponse response;
                      std::optional<StoredSave> stored;
                      // A read: it waits for no writer, and sees every save committed before it.
                      context.store.WithDbReader([&](db::Connection& db) {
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
