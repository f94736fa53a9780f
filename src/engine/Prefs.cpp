/*
 * Keeps settings by key in memory, with a file behind them if one was opened. Reads look only at
 * the map; a change goes through RefuseIfClosed and BeforeWrite, then to the file, then to the
 * map. Changes inside a batch share one file transaction, which EndBatch commits when the
 * outermost scope ends. UseMemory or OpenFile must come before the first change: until then reads
 * give their defaults and changes are recorded as lost.
 */
#include "engine/Prefs.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <system_error>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/PrefsStore.h"
#include "engine/World.h"

namespace engine {

namespace {

// Reads come from values; in file mode every change reaches the file first and values follows
// only once the file has it, so the two never disagree.
struct State {
    // Tells whether changes are accepted; a null file cannot, since it is also null in memory
    // mode.
    bool open = false;
    PrefsMap values;
    std::unique_ptr<PrefsStore> file;
    std::string writeFailure;  // the first lost write, for the app to stop on
    int batchDepth = 0;         // open PrefsBatch scopes, the frame's batch included
    bool frameBatch = false;    // BatchRestOfFrame holds one level of batchDepth
    bool transaction = false;   // the file has an open transaction for the batch
    bool batchWrote = false;
    // Three SetInt calls outside a batch add 3, the same three inside one batch add 1. Memory mode
    // counts the same way.
    uint64_t syncs = 0;
};

State& TheState() {
    static State state;
    return state;
}

// The result points into the map, so use it before the next change.
const PrefValue* Find(std::string_view key) {
    const State& s = TheState();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &it->second;
}

// A key held as another type reads as missing, without conversion: after SetInt("a", 3),
// GetFloat("a", 1.5f) returns 1.5.
template <typename T>
const T* FindAs(std::string_view key) {
    const PrefValue* value = Find(key);
    return value ? std::get_if<T>(value) : nullptr;
}

// Every failure is logged, but only the first is kept, until Close clears it.
void RecordLostWrite(std::string message) {
    Log::Error(message);
    std::string& first = TheState().writeFailure;
    if (first.empty()) first = std::move(message);
}

bool RefuseIfClosed(std::string_view what, std::string_view key) {
    if (TheState().open) return false;
    RecordLostWrite(fmt::format("Prefs: {} '{}' ignored: no preferences store is open", what, key));
    return true;
}

// The write that fills error is itself an argument of this call, so error must stay a reference: a
// copy could be taken before the write ran.
bool Reached(bool written, std::string_view what, std::string_view key, const std::string& error) {
    if (!written) RecordLostWrite(fmt::format("Prefs: {} '{}' failed: {}", what, key, error));
    return written;
}

// Called before each write: inside a batch the first write opens the file's transaction;
// outside one the write is its own synced commit.
void BeforeWrite() {
    State& s = TheState();
    if (s.batchDepth == 0) {
        ++s.syncs;
        return;
    }
    // Set ahead of the file test so that a batch in memory mode is counted too.
    s.batchWrote = true;
    // After a failed Begin, transaction stays false, so the next write of the batch tries again.
    if (!s.file || s.transaction) return;
    std::string error;
    // A held lock leaves the writes to commit one by one, as outside a batch.
    if (s.file->Begin(error)) s.transaction = true;
    else Log::Warning(fmt::format("Prefs: batch not started ({}); writing one by one", error));
}

void EndBatch() {
    State& s = TheState();
    // Only the outermost scope goes on: with two scopes open, the first end takes the depth from 2
    // to 1 and returns, the second takes it to 0 and commits.
    if (s.batchDepth == 0 || --s.batchDepth > 0) return;
    if (s.batchWrote) ++s.syncs;
    s.batchWrote = false;
    if (!s.transaction) return;
    s.transaction = false;
    std::string error;
    if (s.file && !s.file->Commit(error)) RecordLostWrite(fmt::format("Prefs: batch commit failed: {}", error));
}

void EndFrameBatch() {
    State& s = TheState();
    if (!s.frameBatch) return;
    // Cleared first, so that the frame's level is given back once even if both hooks run.
    s.frameBatch = false;
    EndBatch();
}

// T is the type kept and V the type passed in: SetString hands over a string_view, but a
// std::string of its own is stored.
template <typename T, typename V>
void Store(std::string_view key, V value) {
    PrefsMap& values = TheState().values;
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), T(value));
    } else if (T* same = std::get_if<T>(&it->second)) {
        *same = value;  // a string reuses its buffer
    } else {
        // The key held another type, so the value changes type along with its content.
        it->second = T(value);
    }
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const int* value = FindAs<int>(key);
    return value ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = FindAs<float>(key);
    return value ? *value : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = FindAs<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    if (RefuseIfClosed("SetInt", key)) return;
    BeforeWrite();
    std::string error;
    State& s = TheState();
    // On a failed write the map keeps its old value. Without a file the value goes straight to the
    // map.
    if (s.file && !Reached(s.file->WriteInt(key, value, error), "SetInt", key, error)) return;
    Store<int>(key, value);
}

// A missing key starts from defaultValue: AddInt("n", 5, 10) stores and returns 15.
int Prefs::AddInt(std::string_view key, int delta, int defaultValue) {
    const int sum = SaturatingAdd(GetInt(key, defaultValue), delta);
    SetInt(key, sum);
    return sum;
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (RefuseIfClosed("SetFloat", key)) return;
    BeforeWrite();
    std::string error;
    State& s = TheState();
    if (s.file && !Reached(s.file->WriteFloat(key, value, error), "SetFloat", key, error)) return;
    Store<float>(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (RefuseIfClosed("SetString", key)) return;
    BeforeWrite();
    std::string error;
    State& s = TheState();
    if (s.file && !Reached(s.file->WriteString(key, value, error), "SetString", key, error)) return;
    Store<std::string>(key, value);
}

bool Prefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void Prefs::DeleteKey(std::string_view key) {
    if (RefuseIfClosed("DeleteKey", key)) return;
    BeforeWrite();
    std::string error;
    State& s = TheState();
    if (s.file && !Reached(s.file->Delete(key, error), "DeleteKey", key, error)) return;
    // Deleting a key that is not there is no error, though it still counts as a write.
    if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
}

void Prefs::DeleteAll() {
    if (RefuseIfClosed("DeleteAll", "*")) return;
    BeforeWrite();
    std::string error;
    State& s = TheState();
    if (s.file && !Reached(s.file->DeleteAll(error), "DeleteAll", "*", error)) return;
    s.values.clear();
}

std::optional<PrefValue> Prefs::Get(std::string_view key) {
    const PrefValue* value = Find(key);
    if (!value) return std::nullopt;
    return *value;
}

// Returns copies, so a caller may delete keys while walking the list.
std::vector<std::string> Prefs::Keys() {
    std::vector<std::string> keys;
    keys.reserve(TheState().values.size());
    for (const auto& [key, value] : TheState().values) keys.push_back(key);
    return keys;
}

void Prefs::UseMemory() {
    Close();
    TheState().open = true;
}

// The current store is closed before the new one is tried, so a failed open leaves no store at
// all, and later changes are refused.
PrefsOpenResult Prefs::OpenFile(const std::string& path) {
    Close();
    State& s = TheState();
    PrefsOpenResult result;
    s.file = PrefsStore::Open(path, s.values, result.error);
    if (!s.file) {
        result.error = fmt::format("Prefs: cannot open preferences file {}", result.error);
        Log::Error(result.error);
        return result;
    }
    s.open = true;
    result.ok = true;
    Log::Info(fmt::format("Prefs: opened {} ({} keys)", path, s.values.size()));
    return result;
}

// batchDepth and frameBatch are left alone, because scopes still alive will each take their level
// back. If another file is opened meanwhile, the next write in such a scope begins a new
// transaction there.
void Prefs::Close() {
    State& s = TheState();
    // What a batch still holds is committed before the file goes.
    if (s.transaction && s.file) {
        std::string error;
        if (!s.file->Commit(error)) Log::Error(fmt::format("Prefs: batch commit at close failed: {}", error));
    }
    s.transaction = false;
    s.batchWrote = false;
    s.file.reset();
    s.values.clear();
    s.open = false;
    s.writeFailure.clear();
}

// May be called many times in a frame: the first call adds one level to batchDepth and the rest
// change nothing. The level is given back at the end of the frame or on a world reset.
void Prefs::BatchRestOfFrame() {
    State& s = TheState();
    // The hooks are added once per process, on first use; adding them on each call would pile them
    // up.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddFrameHook(FramePhase::EndOfFrame, [] { EndFrameBatch(); });
        World::AddResetHook([] { EndFrameBatch(); });
    }
    if (s.frameBatch) return;
    s.frameBatch = true;
    ++s.batchDepth;
}

uint64_t Prefs::syncCount() { return TheState().syncs; }
bool Prefs::batchOpen() { return TheState().batchDepth > 0; }

// Opening a scope does not touch the file; the transaction waits for the first write, so a batch
// without writes commits nothing.
PrefsBatch::PrefsBatch() { ++TheState().batchDepth; }
PrefsBatch::~PrefsBatch() { EndBatch(); }

const std::string& Prefs::WriteFailure() { return TheState().writeFailure; }

bool Prefs::IsOpen() { return TheState().open; }

const std::string& Prefs::FilePath() {
    // Static because the caller gets a reference, which must stay valid after the return.
    static const std::string none;
    const State& s = TheState();
    return s.file ? s.file->path() : none;
}

// The first usable variable wins. VOIDRUSH_PREFS is returned as it stands and no folder is made
// for it; with only HOME=/home/u set, the result is /home/u/.local/share/voidrush/prefs.sqlite. An
// empty result means no location was found.
std::string Prefs::DefaultPath() {
    namespace fs = std::filesystem;
    auto env = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        // getenv gives null for an unset variable, which a std::string cannot be built from; unset
        // and empty are thus treated alike.
        return value ? value : "";
    };
    if (std::string path = env("VOIDRUSH_PREFS"); !path.empty()) return path;

    fs::path folder;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
    if (fs::path xdg = env("XDG_DATA_HOME"); xdg.is_absolute()) {
        folder = xdg / "voidrush";
    } else if (std::string home = env("HOME"); !home.empty()) {
        folder = fs::path(home) / ".local" / "share" / "voidrush";
    } else {
        Log::Error("Prefs: no default location: none of VOIDRUSH_PREFS, XDG_DATA_HOME, HOME is set");
        return {};
    }
    // With an error code the call reports failure instead of throwing; the path is returned either
    // way.
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Log::Error(fmt::format("Prefs: cannot create folder {}: {}", folder.string(), ec.message()));
    return (folder / "prefs.sqlite").string();
}

}  // namespace engine
