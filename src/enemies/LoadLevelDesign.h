#pragma once
// Loads the campaign's level-design table "01 LumisJson/LevelDesign" once and keeps it for the
// whole run. Starts disabled in "LoadStart"; enabling it starts the load, and LoadDoneEvent is
// raised exactly once on the next frame, after a good load and after a failed one alike (a
// failed load keeps the levels read before the fault).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "enemies/LevelDesign.h"
#include "framework/LoadDoneEvent.h"

class LoadLevelDesign : public engine::Component {
public:
    static inline const std::string kPath = "01 LumisJson/LevelDesign";
    static inline engine::Ref<LoadLevelDesign> instance;
    ::LoadDoneEvent LoadDoneEvent;
    std::vector<LevelDesign> listLevel;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    bool loaded() const { return loaded_; }

    void LoadDataLevelDesign();
    static std::optional<nlohmann::json> loadData(const std::string& fileName);
    // The first record of `level`, or nullptr.
    const LevelDesign* Find(int level) const;
    // The first wave record `wave` of that level, or nullptr.
    static const WaveLevel* FindWave(const LevelDesign& design, int wave);

private:
    bool loading_ = false;
    bool loaded_ = false;
};
