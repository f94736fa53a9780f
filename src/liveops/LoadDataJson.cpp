/*
 * Reads the daily-quest table from the resource folder into a shared static list and looks up
 * quests by their position in it. Quest triggers the load on first use.
 */
#include "liveops/LoadDataJson.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "liveops/LiveOpsTables.h"

std::vector<DailyQuest> LoadDataJson::ParseDailyQuest(const std::string& text) {
    std::vector<DailyQuest> rows;
    auto parsed = engine::ParseJson(text);
    if (!parsed || !parsed->is_array()) {
        engine::Log::Error("LoadDataJson: the daily-quest table is not a JSON array");
        return rows;
    }
    for (size_t i = 0; i < parsed->size(); ++i) {
        const nlohmann::json& row = (*parsed)[i];
        auto id = liveops::TextInt(row, "id");
        auto name = liveops::TextString(row, "name");
        auto reward = liveops::TextInt(row, "reward");
        auto require = liveops::TextInt(row, "require");
        auto go = liveops::TextInt(row, "go");
        // A row that is not an object also ends up here, since the readers return nothing for it.
        // Skipping the row instead of stopping would shift later rows and make their ids find the
        // wrong quest.
        if (!id || !name || !reward || !require || !go) {
            engine::Log::Error("LoadDataJson: daily-quest row " + std::to_string(i + 1) +
                               " lacks a member or holds a value that is not a whole number; " +
                               std::to_string(rows.size()) + " rows read");
            break;
        }
        rows.push_back({*id, *name, *reward, *require, *go});
    }
    return rows;
}

void LoadDataJson::LoadDataDailyQuest() {
    // Set before reading, so a missing or broken file leaves an empty list that Quest does not try
    // to load again.
    dailyQuestLoaded = true;
    auto text = engine::Resources::LoadText(kDailyQuestPath);
    listDailyQuest = text ? ParseDailyQuest(*text) : std::vector<DailyQuest>{};
}

const DailyQuest* LoadDataJson::Quest(int id) {
    if (!dailyQuestLoaded) LoadDataDailyQuest();
    if (id < 1 || id > static_cast<int>(listDailyQuest.size())) return nullptr;
    // The pointer goes into the shared list, so a later LoadDataDailyQuest invalidates it. The
    // lookup uses the position and not the row's own id member.
    return &listDailyQuest[static_cast<size_t>(id - 1)];
}
