// The boss-campaign round title and the boss name banner for every boss number, inside and
// outside the table of names.
#include <gtest/gtest.h>

#include "enemies/RoundFixture.h"
#include "enemies/banners/WaveDisplay.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"

namespace enemytest {
namespace {

class BossBanner : public RoundFixture {
protected:
    engine::Text* TextObj(const char* name) { return engine::GameObject::Create(name)->AddComponent<engine::Text>(); }

    // The round's banner, made the way the level scene makes it, once the round is set.
    WaveDisplay* Banner() {
        auto* go = engine::GameObject::Create("WaveDisplay");
        go->SetActive(false);
        auto* d = go->AddComponent<WaveDisplay>();
        d->roundText = TextObj("Round");
        d->waveTextMesh = TextObj("Counter");
        d->txtLevel = TextObj("Level");
        d->txtMode = TextObj("Mode");
        d->titleLevel = engine::GameObject::Create("Title");
        d->titleWave = engine::GameObject::Create("WaveTitle");
        go->SetActive(true);
        StepFrames(1);
        return d;
    }
};

TEST_F(BossBanner, RoundTitleNamesABossForEveryBossLevel) {
    struct Case {
        int levelScene, grade;
        const char* title;
    };
    // The boss number is the level over four: levels below 4 and from 164 up lie outside the
    // forty names.
    const Case cases[] = {
        {48, 2, "Scarabaeinae - II"}, {4, 1, "Culicidae - I"},  {163, 3, "Zambario - III"},
        {2, 2, "Culicidae - II"},     {164, 2, "Zambario - II"}, {400, 1, "Zambario - I"},
    };
    round->isCampaign = false;
    round->bossCampaign = true;
    for (const Case& c : cases) {
        GameManager::levelScene = c.levelScene;
        GameManager::difficultLevelBoss = c.grade;
        WaveDisplay* d = Banner();
        EXPECT_EQ(d->txtLevel->text(), c.title) << "level " << c.levelScene;
        EXPECT_EQ(d->txtMode->text(), "") << "level " << c.levelScene;
        engine::DestroyImmediate(d->gameObject());
    }
}

TEST_F(BossBanner, BossNameBannerNeverShowsABareGrade) {
    auto* view = engine::GameObject::Create("NameBoss")->AddComponent<NameBossView>();
    view->nameBoss = TextObj("BossName");
    StepFrames(1);
    struct Case {
        std::vector<std::string> listName;
        int index, type;
        const char* text;
    };
    const Case cases[] = {
        {{}, 41, 2, "Zambario - II"},
        {{}, -3, 1, "Culicidae - I"},
        {{"Alpha", "Beta"}, 2, 1, "Beta - I"},
        {{"Alpha", "Beta"}, 7, 2, "Beta - II"},
        {{"Alpha", "Beta"}, 0, 3, "Alpha - III"},
    };
    for (const Case& c : cases) {
        view->listName = c.listName;
        view->Show(c.index, c.type);
        EXPECT_EQ(view->nameBoss->text(), c.text) << "index " << c.index;
    }
}

}  // namespace
}  // namespace enemytest
