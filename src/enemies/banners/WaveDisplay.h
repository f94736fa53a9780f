#pragma once
// The texts that float over the play field: the wave counter and round title (WaveDisplay), the
// boss name that slides in when a boss wave begins (NameBossView), and a random flag image
// (WorldCupFlag). Each banner hides itself after its time; a boss number outside the name
// tables shows no name rather than reading past them.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "framework/ProfileTypes.h"

namespace engine {
class Text;
class SpriteRenderer;
}  // namespace engine

class WaveDisplay : public engine::Component {
public:
    static constexpr float kShowSeconds = 2.0f;
    static WaveDisplay* Instance() { return mInstance.get(); }
    static inline engine::Ref<WaveDisplay> mInstance;

    // What the banners show now (also without text objects, as in a headless round).
    std::string waveText;
    bool titleShown = false;
    bool loadingShown = true;
    int shownCount = 0;

    engine::Ref<engine::Text> roundText;
    engine::Ref<engine::Text> waveTextMesh;
    engine::Ref<engine::GameObject> titleWave;
    engine::Ref<engine::Text> loadStatusText;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtMode;
    engine::Ref<engine::GameObject> titleLevel;
    static const std::array<const char*, 40> nameBoss;

    void Awake() override;
    void Start() override;
    void Update() override;

    static std::string WaveText(bool endless, int waveIndex, int waveLength);
    void ShowWave(bool endless, int waveIndex, int waveLength);
    void ShowLevelMode(GamePlayMode gameMode, int level, int mode);
    void ShowLoading();
    void HideLoading();
    // The built-in name of boss `number` (1..40); a number outside the table takes the nearest
    // end of it (the first name for 0 or less, the last past 40).
    static std::string BossName(int number);

private:
    float shownFor_ = 0.0f;
};

class NameBossView : public engine::Component {
public:
    // The boss last announced; the round's crystal drops read them after the banner is gone.
    static inline int typeBossNow = 0;
    static inline int levelBossNow = 0;
    static NameBossView* Instance() { return mInstance.get(); }
    static void ResetRound() { typeBossNow = 0; levelBossNow = 0; }
    static void ResetStatics() { typeBossNow = levelBossNow = {}; }

    engine::Ref<engine::Text> nameBoss;
    // The names by boss number; without a template list the built-in names are used.
    std::vector<std::string> listName;
    engine::Vector3 savePos{};
    engine::Ref<engine::SpriteRenderer> mSpriteRenderer;
    std::string shownText;
    int showCount = 0;

    void Awake() override { mInstance = this; }
    void Start() override;
    // index: the boss number (entry 0 for index 0 or less); type 1, 2 or other: I, II, III.
    void Show(int index, int type);
    void EndShow();
    static std::string GradeText(int type);
    // The text Show writes for boss `index` of grade `type` ("" when no table has the entry).
    std::string Title(int index, int type) const;

private:
    static inline engine::Ref<NameBossView> mInstance;
};

// Shows one of its flags, drawn at random when it starts; a draw past the end of the list
// leaves the sprite as it is.
class WorldCupFlag : public engine::Component {
public:
    std::vector<engine::SpriteRef> flag;
    engine::Ref<engine::SpriteRenderer> spriteFlag;
    void Start() override;
};
