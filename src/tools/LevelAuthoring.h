#pragma once
// The level designers' writers and the copy finder. A designer lays a wave out as child objects
// of a writer object; the writer turns them into the level-data file the game loads under the
// writer's name, in the same text form as the shipped files (so a rewritten wave diffs cleanly).
// They run on a developer's machine only; the game never creates them.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

// Writes "DataEnemy/<object name>.json" from its children's enemies when Space is released.
class CreateDataChicken : public engine::Component {
public:
    // The resource folder written to; empty: the game's resource folder.
    std::string dataFolder;
    void Update() override;
    // The wave's text, or nothing (logged) when a child is not a writable enemy.
    std::optional<std::string> GoWrite();
    std::string lastError;
};

// Writes "DataRockWave/<object name>.json" from its children's rocks on its first frame.
class CreateDataRock : public engine::Component {
public:
    std::string dataFolder;
    void Start() override { GoWrite(); }
    std::optional<std::string> GoWrite();
    std::string lastError;
};

namespace level_authoring {

// Deletes what is there and writes `content` to <folder>/<sub>/<name>.json. Refuses (false,
// logged) a name that would leave that folder.
bool WriteJson(const std::string& folder, const std::string& sub, const std::string& name, const std::string& content,
               std::string& error);

// Byte-for-byte equality in 8-byte blocks; a missing file equals nothing. Throws on a read error.
bool FilesAreEqual(const std::string& first, const std::string& second);

struct CopyGroup {
    std::vector<std::string> files;  // file names, the first found first
};
// Groups of identical level-data files (.json or .txt) directly in `folder`, each reported once;
// with deleteCopies every file of a group after its first is deleted. Each group is also logged
// as "***<first>= , <stem>, <stem>...".
std::vector<CopyGroup> FindCopies(const std::string& folder, bool deleteCopies);

}  // namespace level_authoring
