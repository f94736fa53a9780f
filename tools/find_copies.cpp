// voidrush-findcopies: lists groups of byte-for-byte identical level-data files in the enemy-wave
// folder (with --paths its flight-path folder) and deletes the copies with --delete.
//   voidrush-findcopies [--paths] [--delete] [--root DIR]
// Every level loads its waves by their own names: delete only copies that no level loads.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/LevelAuthoring.h"
#include <ResourceDir.h>

int main(int argc, char** argv) {
    std::filesystem::path root = VOIDRUSH_RESOURCE_DIR;
    bool paths = false, remove = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--paths") {
            paths = true;
        } else if (a == "--delete") {
            remove = true;
        } else if (a == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else {
            std::cerr << "usage: voidrush-findcopies [--paths] [--delete] [--root DIR]\n";
            return 2;
        }
    }
    const std::filesystem::path folder = root / (paths ? "DataEnemy/Paths" : "DataEnemy");
    if (!std::filesystem::is_directory(folder)) {
        std::cerr << folder << " is not a folder\n";
        return 1;
    }
    try {
        const auto groups = level_authoring::FindCopies(folder.string(), remove);
        for (const auto& g : groups) {
            for (size_t i = 0; i < g.files.size(); ++i) std::cout << (i ? " " : "") << g.files[i];
            std::cout << "\n";
        }
        std::cout << groups.size() << " group(s) of identical files" << (remove ? ", copies deleted" : "") << "\n";
    } catch (const std::exception& e) {
        std::cerr << "stopped: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
