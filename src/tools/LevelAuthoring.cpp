/*
 * Turns a writer object's children into records, serialises them to text and puts that text in a
 * level-data file; a separate search finds files with identical contents and can delete the
 * extras. Both GoWrite methods check every child before WriteJson is reached, so one bad child
 * leaves the existing file untouched. WriteJson replaces a file only after the new text is
 * completely on disk. FindCopies relies on FilesAreEqual, whose exceptions pass through it to the
 * caller.
 */
#include "tools/LevelAuthoring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "enemies/effects/MGElementalTrail.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyRecords.h"
#include "enemies/leveldata/LevelDataReader.h"
#include "enemies/leveldata/LevelDataWriter.h"
#include "enemies/leveldata/StoneObject.h"
#include "enemies/rocks/Stone.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"

namespace fs = std::filesystem;

namespace {

const std::string& FolderOr(const std::string& folder) {
    return folder.empty() ? engine::Resources::root() : folder;
}

// Logs and stores the reason, then returns the empty result, so a caller can report and leave in
// one statement. The log call comes first because the text is moved away after it.
std::optional<std::string> Fail(std::string& lastError, std::string why) {
    engine::Log::Error(why);
    lastError = std::move(why);
    return std::nullopt;
}

}  // namespace

void CreateDataChicken::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Space)) GoWrite();
}

// Records follow the order of the children, so reordering them changes the file. A writer without
// children still writes a file, with an empty record list.
std::optional<std::string> CreateDataChicken::GoWrite() {
    const std::string& name = gameObject()->name();
    std::vector<EnemyObject> records;
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        const Enemy* e = child->GetComponent<Enemy>();
        if (!e) return Fail(lastError, "enemy wave " + name + ": " + child->name() + " has no enemy; nothing written");
        // The game reads health as a whole number: a fractional one would be refused there.
        if (e->hp != std::floor(e->hp)) {
            return Fail(lastError, "enemy wave " + name + ": " + child->name() + " has fractional health; nothing written");
        }
        EnemyObject r;
        // The check above makes this cast exact: 12.0 becomes 12, while 12.5 has already stopped
        // the write.
        r.hp = static_cast<int>(e->hp);
        r.dropBonus = e->dropBonus;
        r.percentBonus = e->percentBonus;
        r.pointForDie = e->pointForDie;
        r.isFire = e->isFire;
        r.isLoop = e->isLoop;
        r.timeLoop = e->timeLoop;
        r.delayStartFire = e->delayStartFire;
        r.speedBullet = e->speedBullet;
        r.typeEnemy = e->typeEnemy;
        r.isShield = e->isShield;
        r.timeDelayShield = e->delayTimeShield;
        r.isFrozenAttack = e->isFrozenAttack;
        // The less common settings too: a rewritten wave loses nothing the game reads.
        r.dropType = e->dropType;
        r.isFireBomb = e->isFireBomb;
        r.dropBonusEnemy = static_cast<int>(e->dropBonusEnemy);
        r.elemDBombType = static_cast<int>(e->elemDBombType);
        // The trail is optional: without the component the record keeps its default trail type.
        if (const auto* trail = child->GetComponent<MGElementalTrail>()) r.elemTrailType = static_cast<int>(trail->elemType);
        records.push_back(r);
    }
    std::string text = leveldata::LevelDataText(leveldata::WriteEnemyFile(records));
    if (!level_authoring::WriteJson(FolderOr(dataFolder), "DataEnemy", name, text, lastError)) return std::nullopt;
    return text;
}

std::optional<std::string> CreateDataRock::GoWrite() {
    const std::string& name = gameObject()->name();
    std::vector<StoneObject> records;
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* ct = t->GetChild(i);
        const Stone* s = ct->gameObject()->GetComponent<Stone>();
        if (!s) return Fail(lastError, "rock wave " + name + ": " + ct->gameObject()->name() + " has no rock; nothing written");
        // The speed divides the distance to the top edge further down: a rock at height 14 with
        // speed 2 gets a delay of (14 - 8) / 2 = 3. Zero would divide by zero and a negative speed
        // would flip the delay's sign.
        if (s->speed <= 0.0f) {
            return Fail(lastError, "rock wave " + name + ": " + ct->gameObject()->name() + " does not fall; nothing written");
        }
        StoneObject r;
        r.x = ct->localPosition().x;
        r.percentDrop = s->percentBonus;
        r.isDrop = s->dropBonus;
        r.point = s->pointForDie;
        // The type is not set on the rock but derived from its drop percentage: 10 gives type 2.
        // Changing the percentage therefore changes the type as well.
        r.type = s->percentBonus / 5;
        r.hp = s->hp;
        r.speed = s->speed;
        // A rock placed above the top edge (8) falls in later: its delay is the time to get there.
        r.delayTime = (ct->localPosition().y - 8.0f) / s->speed;
        records.push_back(r);
    }
    std::string text = leveldata::LevelDataText(leveldata::WriteRockFile(records));
    if (!level_authoring::WriteJson(FolderOr(dataFolder), "DataRockWave", name, text, lastError)) return std::nullopt;
    return text;
}

namespace level_authoring {

bool WriteJson(const std::string& folder, const std::string& sub, const std::string& name, const std::string& content,
               std::string& error) {
    // The separator checks stand beside IsSafeStem so that a name can't address a subfolder: "a/b"
    // is refused here, before any folder is created.
    if (!leveldata::IsSafeStem(name) || name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
        error = "refused wave name \"" + name + "\": it must be a plain file name";
        engine::Log::Error(error);
        return false;
    }
    const fs::path dir = fs::path(folder) / sub;
    const fs::path file = dir / (name + ".json");
    std::error_code ec;
    // The result is not tested here: if the folder can't be made, opening the temporary file fails
    // and is reported below.
    fs::create_directories(dir, ec);
    // Written beside and then moved over the old file, so a failed write leaves the old wave.
    const fs::path tmp = dir / (name + ".json.tmp");
    {
        // Binary mode keeps line ends exactly as they are in `content` on every platform.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << content;
        // Closing flushes the buffer, so a full disk may show only now; the stream has to be
        // tested after this, not before. The file must also be closed before it is renamed.
        out.close();
        if (!out) {
            error = "cannot write " + tmp.string();
            engine::Log::Error(error);
            fs::remove(tmp, ec);
            return false;
        }
    }
    // Both paths are in the same folder, so the move stays within one file system and replaces an
    // existing file in one step.
    fs::rename(tmp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        engine::Log::Error(error);
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

bool FilesAreEqual(const std::string& first, const std::string& second) {
    std::error_code ec;
    if (!fs::is_regular_file(first, ec) || !fs::is_regular_file(second, ec)) return false;
    const auto size = fs::file_size(first);
    if (size != fs::file_size(second)) return false;
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    if (lower(fs::absolute(first).string()) == lower(fs::absolute(second).string())) return true;
    std::ifstream a(first, std::ios::binary), b(second, std::ios::binary);
    if (!a || !b) throw std::runtime_error("cannot open " + (a ? second : first));
    constexpr size_t kBlock = 8;
    // Rounds up so that a short tail gets its own block: 20 bytes give (20 + 7) / 8 = 3 blocks,
    // the last holding 4 bytes. Two empty files give no blocks and count as equal.
    const size_t blocks = (size + kBlock - 1) / kBlock;
    for (size_t i = 0; i < blocks; ++i) {
        uint64_t x = 0, y = 0;
        const auto n = static_cast<std::streamsize>(std::min<uintmax_t>(kBlock, size - i * kBlock));
        // Zeroed buffers make the unused bytes of a short last block equal on both sides;
        // otherwise leftovers would take part in the comparison.
        char bufA[kBlock] = {}, bufB[kBlock] = {};
        if (!a.read(bufA, n) || !b.read(bufB, n)) throw std::runtime_error("read error comparing " + first + " and " + second);
        // Copying into the integers avoids reading a char buffer through a pointer of another
        // type.
        std::memcpy(&x, bufA, kBlock);
        std::memcpy(&y, bufB, kBlock);
        if (x != y) return false;
    }
    return true;
}

// With a.json, b.json and c.json, where a and c are identical, the first pass groups a and c, the
// second finds b alone and reports nothing, and the third skips c as already grouped. A folder
// that can't be opened gives no groups.
std::vector<CopyGroup> FindCopies(const std::string& folder, bool deleteCopies) {
    auto list = [&] {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".json" || ext == ".txt")) files.push_back(entry.path());
        }
        // Directory order is unspecified. Sorting decides which file leads a group, and so which
        // one survives deletion: a.json before c.json.
        std::sort(files.begin(), files.end());
        return files;
    };
    std::map<std::string, std::string> foundFiles;
    std::vector<CopyGroup> groups;
    for (const fs::path& target : list()) {
        const std::string name = target.filename().string();
        // The outer list is taken once, so it can still name files deleted in an earlier pass; the
        // existence check passes over them. The map is used as a set, its value being only a mark.
        if (foundFiles.count(name) || !fs::exists(target)) continue;
        CopyGroup group;
        std::string report;
        // Listed afresh for each target, so deleted files are no longer compared. The target meets
        // itself here too, which is why a group of one means no copies.
        for (const fs::path& f : list()) {
            if (!FilesAreEqual(f.string(), target.string())) continue;
            foundFiles[f.filename().string()] = "A";
            group.files.push_back(f.filename().string());
            const std::string fname = f.filename().string();
            report += ", " + fname.substr(0, fname.find('.'));
        }
        if (group.files.size() > 1) {
            engine::Log::Error("***" + name + "= " + report);
            if (deleteCopies) {
                // Starts at 1 to keep the first file. This has to run before the group is moved
                // into the result below.
                for (size_t i = 1; i < group.files.size(); ++i) fs::remove(fs::path(folder) / group.files[i]);
            }
            groups.push_back(std::move(group));
        }
    }
    return groups;
}

}  // namespace level_authoring
