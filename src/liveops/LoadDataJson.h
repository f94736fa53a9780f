#pragma once
// Loads the shipped JSON tables of the live-ops screens: the daily-quest table. Starts disabled
// in "LoadStart"; enabling it reads the table and raises LoadDoneEvent on the next frame, whether
// or not the table could be read.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "framework/LoadDoneEvent.h"

// One row of the daily-quest table; quest id n is row n - 1.
struct DailyQuest {
    int id = 0;
    std::string name;  // localisation key; the first five slots format it with `require`
    int reward = 0;    // kept, not used: every quest pays the same
    int require = 0;   // the target the slot's progress must reach
    int go = 0;        // the "go" button's navigation code, 1 to 21
};

class LoadDataJson : public engine::Component {
public:
    static constexpr const char* kDailyQuestPath = "01 LumisJson/DailyQuest";

    ::LoadDoneEvent LoadDoneEvent;
    // The daily-quest table in file order.
    static inline std::vector<DailyQuest> listDailyQuest;
    static inline bool dailyQuestLoaded = false;

    // Reads the table; a bad row stops the reading there (logged), the rows before it stay.
    static void LoadDataDailyQuest();
    // Reads `text` as the table (the same rules; for the loader and for bad-file tests).
    static std::vector<DailyQuest> ParseDailyQuest(const std::string& text);
    // Row `id` - 1, read on first use when start-up has not read it yet; null outside the table.
    static const DailyQuest* Quest(int id);

    void OnEnable() override;
    void Update() override;
    bool loaded() const { return loaded_; }

private:
    bool loading_ = false;
    bool loaded_ = false;
};
