#pragma once
// Readers of the four level-data formats: enemy records, path records, rock records and the
// level-design table. Every value is judged by its text, the way the authoring tools write it:
//   integer  a JSON whole number (5.0 counts as 5) or a string of digits with an optional sign,
//            inside the 32-bit range; 2.5 is refused
//   decimal  a JSON number or a numeric string with "." as the point; never NaN or infinite
//   boolean  JSON true/false or the string "true"/"false" in any letter case; 0 and 1 are refused
// A file is read record by record; the first faulty record stops the reading and everything
// before it is kept, so a wave plays the records that precede a fault and nothing after it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "enemies/EnemyRecords.h"
#include "enemies/LevelDesign.h"
#include "enemies/flight/EnemyFlyObject.h"
#include "enemies/leveldata/StoneObject.h"

namespace leveldata {

// Where and why a file stopped being read.
struct ReadError {
    size_t record = 0;  // index of the faulty record (0 for a root that is not an array)
    std::string key;    // the key at fault, empty when the record itself is
    std::string message;

    // "record 3, key "Hp": not an integer"
    std::string Describe() const;
};

template <class T>
struct ReadResult {
    std::vector<T> records;  // the good records before the first fault
    std::optional<ReadError> error;
    bool ok() const { return !error.has_value(); }
};

// Single values, by the text rules above. nullopt when the value does not qualify.
std::optional<int> ReadInt(const nlohmann::json& value);
std::optional<float> ReadFloat(const nlohmann::json& value);
std::optional<bool> ReadBool(const nlohmann::json& value);

// Bullet speeds outside this range are brought into it when an enemy record is read.
inline constexpr float kMinBulletSpeed = 2.0f;
inline constexpr float kMaxBulletSpeed = 13.0f;

// One record; on a fault, nullopt and `error` (record index left 0) says which key.
std::optional<EnemyObject> ReadEnemy(const nlohmann::json& record, ReadError& error);
std::optional<EnemyFlyObject> ReadPath(const nlohmann::json& record, ReadError& error);
std::optional<StoneObject> ReadRock(const nlohmann::json& record, ReadError& error);
std::optional<LevelDesign> ReadLevel(const nlohmann::json& record, ReadError& error);

// A whole document (its root must be an array of objects).
ReadResult<EnemyObject> ReadEnemyFile(const nlohmann::json& doc);
ReadResult<EnemyFlyObject> ReadPathFile(const nlohmann::json& doc);
ReadResult<StoneObject> ReadRockFile(const nlohmann::json& doc);
ReadResult<LevelDesign> ReadLevelDesignFile(const nlohmann::json& doc);

// The parsed JSON document of the text resource at `path`, or nothing when the resource is
// missing or is not JSON (both logged with the path).
std::optional<nlohmann::json> LoadDocument(const std::string& path);

// A name stem of a wave's data file: letters, digits, '_', '-', ' ' and '.', but no "..".
// Wave templates may come from outside the game, so a stem never names a path of its own.
bool IsSafeStem(std::string_view stem);

}  // namespace leveldata
