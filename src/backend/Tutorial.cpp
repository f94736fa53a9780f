#include "backend/Tutorial.h"

#include "engine/Json.h"
#include "profile/GAMESTATE.h"

namespace {

// Short links of the walkthrough host: its address and a seven-character code per video.
constexpr std::string_view kHost = "https://vrsh.example/";

std::string Link(std::string_view code) { return std::string(kHost) + std::string(code); }

}  // namespace

Tutorial::Tutorial() : PvPClan(Link("pvpclan")), Clan(Link("clanmod")), Endless(Link("endless")) {
    for (int i = 0; i < kLevels; ++i) {
        std::string number = std::to_string(i + 1);
        number.insert(0, 4 - number.size(), '0');
        level[static_cast<size_t>(i)] = Link("lvl" + number);
    }
}

std::optional<Tutorial> Tutorial::FromJson(std::string_view json, std::string* error) {
    engine::JsonResult parsed = engine::TryParseJson(json);
    if (!parsed || !parsed.value->is_object()) {
        if (error) *error = parsed ? "the links are not a JSON object" : parsed.error;
        return std::nullopt;
    }
    const nlohmann::json& o = *parsed.value;
    Tutorial t;
    t.PvPClan = engine::JsonGet(o, "PvPClan", t.PvPClan);
    t.Clan = engine::JsonGet(o, "Clan", t.Clan);
    t.Endless = engine::JsonGet(o, "Endless", t.Endless);
    for (int i = 0; i < kLevels; ++i) {
        std::string& link = t.level[static_cast<size_t>(i)];
        link = engine::JsonGet(o, "level_" + std::to_string(i + 1), link);
    }
    return t;
}

void Tutorial::RawUrl() const {
    GAMESTATE::Url.assign(kLevels + 1, std::string());
    for (int i = 0; i < kLevels; ++i) GAMESTATE::Url[static_cast<size_t>(i)] = level[static_cast<size_t>(i)];
    GAMESTATE::Url[kLevels] = Endless;
    GAMESTATE::videoClan = Clan;
    GAMESTATE::videoPvPClan = PvPClan;
}
