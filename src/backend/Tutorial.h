#pragma once
// The walkthrough video links: one per campaign level, one for endless and one for each of the
// two clan modes. The game ships a full set; the backend may hand out a replacement, which is
// copied into GAMESTATE where the help buttons read it.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Tutorial {
    static constexpr int kLevels = 160;
    std::string PvPClan;
    std::string Clan;
    std::string Endless;
    std::array<std::string, kLevels> level;  // level[i] is the key "level_<i+1>"

    // The shipped links (every one distinct).
    Tutorial();
    // The shipped links with what `json` names replaced; a key that is missing or not a string
    // keeps its shipped link. nullopt when the text is not a JSON object.
    static std::optional<Tutorial> FromJson(std::string_view json, std::string* error = nullptr);
    // Copies the links to where the help buttons read them: GAMESTATE::Url[0..159] the levels,
    // [160] endless, and the two clan links.
    void RawUrl() const;
    // The hosts the shipped walkthrough links live on (the table's and the two clan links GAMESTATE
    // starts with): a help button opens a secure link to one of these and nothing else.
    static const std::vector<std::string>& Hosts();
    // The host of an https link ("" for anything else).
    static std::string_view HttpsHost(std::string_view url);
};
