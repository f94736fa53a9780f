/*
 * Turns in-memory records into JSON values, and a finished document into text. The whole-file
 * writers pass their single-record writer to WriteAll, which gathers the results in an array in
 * input order; LevelDataText is a separate last step applied to that array. Decimals pass through
 * Dec first, so 0.15f, which is about 0.150000006 as a double, is stored as 0.15. Nothing is
 * shared between calls and the input records are only read.
 */
#include "enemies/leveldata/LevelDataWriter.h"

#include <cmath>

namespace leveldata {

using nlohmann::json;

namespace {

// Decimals are written rounded to a thousandth: enough for times and positions, and short.
double Dec(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// Flattens a point list into numbered keys counted from 0: two points under "x" and "y" give x0,
// y0, x1, y1. The z coordinate is dropped, and the count is not written here, so the caller stores
// it under a key of its own.
void PutPoints(json& r, const char* xKey, const char* yKey, const std::vector<engine::Vector3>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        r[xKey + std::to_string(i)] = Dec(points[i].x);
        r[yKey + std::to_string(i)] = Dec(points[i].y);
    }
}

// Starting from json::array() rather than a default json value makes an empty vector come out as
// [] and not as null.
template <class T, class F>
json WriteAll(const std::vector<T>& records, F writeOne) {
    json doc = json::array();
    for (const T& r : records) doc.push_back(writeOne(r));
    return doc;
}

}  // namespace

// Keys for rarer abilities are left out while the field is zero or false, which keeps plain
// records short. The order of the assignments does not show in the file, because nlohmann::json
// keeps object keys sorted by name.
json WriteEnemy(const EnemyObject& e) {
    json r = json::object();
    r["Hp"] = e.hp;
    r["point"] = e.pointForDie;
    r["isDrop"] = e.dropBonus;
    if (e.dropType != 0) r["dropType"] = e.dropType;
    r["percentDrop"] = e.percentBonus;
    r["isFire"] = e.isFire;
    r["isLoop"] = e.isLoop;
    r["timeLoop"] = Dec(e.timeLoop);
    r["delayStartFire"] = Dec(e.delayStartFire);
    r["speedBullet"] = Dec(e.speedBullet);
    if (e.isFrozenAttack) r["isFrozenAttack"] = true;
    // The delay goes out only together with its flag, so a delay set on an enemy without a shield
    // is not kept. The flagged groups in WritePath work the same way.
    if (e.isShield) {
        r["isShield"] = true;
        r["timeDelayShield"] = Dec(e.timeDelayShield);
    }
    r["typeEnemy"] = e.typeEnemy;
    if (e.dropBonusEnemy != 0) r["dropBonusEnemy"] = e.dropBonusEnemy;
    if (e.isFireBomb) r["isFireBomb"] = true;
    if (e.elemTrailType != 0) r["elemTrailType"] = e.elemTrailType;
    if (e.elemDBombType != 0) r["elemDBombType"] = e.elemDBombType;
    return r;
}

json WritePath(const EnemyFlyObject& f) {
    json r = json::object();
    r["isCuver"] = f.isCuver;
    r["loopPath"] = f.loopPath;
    r["delayTimeStart"] = Dec(f.delayTimeStart);
    r["durationMove"] = Dec(f.durationMove);
    r["hitToFly"] = f.hitTofly;
    r["durationHit"] = Dec(f.durationHit);
    r["jumpToChar"] = f.jumpToChar;
    r["delayJump"] = Dec(f.delayJump);
    r["moveToChar"] = f.moveToChar;
    r["durationMoveToChar"] = Dec(f.durationMoveToChar);
    r["newType"] = f.newType;
    // The test looks at the value before rounding, so 0.0004 still writes the key, with 0.0 as its
    // value.
    if (f.flyEndless != 0.0f) r["flyEndless"] = Dec(f.flyEndless);
    // The count is taken from the vector itself, so it matches the numbered point keys that
    // follow; an empty path writes 0 and no points.
    r["totalPaths"] = static_cast<int>(f.paths.size());
    PutPoints(r, "x", "y", f.paths);
    if (f.isSquidMove) {
        r["isSquidMove"] = true;
        r["timeDelayMoveSquid"] = Dec(f.timeDelayMoveSquid);
        r["durationSquidMove"] = Dec(f.durationSquidMove);
        r["durationBetweentSquidMove"] = Dec(f.durationBetweentSquidMove);
    }
    if (f.isMoveRound) {
        r["isMoveRound"] = true;
        r["isLoopMoveAroud"] = f.isLoopMoveAroud;
        r["delayStartMoveAround"] = Dec(f.delayStartMoveAround);
        r["delayNextMoveAround"] = Dec(f.delayNextMoveAround);
    }
    if (f.isSwapped) {
        r["isSwapped"] = true;
        r["nextSwad"] = Dec(f.nextSwad);
    }
    if (f.isMoveType2) {
        r["isMoveType2"] = true;
        r["durationTransit"] = Dec(f.durationTransit);
        r["durationMove2"] = Dec(f.durationMove2);
        r["speedMove2"] = Dec(f.speedMove2);
        r["durationNextPointV2"] = Dec(f.durationNextPointV2);
    }
    if (f.isNewApear != 0) r["isNewApear"] = f.isNewApear;
    // This second list depends only on having points, not on isMoveType2, so either can be written
    // without the other.
    if (!f.pathsV2.empty()) {
        r["totalPathsV2"] = static_cast<int>(f.pathsV2.size());
        PutPoints(r, "xV2", "yV2", f.pathsV2);
    }
    if (f.isSwappedEnemy) {
        r["isSwappedEnemy"] = true;
        r["durationSwap"] = Dec(f.durationSwap);
        r["totalPointSwapp"] = static_cast<int>(f.pathsPointSwap.size());
        r["idSwapp"] = f.idSwapp;
        // The entries are stored as ID0, ID1 and so on, without rounding, and totalPointSwapp
        // above holds how many there are.
        for (size_t i = 0; i < f.pathsPointSwap.size(); ++i) r["ID" + std::to_string(i)] = f.pathsPointSwap[i];
    }
    if (f.isTeleEnemy) {
        r["isTeleEnemy"] = true;
        r["timeBetwenMove"] = Dec(f.timeBetwenMove);
        r["durationMoveTele"] = Dec(f.durationMoveTele);
    }
    return r;
}

json WriteRock(const StoneObject& s) {
    return json{{"x", Dec(s.x)},         {"isDrop", s.isDrop},           {"point", s.point},
                {"type", s.type},        {"percentDrop", s.percentDrop}, {"hp", Dec(s.hp)},
                {"speed", Dec(s.speed)}, {"delayTime", Dec(s.delayTime)}};
}

json WriteLevel(const LevelDesign& d) {
    // Created as an array up front so that a level with no waves writes an empty list instead of
    // null.
    json waves = json::array();
    for (const WaveLevel& w : d.listWave) {
        waves.push_back({{"wave", w.wave},
                         {"maxEnemyFly", w.maxEnemyFly},
                         {"maxFlyAttack", w.maxFlyAttack},
                         {"goGroup", w.goGroup},
                         {"typeFlyPath", w.typeFlyPath}});
    }
    return json{{"level", d.level},
                {"timeFly", Dec(d.timeFly)},
                {"speedFlyBullet", Dec(d.speedFlyBullet)},
                {"delayFlyBullet", Dec(d.delayFlyBullet)},
                {"listWave", std::move(waves)}};
}

json WriteEnemyFile(const std::vector<EnemyObject>& records) { return WriteAll(records, WriteEnemy); }
json WritePathFile(const std::vector<EnemyFlyObject>& records) { return WriteAll(records, WritePath); }
json WriteRockFile(const std::vector<StoneObject>& records) { return WriteAll(records, WriteRock); }
json WriteLevelDesignFile(const std::vector<LevelDesign>& records) { return WriteAll(records, WriteLevel); }

std::string LevelDataText(const json& doc) {
    // Anything but an array has no records to split, so it goes out as one compact line.
    if (!doc.is_array()) return doc.dump() + "\n";
    std::string out = "[\n";
    for (size_t i = 0; i < doc.size(); ++i) {
        out += doc[i].dump();
        // JSON allows no comma after the last element, so only the earlier records get one: two
        // records A and B give "[", "A,", "B", "]" on four lines, and an empty array gives just
        // the two bracket lines.
        out += i + 1 < doc.size() ? ",\n" : "\n";
    }
    return out + "]\n";
}

}  // namespace leveldata
