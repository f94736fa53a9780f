/*
 * Turns JSON documents into typed level records and reports the first fault with its record index
 * and key. LoadDocument fetches and parses a file, ReadFile walks the top-level array, and the
 * reader for one record pulls its fields through Record, which converts them with ReadInt,
 * ReadFloat and ReadBool. Numbers and booleans may also be written as strings. A ReadError is
 * filled in stages: Record sets key and message, then ReadFile adds the index. A record that fails
 * is dropped whole, never returned half read.
 */
#include "enemies/leveldata/LevelDataReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace leveldata {

using nlohmann::json;

// Gives text such as: record 3, key "Hp": not an integer. The index counts from 0, and the key
// part is left out when the fault concerns the whole record or file.
std::string ReadError::Describe() const {
    std::string s = "record " + std::to_string(record);
    if (!key.empty()) s += ", key \"" + key + "\"";
    return s + ": " + message;
}

namespace {

// Takes one optional sign and then digits only: "+7" passes, while "", "-", " 7" and "7.0" fail.
// out is written only on success.
bool ParseIntText(std::string_view t, int& out) {
    if (t.empty()) return false;
    size_t i = 0;
    bool neg = false;
    if (t[0] == '+' || t[0] == '-') {
        neg = t[0] == '-';
        i = 1;
    }
    if (i >= t.size()) return false;
    int64_t v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        v = v * 10 + (t[i] - '0');
        // Tested after each digit, so v is at most 2^32 when the next step multiplies it by 10 and
        // a long digit string cannot overflow 64 bits.
        if (v > int64_t{1} << 32) return false;
    }
    // Negating before the range test lets "-2147483648" through, while "2147483648" is refused.
    if (neg) v = -v;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool ParseFloatText(std::string_view t, float& out) {
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty() || t[0] == '+') return false;
    float v = 0.0f;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    // Without the end test "1.5x" would read as 1.5. from_chars also understands "inf" and "nan",
    // which the finite test refuses.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool IEquals(std::string_view a, std::string_view b) {
    // Sizes are compared first because this form of std::equal would read past the end of a
    // shorter b. The casts are needed since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Reads the keys of one record; the first failure is kept in `error` and every later read
// fails, so a reader can chain its reads and test once.
class Record {
public:
    // Keeps references, so the JSON value and the error must outlive the reader. When the record
    // is not an object, the reads that follow do nothing.
    Record(const json& r, ReadError& e) : r_(r), e_(e) {
        if (!r_.is_object()) Fail("", "the record is not an object");
    }
    bool failed() const { return failed_; }
    // Also false after a failure, so the optional groups it guards are skipped.
    bool Has(const std::string& key) const { return !failed_ && r_.contains(key); }

    // The type of out picks the Value overload, so changing a struct field from int to float also
    // changes which values the file may hold.
    template <class T>
    void Req(const std::string& key, T& out) {
        if (failed_) return;
        auto it = r_.find(key);
        if (it == r_.end()) return Fail(key, "required key is missing");
        Value(key, *it, out);
    }
    // Only a missing key keeps the default. A key that is present with an unusable value, null
    // included, fails the record.
    template <class T>
    void Opt(const std::string& key, T& out) {
        if (failed_) return;
        auto it = r_.find(key);
        if (it != r_.end()) Value(key, *it, out);
    }
    void Fail(const std::string& key, std::string message) {
        if (failed_) return;
        failed_ = true;
        e_.key = key;
        e_.message = std::move(message);
    }

private:
    void Value(const std::string& key, const json& v, int& out) {
        if (auto x = ReadInt(v)) out = *x;
        else Fail(key, "not an integer");
    }
    void Value(const std::string& key, const json& v, float& out) {
        if (auto x = ReadFloat(v)) out = *x;
        else Fail(key, "not a decimal number");
    }
    void Value(const std::string& key, const json& v, bool& out) {
        if (auto x = ReadBool(v)) out = *x;
        else Fail(key, "not a boolean");
    }

    const json& r_;
    ReadError& e_;
    bool failed_ = false;
};

// A count of indexed keys that follow it; negative counts are refused.
void Count(Record& rec, const char* key, int& n) {
    rec.Req(key, n);
    if (!rec.failed() && n < 0) rec.Fail(key, "a count cannot be negative");
}

// With keys "x" and "y", a count of 2 reads x0, y0, x1 and y1. Testing failed() in the loop ends
// it at the first missing key, so an oversized count costs no more than the points really present.
void Points(Record& rec, const char* xKey, const char* yKey, int n, std::vector<engine::Vector3>& out) {
    out.clear();
    for (int i = 0; i < n && !rec.failed(); ++i) {
        float x = 0.0f, y = 0.0f;
        rec.Req(xKey + std::to_string(i), x);
        rec.Req(yKey + std::to_string(i), y);
        if (!rec.failed()) out.push_back({x, y, 0.0f});
    }
}

// Callers must name T, which cannot be deduced from the arguments. An empty array gives no records
// and no error. A fault at index 3 leaves the three earlier records in the result beside the
// error, so records alone does not show whether the file was read to its end.
template <class T, class F>
ReadResult<T> ReadFile(const json& doc, F readOne) {
    ReadResult<T> result;
    if (!doc.is_array()) {
        result.error = ReadError{0, "", "the file is not an array of records"};
        return result;
    }
    for (size_t i = 0; i < doc.size(); ++i) {
        ReadError e;
        std::optional<T> r = readOne(doc[i], e);
        if (!r) {
            e.record = i;
            result.error = e;
            break;
        }
        result.records.push_back(std::move(*r));
    }
    return result;
}

}  // namespace

std::optional<int> ReadInt(const json& v) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
        // Unsigned values take their own path because one above the signed 64-bit range would
        // change its value if read as int64_t.
        if (v.is_number_unsigned()) {
            const uint64_t u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
            return static_cast<int>(u);
        }
        const int64_t i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    // A whole number in decimal form counts as an integer: 5.0 gives 5, and 5.5 is refused. The
    // range test has to precede the cast, which is undefined for values that do not fit.
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
        if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return static_cast<int>(d);
    }
    if (v.is_string()) {
        int out = 0;
        if (ParseIntText(v.get_ref<const std::string&>(), out)) return out;
    }
    return std::nullopt;
}

// The finite test follows the narrowing to float, so a number such as 1e300, valid as a double, is
// refused.
std::optional<float> ReadFloat(const json& v) {
    if (v.is_number()) {
        const float f = v.get<float>();
        if (!std::isfinite(f)) return std::nullopt;
        return f;
    }
    if (v.is_string()) {
        float out = 0.0f;
        if (ParseFloatText(v.get_ref<const std::string&>(), out)) return out;
    }
    return std::nullopt;
}

// "True" and "FALSE" are accepted in any letter case; the numbers 0 and 1 are not booleans here.
std::optional<bool> ReadBool(const json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (IEquals(s, "true")) return true;
        if (IEquals(s, "false")) return false;
    }
    return std::nullopt;
}

// Reads run in a chain and are tested once at the end, because Record ignores everything after the
// first failure.
std::optional<EnemyObject> ReadEnemy(const json& record, ReadError& error) {
    Record rec(record, error);
    EnemyObject e;
    rec.Req("Hp", e.hp);
    rec.Req("point", e.pointForDie);
    rec.Req("isDrop", e.dropBonus);
    rec.Opt("dropType", e.dropType);
    rec.Req("percentDrop", e.percentBonus);
    rec.Req("isFire", e.isFire);
    rec.Req("isLoop", e.isLoop);
    rec.Req("timeLoop", e.timeLoop);
    rec.Req("delayStartFire", e.delayStartFire);
    rec.Req("speedBullet", e.speedBullet);
    rec.Opt("isFrozenAttack", e.isFrozenAttack);
    // Presence of the key, not its value, makes the group required: "isShield": false still needs
    // timeDelayShield. The groups in ReadPath work the same way.
    if (rec.Has("isShield")) {
        rec.Req("isShield", e.isShield);
        rec.Req("timeDelayShield", e.timeDelayShield);
    }
    rec.Opt("typeEnemy", e.typeEnemy);
    rec.Opt("dropBonusEnemy", e.dropBonusEnemy);
    rec.Opt("isFireBomb", e.isFireBomb);
    rec.Opt("elemTrailType", e.elemTrailType);
    rec.Opt("elemDBombType", e.elemDBombType);
    if (rec.failed()) return std::nullopt;
    // A speed outside the limits is pulled to the nearest one and does not fail the record.
    e.speedBullet = std::clamp(e.speedBullet, kMinBulletSpeed, kMaxBulletSpeed);
    return e;
}

// Optional groups are all or nothing: once the leading key is there, a missing companion fails the
// flight. The main points come from totalPaths, the second set from its own count, totalPathsV2,
// which may be 0.
std::optional<EnemyFlyObject> ReadPath(const json& record, ReadError& error) {
    Record rec(record, error);
    EnemyFlyObject f;
    rec.Req("isCuver", f.isCuver);
    rec.Req("loopPath", f.loopPath);
    rec.Req("delayTimeStart", f.delayTimeStart);
    rec.Req("durationMove", f.durationMove);
    rec.Req("hitToFly", f.hitTofly);
    rec.Req("durationHit", f.durationHit);
    rec.Req("jumpToChar", f.jumpToChar);
    rec.Req("delayJump", f.delayJump);
    rec.Req("moveToChar", f.moveToChar);
    rec.Req("durationMoveToChar", f.durationMoveToChar);
    rec.Req("newType", f.newType);
    rec.Opt("flyEndless", f.flyEndless);
    int n = 0;
    Count(rec, "totalPaths", n);
    Points(rec, "x", "y", n, f.paths);
    if (rec.Has("isSquidMove")) {
        rec.Req("isSquidMove", f.isSquidMove);
        rec.Req("timeDelayMoveSquid", f.timeDelayMoveSquid);
        rec.Req("durationSquidMove", f.durationSquidMove);
        rec.Req("durationBetweentSquidMove", f.durationBetweentSquidMove);
    }
    if (rec.Has("isMoveRound")) {
        rec.Req("isMoveRound", f.isMoveRound);
        rec.Req("isLoopMoveAroud", f.isLoopMoveAroud);
        rec.Req("delayStartMoveAround", f.delayStartMoveAround);
        rec.Req("delayNextMoveAround", f.delayNextMoveAround);
    }
    if (rec.Has("isSwapped")) {
        rec.Req("isSwapped", f.isSwapped);
        rec.Req("nextSwad", f.nextSwad);
    }
    if (rec.Has("isMoveType2")) {
        rec.Req("isMoveType2", f.isMoveType2);
        rec.Req("durationTransit", f.durationTransit);
        rec.Req("durationMove2", f.durationMove2);
        rec.Req("speedMove2", f.speedMove2);
        rec.Req("durationNextPointV2", f.durationNextPointV2);
    }
    rec.Opt("isNewApear", f.isNewApear);
    if (rec.Has("totalPathsV2")) {
        int m = 0;
        Count(rec, "totalPathsV2", m);
        Points(rec, "xV2", "yV2", m, f.pathsV2);
    }
    if (rec.Has("isSwappedEnemy")) {
        rec.Req("isSwappedEnemy", f.isSwappedEnemy);
        rec.Req("durationSwap", f.durationSwap);
        Count(rec, "totalPointSwapp", f.totalPointSwapp);
        rec.Req("idSwapp", f.idSwapp);
        // Swap points are single integers under ID0, ID1 and so on, and the loop ends at the first
        // bad one as in Points.
        for (int i = 0; i < f.totalPointSwapp && !rec.failed(); ++i) {
            int id = 0;
            rec.Req("ID" + std::to_string(i), id);
            if (!rec.failed()) f.pathsPointSwap.push_back(id);
        }
    }
    if (rec.Has("isTeleEnemy")) {
        rec.Req("isTeleEnemy", f.isTeleEnemy);
        rec.Req("timeBetwenMove", f.timeBetwenMove);
        rec.Req("durationMoveTele", f.durationMoveTele);
    }
    // A flight starts on its first point; only a teleporting enemy may come without one.
    if (!rec.failed() && f.paths.empty() && !f.isTeleEnemy) rec.Fail("totalPaths", "a flight needs at least one point");
    if (rec.failed()) return std::nullopt;
    // The two flags exclude each other after reading: if a record sets both, hitTofly wins.
    if (f.hitTofly) f.jumpToChar = false;
    return f;
}

std::optional<StoneObject> ReadRock(const json& record, ReadError& error) {
    Record rec(record, error);
    StoneObject s;
    rec.Req("x", s.x);
    rec.Req("isDrop", s.isDrop);
    rec.Req("point", s.point);
    rec.Req("type", s.type);
    rec.Req("percentDrop", s.percentDrop);
    rec.Req("hp", s.hp);
    rec.Req("speed", s.speed);
    rec.Req("delayTime", s.delayTime);
    if (rec.failed()) return std::nullopt;
    // Kept inside the integer range however large the file's numbers are.
    const int64_t percent = int64_t{s.percentDrop} + 3 * int64_t{s.type};
    // The stored chance is not the file's figure, since each step of type adds 3: percentDrop 10
    // with type 2 becomes 16.
    s.percentDrop = static_cast<int>(std::clamp<int64_t>(percent, std::numeric_limits<int32_t>::min(),
                                                          std::numeric_limits<int32_t>::max()));
    return s;
}

// The plain fields are read first, so by the time listWave is looked up the record is known to be
// an object. An empty listWave is accepted.
std::optional<LevelDesign> ReadLevel(const json& record, ReadError& error) {
    Record rec(record, error);
    LevelDesign d;
    rec.Req("level", d.level);
    rec.Req("timeFly", d.timeFly);
    rec.Req("speedFlyBullet", d.speedFlyBullet);
    rec.Req("delayFlyBullet", d.delayFlyBullet);
    if (rec.failed()) return std::nullopt;
    auto it = record.find("listWave");
    if (it == record.end()) {
        rec.Fail("listWave", "required key is missing");
        return std::nullopt;
    }
    if (!it->is_array()) {
        rec.Fail("listWave", "not an array of waves");
        return std::nullopt;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        // Each wave has its own reader and error, folded into the outer one on failure: a bad
        // goGroup in the third wave is reported as listWave[2].goGroup, and an entry that is no
        // object as listWave[2].
        ReadError we;
        Record w((*it)[i], we);
        WaveLevel wave;
        w.Req("wave", wave.wave);
        w.Req("maxEnemyFly", wave.maxEnemyFly);
        w.Req("maxFlyAttack", wave.maxFlyAttack);
        w.Req("goGroup", wave.goGroup);
        w.Req("typeFlyPath", wave.typeFlyPath);
        if (w.failed()) {
            rec.Fail("listWave[" + std::to_string(i) + "]" + (we.key.empty() ? "" : "." + we.key), we.message);
            return std::nullopt;
        }
        d.listWave.push_back(wave);
    }
    return d;
}

ReadResult<EnemyObject> ReadEnemyFile(const json& doc) { return ReadFile<EnemyObject>(doc, ReadEnemy); }
ReadResult<EnemyFlyObject> ReadPathFile(const json& doc) { return ReadFile<EnemyFlyObject>(doc, ReadPath); }
ReadResult<StoneObject> ReadRockFile(const json& doc) { return ReadFile<StoneObject>(doc, ReadRock); }
ReadResult<LevelDesign> ReadLevelDesignFile(const json& doc) { return ReadFile<LevelDesign>(doc, ReadLevel); }

// A missing file and malformed JSON both end in an empty result, told apart only by the log line.
// Whether the document is an array is left to ReadFile.
std::optional<json> LoadDocument(const std::string& path) {
    std::optional<std::string> text = engine::Resources::TryLoadText(path);
    if (!text) {
        engine::Log::Error("level data: \"" + path + "\" does not exist");
        return std::nullopt;
    }
    engine::JsonResult parsed = engine::TryParseJson(*text);
    if (!parsed) {
        engine::Log::Error("level data: \"" + path + "\" is not JSON: " + parsed.error);
        return std::nullopt;
    }
    return std::move(parsed.value);
}

// Slashes and backslashes are not in the allowed set, so a stem cannot contain a path separator,
// and ".." is refused anywhere, even in "a..b". "HZ6W1" passes; an empty stem fails.
bool IsSafeStem(std::string_view stem) {
    if (stem.empty() || stem.find("..") != std::string_view::npos) return false;
    return std::all_of(stem.begin(), stem.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' || c == '.';
    });
}

}  // namespace leveldata
