#pragma once
// Weekly quests; enabled at start-up in "LoadStart". The chain of twelve item quests of a week.
#include <string>
#include <vector>

#include "engine/Component.h"

struct WeekyQuest {
    int questID = 0;
    std::string questName;  // localisation key of the quest item
    int target = 0;         // items to collect
    int reward1 = 0;        // drone tickets
    int reward2 = 0;        // gold; crystals for quests 11 and 12
};

class WeekyQuestManager : public engine::Component {
public:
    void OnEnable() override { ++enabledCount; }
    int enabledCount = 0;

    // The twelve quests in order (quest n is entry n - 1); the same for every week.
    static inline std::vector<WeekyQuest> listWeekyQuest = {
        {1, "txt_quest_item_1", 10, 1, 2000},   {2, "txt_quest_item_2", 15, 1, 3000},
        {3, "txt_quest_item_3", 20, 2, 4000},   {4, "txt_quest_item_4", 25, 2, 5000},
        {5, "txt_quest_item_5", 30, 2, 6000},   {6, "txt_quest_item_6", 35, 3, 7000},
        {7, "txt_quest_item_7", 40, 3, 8000},   {8, "txt_quest_item_8", 45, 3, 9000},
        {9, "txt_quest_item_9", 50, 4, 10000},  {10, "txt_quest_item_10", 55, 4, 12000},
        {11, "txt_quest_item_11", 60, 5, 20},   {12, "txt_quest_item_12", 70, 5, 30},
    };
    // Quest q (1..12), or null outside the list.
    static const WeekyQuest* Quest(int q) {
        if (q < 1 || q > static_cast<int>(listWeekyQuest.size())) return nullptr;
        return &listWeekyQuest[static_cast<size_t>(q - 1)];
    }
};
