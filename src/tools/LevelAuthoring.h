#pragma once
// The copy finder of the level data: groups of byte-for-byte identical wave files, for the
// developer's command-line tool. The game never calls it.
#include <string>
#include <vector>

namespace level_authoring {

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
