#pragma once
// Weekly quests; enabled at start-up in "LoadStart". The chain of item quests of a week, read
// from the shipped table "01 LumisJson/WeekyQuest": the row of quest step s is row s - 1, and the
// row of week w names (through `questName`) that week's collectible item.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/StaticState.h"

struct WeekyQuest {
    int questID = 0;
    std::string questName;  // localisation key of the quest item
    int target = 0;         // items to collect
    int reward1 = 0;        // drone tickets
    int reward2 = 0;        // gold; crystals for quests 11 and 12
};

class WeekyQuestManager : public engine::Component {
public:
    static constexpr const char* kTablePath = "01 LumisJson/WeekyQuest";

    static inline engine::Ref<WeekyQuestManager> instance;

#define WEEKY_QUEST_MANAGER_STATICS(X)     \
    X(std::vector<WeekyQuest>, listWeekyQuest, ) \
    X(bool, tableLoaded, false)
    WEEKY_QUEST_MANAGER_STATICS(VOIDRUSH_STATIC_MEMBER)
    static void ResetStatics();

    void Awake() override { instance = this; }
    void OnEnable() override { ++enabledCount; }
    void Start() override { LoadTable(); }
    int enabledCount = 0;

    // Reads the table again into listWeekyQuest; a bad row stops the reading there (logged), the
    // rows before it stay.
    static void LoadTable();
    // Reads `text` as the table (the same rules; for the loader and for bad-file tests).
    static std::vector<WeekyQuest> ParseTable(const std::string& text);
    // Quest q (1-based row), read on first use when start-up has not read the table yet; null
    // outside the table.
    static const WeekyQuest* Quest(int q);
};
