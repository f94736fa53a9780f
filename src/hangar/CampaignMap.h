#pragma once
// The pieces of the campaign map around the level items: the star row under a level, the total
// star label, the difficulty panel with its gold and star-requirement rules, and the mode labels
// a round shows.
#include <array>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// Up to three stars, centred under their level.
class StarOfLevel : public engine::Component {
public:
    engine::Ref<engine::GameObject> star1, star2, star3;
    void Show(int star);
};

// The player's total of stars.
class NumStarView : public engine::Component {
public:
    engine::Ref<engine::Text> txtStar;
    void Start() override;
};

// The difficulty panel of the level in GameManager::levelScene.
class ConfigDifficulCampaign : public engine::Component {
public:
    engine::Ref<engine::Button> next, back, startGame;
    engine::Ref<engine::Text> awardGold, starRequire;
    int index = 0;
    int coutStar = 0;
    // Which difficulty picture the panel wears (0..2).
    int picture = 0;

    // Gold shown for level L at a difficulty: a beaten difficulty shows a tenth.
    static int GoldShown(int level, int difficulty, int storedStars);
    // Stars needed to play level L at a difficulty (0 for Medium).
    static int StarsRequired(int level, int difficulty);

    void OnEnable() override;
    void Start() override;
    void ClickNext();
    void ClickBack();
    void ClickStartGame();
    void Refresh();

private:
    static int StoredStars();
    bool wired_ = false;
};

// "Mode: Hard" and the like over a campaign or special-mission round.
class ModeCampaign : public engine::Component {
public:
    engine::Ref<engine::Text> txtMode;
    void Start() override;
};

// The boss-mode difficulty over a boss round.
class ModeTxt : public engine::Component {
public:
    engine::Ref<engine::Text> txtMode;
    void OnEnable() override;
};
