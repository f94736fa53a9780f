#pragma once
// One rock of a rock wave as the level data gives it, and the untyped group the authoring tools
// collect rocks in.
#include <any>
#include <string>
#include <vector>

struct StoneObject {
    float x = 0.0f;
    float y = 0.0f;  // not in the files
    float delayTime = 0.0f;
    int type = 0;
    float hp = 0.0f;
    bool isDrop = false;
    int percentDrop = 0;
    int point = 0;
    float speed = 0.0f;

    // The authoring tools write rock files themselves; the game never serialises a rock.
    std::string ToJson() const { return {}; }
};

struct GroupStone {
    std::vector<std::any> arraySo;
    void AddStone(const StoneObject& stone) { arraySo.emplace_back(stone); }
};
