// Any bytes as the profile file: it opens with its readable rows or is refused with a message,
// and an opened file takes writes or reports them failed.
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/PrefsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    const std::filesystem::path file = fuzzsupport::ResourceRoot() / "profile.db";
    for (const char* extra : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        std::filesystem::remove(file.string() + extra, ignored);
    }
    fuzzsupport::WriteResource("profile.db", fuzzsupport::Text(data, size));
    engine::PrefsMap values;
    std::string error;
    auto store = engine::PrefsStore::Open(file.string(), values, error);
    if (!store) return 0;
    (void)store->WriteInt("fuzz_int", 7, error);
    (void)store->WriteString("fuzz_text", "seven", error);
    for (const auto& [key, value] : values) (void)store->Delete(key, error);
    (void)store->DeleteAll(error);
    return 0;
}
