#pragma once
// The preferences store: integers, floats and strings by key, each write durable when it
// returns, unless a batch is open: then the batch's writes become durable together, with one
// sync, when it ends, and a crash before that loses the batch's writes only (never a torn
// store). Reads see every write at once either way. One static store per process, used from the
// main thread only. Nothing is open at start: the app opens the file (OpenFile) and tests take a
// fresh memory store (UseMemory).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A stored value keeps its type: a key written as a float does not read as an int.
using PrefValue = std::variant<int, float, std::string>;

// Sorted by key; transparent so lookups by string_view allocate nothing.
using PrefsMap = std::map<std::string, PrefValue, std::less<>>;

struct PrefsOpenResult {
    bool ok = false;
    std::string error;  // names the path and the cause when !ok
    explicit operator bool() const { return ok; }
};

class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    // Stores the int under key plus delta, held at the ends of the int range; returns it.
    static int AddInt(std::string_view key, int delta, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every write outside a batch is already on disk when it returns; kept for the callers that
    // ask for it.
    static void Save() {}

    // Opens a batch that the end of the current frame commits (joins it when one is open): for
    // the many writes a screen makes while it sets itself up, which can all be made again.
    static void BatchRestOfFrame();
    // How many durable commits (each one sync of the file) the store has made since the process
    // started: one per write outside a batch, one per batch that wrote something. The memory
    // store counts what a file would have done.
    static uint64_t syncCount();
    static bool batchOpen();

    // Why the first write since the store was opened did not reach the file (or was refused
    // because nothing is open); empty while every write has landed. The player's progress after
    // such a write would be lost, so the app stops when this is set. Cleared by UseMemory,
    // OpenFile and Close.
    static const std::string& WriteFailure();

    // The stored value with its type, or nothing when the key is absent.
    static std::optional<PrefValue> Get(std::string_view key);
    static std::vector<std::string> Keys();

    // Replaces whatever was open by a fresh, empty store that lives in memory.
    static void UseMemory();
    // Closes whatever was open, then opens (or creates) the SQLite file at path. A file that
    // cannot be used as a preferences file is reported and left exactly as it was; the store
    // then stays unopened and refuses writes.
    static PrefsOpenResult OpenFile(const std::string& path);
    static void Close();
    static bool IsOpen();
    // The open file's path; empty for the memory store or when nothing is open.
    static const std::string& FilePath();

    // $VOIDRUSH_PREFS, else $XDG_DATA_HOME/voidrush/prefs.sqlite, else
    // $HOME/.local/share/voidrush/prefs.sqlite; creates the voidrush folder of the last two.
    // Empty when none of these variables is set.
    static std::string DefaultPath();
};

// A scope whose writes are committed as one transaction, with one sync, when the outermost open
// scope ends. Scopes nest; the store's promise holds at the end of the outermost one.
class PrefsBatch {
public:
    PrefsBatch();
    ~PrefsBatch();
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;
};

}  // namespace engine
