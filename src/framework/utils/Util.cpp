/*
 * Offers random draws behind one lock and tolerant reads from JSON objects. The draws and the
 * reseeding share a single stream, so each takes the lock before touching it. The readers go
 * through Find and, for single values, turn what they find into text with TextOf before parsing,
 * so a number and the same number in quotes read alike.
 */
#include "framework/utils/Util.h"

#include <charconv>
#include <chrono>
#include <cmath>

namespace {

std::mutex& SyncLock() {
    static std::mutex m;
    return m;
}

engine::RandomStream& Rand() {
    static engine::RandomStream rand(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return rand;
}

// A dict that is not an object, a missing key and a null value all give nullptr. The pointer leads
// into dict and is valid only as long as that value is.
const nlohmann::json* Find(const nlohmann::json& dict, std::string_view key) {
    if (!dict.is_object()) return nullptr;
    auto it = dict.find(key);
    if (it == dict.end() || it->is_null()) return nullptr;
    return &*it;
}

// The whole text must be used up: 12 parses, while 12a and, for an integer, 12.5 do not.
template <class N>
std::optional<N> ParseWhole(std::string_view text, N& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc{} || p != text.data() + text.size() || text.empty()) return std::nullopt;
    return out;
}

std::optional<float> ParseFloat(std::string_view text) {
    // Tolerate surrounding blanks as the usual number parse does.
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars does not accept a leading plus sign. It does accept inf and nan, which the
    // isfinite test below turns away.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float v = 0.0f;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || p != text.data() + text.size() || text.empty() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

int Util::RandomSyncLockInt(int min, int max) {
    std::lock_guard lock(SyncLock());
    if (max < min) return min;
    // max + 1 would overflow at INT_MAX; draw over the span in 64 bits instead.
    int64_t span = static_cast<int64_t>(max) - min + 1;
    // Both ends can be drawn: for 1 to 3 the span is 3, and a raw draw of 7 leaves remainder 1 and
    // returns 2.
    return static_cast<int>(min + static_cast<int64_t>(Rand().NextUInt() % static_cast<uint64_t>(span)));
}

std::optional<int> Util::RandomSyncLockData(const std::vector<int>& datas) {
    if (datas.empty()) {
        engine::Log::Error("Util.RandomSyncLockData: empty array");
        return std::nullopt;
    }
    std::lock_guard lock(SyncLock());
    return datas[static_cast<size_t>(Rand().Range(0, static_cast<int>(datas.size())))];
}

float Util::RandomSyncLockFloat(float min, float max) {
    std::lock_guard lock(SyncLock());
    if (!(max > min)) return min;
    // Results lie on steps of 0.01 from min. The small addition saves the last step from float
    // error: 0 to 0.29 gives about 28.9999992, which floor would cut to 28 instead of 29.
    int steps = static_cast<int>(std::floor((static_cast<double>(max) - min) * 100.0 + 1e-6));
    int k = Rand().Range(0, steps + 1);
    // The cap is needed because the float sum can land slightly above max.
    return std::fmin(min + static_cast<float>(k) * 0.01f, max);
}

void Util::SeedSyncLock(uint32_t seed) {
    std::lock_guard lock(SyncLock());
    Rand().InitState(seed);
}

// Strings come back without quotes, whereas numbers, arrays and objects become their JSON text.
std::string Util::TextOf(const nlohmann::json& v) {
    if (v.is_null()) return {};
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    return v.dump();
}

std::string Util::TryGetDictString(const nlohmann::json& dict, std::string_view key) {
    const nlohmann::json* v = Find(dict, key);
    return v ? TextOf(*v) : std::string();
}

int Util::TryGetDictInt(const nlohmann::json& dict, std::string_view key) {
    const nlohmann::json* v = Find(dict, key);
    if (!v) return 0;
    std::string text = TextOf(*v);
    std::string_view s = text;
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int out = 0;
    return ParseWhole(s, out).value_or(0);
}

float Util::TryGetDictFloat(const nlohmann::json& dict, std::string_view key) {
    const nlohmann::json* v = Find(dict, key);
    return v ? ParseFloat(TextOf(*v)).value_or(0.0f) : 0.0f;
}

std::optional<std::vector<float>> Util::TryGetDictFloats(const nlohmann::json& dict, std::string_view key) {
    const nlohmann::json* v = Find(dict, key);
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<float> out;
    out.reserve(v->size());
    for (const auto& e : *v) {
        auto f = ParseFloat(TextOf(e));
        // One bad element, null included, rejects the whole list. An empty array is still a valid,
        // empty result.
        if (!f) {
            engine::Log::Error("Util.TryGetDictFloats: '" + TextOf(e) + "' under " + std::string(key) +
                               " is not a number");
            return std::nullopt;
        }
        out.push_back(*f);
    }
    return out;
}

std::optional<nlohmann::json> Util::TryGetDictByDict(const nlohmann::json& topUser, std::string_view key) {
    const nlohmann::json* v = Find(topUser, key);
    if (!v || !v->is_object()) return std::nullopt;
    // The caller gets a copy, so changes to it do not reach topUser.
    return *v;
}

engine::Routine Util::IDelayForSecond(float second, std::function<void()> callback) {
    co_await engine::WaitForSeconds{second};
    if (callback) callback();
    // Whoever awaits this routine resumes only after this further wait, not directly after the
    // callback.
    co_await engine::NextFrame{};
}
