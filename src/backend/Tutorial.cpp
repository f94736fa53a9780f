/*
 * Builds the shipped walkthrough links, lays a JSON replacement over them and hands the result to
 * the help buttons. A default-constructed object is already a full set, and both FromJson and
 * Hosts start from one. RawUrl is the step that makes a set visible to the game. Hosts and
 * HttpsHost give the list and the parsing a caller needs to judge a link before opening it.
 */
#include "backend/Tutorial.h"

#include "engine/Json.h"
#include "profile/GAMESTATE.h"
#include "profile/ProfileSettings.h"

#include <algorithm>

namespace {

// Short links of the walkthrough host: its address and a seven-character code per video.
constexpr std::string_view kHost = "https://vrsh.example/";

std::string Link(std::string_view code) { return std::string(kHost) + std::string(code); }

}  // namespace

Tutorial::Tutorial() : PvPClan(Link("pvpclan")), Clan(Link("clanmod")), Endless(Link("endless")) {
    for (int i = 0; i < kLevels; ++i) {
        std::string number = std::to_string(i + 1);
        // Pads to four digits, so level 1 gives "lvl0001" and level 160 gives "lvl0160". The count
        // subtracted is unsigned, so a level number of five digits would wrap around.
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

// The scheme must match in lower case. The host ends at the first delimiter, so a port is cut off,
// and with an '@' the part before it comes back.
std::string_view Tutorial::HttpsHost(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.substr(0, scheme.size()) != scheme) return {};
    const std::string_view rest = url.substr(scheme.size());
    return rest.substr(0, rest.find_first_of("/?#:@\\"));
}

const std::vector<std::string>& Tutorial::Hosts() {
    // Built once, on the first call, from a default set, so links that came through FromJson add
    // no host here. Links sharing a host leave one entry.
    static const std::vector<std::string> hosts = [] {
        const Tutorial shipped;
        std::vector<std::string> out;
        const auto add = [&out](std::string_view link) {
            const std::string host(HttpsHost(link));
            if (!host.empty() && std::find(out.begin(), out.end(), host) == out.end()) out.push_back(host);
        };
        add(shipped.PvPClan);
        add(shipped.Clan);
        add(shipped.Endless);
        for (const auto& link : shipped.level) add(link);
        add(profile_settings::kClanHelpVideoUrl);
        add(profile_settings::kClanPvPHelpVideoUrl);
        return out;
    }();
    return hosts;
}
