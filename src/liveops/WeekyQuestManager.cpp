/*
 * Loads the weekly-quest table from its JSON resource into a shared static list and hands out rows
 * by one-based quest number. Start loads it, or Quest does on first use.
 */
#include "liveops/WeekyQuestManager.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "liveops/LiveOpsTables.h"

void WeekyQuestManager::ResetStatics() { WEEKY_QUEST_MANAGER_STATICS(VOIDRUSH_STATIC_RESET) }

std::vector<WeekyQuest> WeekyQuestManager::ParseTable(const std::string& text) {
    std::vector<WeekyQuest> rows;
    auto parsed = engine::ParseJson(text);
    if (!parsed || !parsed->is_array()) {
        engine::Log::Error("WeekyQuestManager: the weekly-quest table is not a JSON array");
        return rows;
    }
    for (size_t i = 0; i < parsed->size(); ++i) {
        const nlohmann::json& row = (*parsed)[i];
        auto id = liveops::TextInt(row, "questID");
        auto name = liveops::TextString(row, "questName");
        auto target = liveops::TextInt(row, "target");
        auto reward1 = liveops::TextInt(row, "reward1");
        auto reward2 = liveops::TextInt(row, "reward2");
        if (!id || !name || !target || !reward1 || !reward2) {
            engine::Log::Error("WeekyQuestManager: weekly-quest row " + std::to_string(i + 1) +
                               " lacks a member or holds a value that is not a whole number; " +
                               std::to_string(rows.size()) + " rows read");
            // Stops instead of skipping the row: a gap would move later quests up one place, and
            // Quest finds them by position.
            break;
        }
        rows.push_back({*id, *name, *target, *reward1, *reward2});
    }
    return rows;
}

void WeekyQuestManager::LoadTable() {
    // Set before reading, so a missing table is logged once and not tried again on every Quest
    // call.
    tableLoaded = true;
    auto text = engine::Resources::LoadText(kTablePath);
    if (!text) engine::Log::Error(std::string("WeekyQuestManager: no table at ") + kTablePath);
    listWeekyQuest = text ? ParseTable(*text) : std::vector<WeekyQuest>{};
}

// Quest 1 is row 0. The pointer leads into listWeeklyQuest, so it must not be kept across another
// LoadTable.
const WeekyQuest* WeekyQuestManager::Quest(int q) {
    if (!tableLoaded) LoadTable();
    if (q < 1 || q > static_cast<int>(listWeekyQuest.size())) return nullptr;
    return &listWeekyQuest[static_cast<size_t>(q - 1)];
}
