#include "framework/flags/Flags.h"

#include "engine/Json.h"
#include "engine/Resources.h"
#include "framework/flags/FlagManager.h"

void Flags::RegisterTemplate() {
    engine::Resources::RegisterTemplate("flags", [](engine::GameObject& root) {
        auto* flags = root.AddComponent<Flags>();
        // Headless there are no pictures to ship: each country of the table gets a named stand-in.
        const auto text = engine::Resources::LoadText("dataFlag");
        const auto json = text ? engine::ParseJson(*text) : std::nullopt;
        if (!json || !json->is_array()) return;
        for (const auto& entry : *json) {
            std::string code = engine::JsonGet<std::string>(entry, "code", std::string());
            if (!code.empty())
                flags->sprites.push_back(std::make_shared<const engine::Sprite>(engine::Sprite{std::move(code)}));
        }
        // The flag of a player whose country is not known.
        flags->sprites.push_back(std::make_shared<const engine::Sprite>(engine::Sprite{FlagManager::kUnknown}));
    });
}
