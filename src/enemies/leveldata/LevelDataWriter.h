#pragma once
// Writers of the four level-data formats, the counterparts of LevelDataReader: every record is
// written with the keys the readers require, so whatever these write reads back with no refusal.
// A rock record is written as it stands in the file (its drop percent before the reader's bonus
// for the rock's type).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "enemies/EnemyRecords.h"
#include "enemies/LevelDesign.h"
#include "enemies/flight/EnemyFlyObject.h"
#include "enemies/leveldata/StoneObject.h"

namespace leveldata {

nlohmann::json WriteEnemy(const EnemyObject& e);
nlohmann::json WritePath(const EnemyFlyObject& f);
nlohmann::json WriteRock(const StoneObject& s);
nlohmann::json WriteLevel(const LevelDesign& d);

nlohmann::json WriteEnemyFile(const std::vector<EnemyObject>& records);
nlohmann::json WritePathFile(const std::vector<EnemyFlyObject>& records);
nlohmann::json WriteRockFile(const std::vector<StoneObject>& records);
nlohmann::json WriteLevelDesignFile(const std::vector<LevelDesign>& records);

// The text of a level-data document: one record per line, so files stay small and a diff of a
// regenerated level shows which records changed.
std::string LevelDataText(const nlohmann::json& doc);

}  // namespace leveldata
