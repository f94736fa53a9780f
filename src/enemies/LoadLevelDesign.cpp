/*
 * Turns the level-design JSON into records that are looked up by level, then by wave. OnEnable
 * only raises a flag, and the next Update clears it, loads and raises the event. Find and FindWave
 * scan in order and return pointers into the stored vectors, so loading again makes earlier
 * pointers invalid.
 */
#include "enemies/LoadLevelDesign.h"

#include "enemies/leveldata/LevelDataReader.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

void LoadLevelDesign::Awake() {
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void LoadLevelDesign::OnEnable() {
    if (!loaded_) loading_ = true;
}

void LoadLevelDesign::Update() {
    if (!loading_) return;
    // Both flags change before the load, so disabling and enabling the component later does not
    // start a second one.
    loading_ = false;
    loaded_ = true;
    LoadDataLevelDesign();
    LoadDoneEvent.Invoke();
}

std::optional<nlohmann::json> LoadLevelDesign::loadData(const std::string& fileName) {
    return leveldata::LoadDocument(fileName);
}

void LoadLevelDesign::LoadDataLevelDesign() {
    listLevel.clear();
    std::optional<nlohmann::json> doc = loadData(kPath);
    if (!doc) {
        engine::Log::Error("LoadLevelDesign: no level-design table; dives use their defaults");
        return;
    }
    auto read = leveldata::ReadLevelDesignFile(*doc);
    listLevel = std::move(read.records);
    if (read.error) {
        engine::Log::Error("level data: \"" + kPath + "\" " + read.error->Describe());
        return;
    }
    engine::Log::Info("listLevel.Count:" + std::to_string(listLevel.size()));
}

const LevelDesign* LoadLevelDesign::Find(int level) const {
    for (const LevelDesign& d : listLevel) {
        if (d.level == level) return &d;
    }
    return nullptr;
}

const WaveLevel* LoadLevelDesign::FindWave(const LevelDesign& design, int wave) {
    for (const WaveLevel& w : design.listWave) {
        if (w.wave == wave) return &w;
    }
    return nullptr;
}
