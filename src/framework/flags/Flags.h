#pragma once
// The flag pictures and the records of the country table.
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Sprite.h"

// A flag picture, named by its lower-case country code.
using FlagSpriteRef = engine::SpriteRef;

struct DataFlag {
    std::string countryCode;
    std::string countryName;
    FlagSpriteRef flag;  // null: no flag
};

// One entry of the "dataFlag" table.
struct CodeInfo {
    std::string name;
    std::string code;
};

// The geolocation service's answer.
struct CountryInfo {
    std::string country;
};

// Carried by the "flags" template: every flag picture, in the template's order.
class Flags : public engine::Component {
public:
    std::vector<FlagSpriteRef> sprites;

    // Registers the "flags" template: one picture per country of "dataFlag".
    static void RegisterTemplate();
};
