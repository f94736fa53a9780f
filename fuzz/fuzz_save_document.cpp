// Any bytes as a cloud-save document and its version, as codes 80 and 81 hand them to the save
// store: a document is stored whole when it is JSON within the size and nesting bounds and the
// version is a count of saves, or refused with nothing stored; a stored one reads back the same.
// Input: [version: 4 bytes, little-endian][document].
#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "server/saves/Saves.h"
#include "server/store/Store.h"

namespace {

server::Store& SharedStore() {
    static std::unique_ptr<server::Store> store = [] {
        auto opened = server::Store::Open(":memory:").store;
        opened->WithConnection([](sqlite3* db) {
            return sqlite3_exec(db, "INSERT INTO players (id, device_id, secret_sha256, created_at) VALUES ('PLAYERAAAA', 'd', x'00', 0)",
                                nullptr, nullptr, nullptr);
        });
        return opened;
    }();
    return *store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    if (size < 4) return 0;
    int32_t version = 0;
    std::memcpy(&version, data, sizeof version);
    const std::string document(fuzzsupport::Text(data + 4, size - 4));
    server::Store& store = SharedStore();
    const auto written = server::saves::WriteSave(store, "PLAYERAAAA", "", version, document, 1, 1000);
    if (written.result == server::saves::SaveWritten::Result::Taken) {
        if (!server::saves::IsStorableDocument(document) || version < 0) __builtin_trap();
        const auto stored = server::saves::LatestSave(store, "PLAYERAAAA");
        if (!stored || stored->document != document) __builtin_trap();
        store.WithConnection([](sqlite3* db) { return sqlite3_exec(db, "DELETE FROM saves", nullptr, nullptr, nullptr); });
    }
    return 0;
}
