// The lose result of a real campaign round, as a player meets it: level 1's first formation
// comes to rest at the top of the screen, the ship is shot down, the revive is declined with
// its Skip button and "Defeat" comes up. Its tune is heard, and the balances bar, slid down over
// the resting formation, shows only itself: no enemy of the frozen round shows between its icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Graphic.h"
#include "framework/SceneNames.h"
#include "framework/sound/SoundSet.h"
#include "framework/GameContext.h"
#include "player/Player.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/hud/InRoundTopBar.h"
#include "round/lives/UISaveMe.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

// Every shape of a frame in drawing order: its layer, its bounds in painter pixels, how opaque
// it is and the interface element it belongs to (none in the world).
class OrderedShapes : public engine::Painter {
public:
    struct Shape {
        engine::DrawLayer layer;
        engine::Rect box;
        float alpha;
        const engine::Graphic* element;
    };
    std::vector<Shape> shapes;

    static OrderedShapes Now() {
        OrderedShapes s;
        engine::FrameDrawer().Draw(s);
        return s;
    }
    int width() const override { return engine::Screen::width(); }
    int height() const override { return engine::Screen::height(); }
    void Clear(engine::Color) override { shapes.clear(); }
    void BeginLayer(engine::DrawLayer layer) override {
        layer_ = layer;
        element_ = nullptr;
    }
    void BeginElement(const engine::Graphic* element) override { element_ = element; }
    void FillFan(std::span<const engine::Vector2> points, engine::Color c) override { Add(points, c.a); }
    void DrawImage(const engine::AtlasImage&, const engine::Rect&, const engine::Vector2 (&corners)[4], engine::Color tint,
                   bool) override {
        Add(std::span<const engine::Vector2>(corners, 4), tint.a);
    }
    void DrawText(const engine::TextDraw&) override {}

private:
    void Add(std::span<const engine::Vector2> points, float alpha) {
        if (points.empty()) return;
        engine::Vector2 lo = points[0], hi = points[0];
        for (const engine::Vector2& p : points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        shapes.push_back({layer_, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, alpha, element_});
    }
    engine::DrawLayer layer_ = engine::DrawLayer::Background;
    const engine::Graphic* element_ = nullptr;
};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}
engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
bool Covers(const engine::Rect& outer, const engine::Rect& inner) {
    const float e = 0.5f;
    return outer.x <= inner.x + e && outer.y <= inner.y + e && outer.x + outer.width >= inner.x + inner.width - e &&
           outer.y + outer.height >= inner.y + inner.height - e;
}

// The loudest sample of the next `frames` the output mixes.
int MixedPeak(int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames));
    engine::AudioOutput::Mix(out.data(), frames);
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

class LoseResult : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioClips::Clear();
        engine::AudioOutput::Open(sound_set::kSampleRate);
        scenes::RegisterGame();
        sound_set::Install();
        GameContext::Instance()->isTutorial = false;
        DecodeData::Set(GAMESTATE::LEVEL, 1);
    }
    void TearDown() override {
        engine::AudioOutput::Close();
        engine::AudioOutput::SetSampleSource(nullptr);
        EngineTest::TearDown();
    }

    // Level 1 until its first formation rests, then shot down and the revive declined. True
    // once "Defeat" is up.
    bool LoseLevelOne() {
        GameManager::levelScene = 1;
        GameManager::difficultLevelCampaign = 0;
        GameManager::state = GameManager::State::StartGame;
        if (!engine::SceneManager::LoadSceneImmediate(scene_names::kLevel)) return false;
        // The ship flies in and its guns stay quiet at the bottom edge, so the formation rests.
        StepSeconds(1.0f);
        if (!Player::Instance) return false;
        Player::Instance->transform()->SetPosition({4.5f, -5.0f, 0.0f});
        StepSeconds(8.0f);
        Player::Instance->Die();
        UISaveMe* offer = nullptr;
        if (!StepUntil([&] { return (offer = UISaveMe::instance.get()) && offer->IsOffering(); }, 60 * 10)) return false;
        StepFrames(2);
        if (!testsupport::Click(offer->btnSkip.get())) return false;
        GameManager* gm = GameManager::Instance.get();
        if (!gm || !gm->uiGameplayController) return false;
        engine::Ref<engine::GameObject>& panel = gm->uiGameplayController->dialogLose;
        return StepUntil([&] { return panel && panel->activeInHierarchy(); }, 60 * 10);
    }
};

TEST_F(LoseResult, ItsTuneIsHeardAsItComesUp) {
    ASSERT_TRUE(LoseLevelOne());
    MixedPeak(256);  // what the round still had sounding
    StepFrames(1);
    EXPECT_GT(MixedPeak(sound_set::kSampleRate / 2), 3000) << "the defeat tune is heard";
}

TEST_F(LoseResult, TheSlidBarShowsNoEnemyOfTheFrozenRoundBetweenItsIcons) {
    ASSERT_TRUE(LoseLevelOne());
    StepSeconds(1.0f);  // the bar has slid down
    const auto bars = engine::FindObjectsOfType<game_round::InRoundTopBar>();
    ASSERT_EQ(bars.size(), 1u);
    ASSERT_TRUE(bars[0]->bar);
    const engine::Transform* barRoot = bars[0]->bar->transform();
    const OrderedShapes frame = OrderedShapes::Now();
    // Where the bar is drawn: the bounds of everything it draws.
    engine::Rect bar{};
    bool any = false;
    for (const OrderedShapes::Shape& s : frame.shapes) {
        if (!s.element || !s.element->transform()->IsChildOf(barRoot)) continue;
        bar = any ? Union(bar, s.box) : s.box;
        any = true;
    }
    ASSERT_TRUE(any) << "the bar is drawn";
    // The formation rests where the bar has slid: the case the player met.
    int under = 0;
    for (size_t i = 0; i < frame.shapes.size(); ++i) {
        const OrderedShapes::Shape& enemy = frame.shapes[i];
        if (enemy.layer != engine::DrawLayer::World || !Overlap(enemy.box, bar)) continue;
        ++under;
        // Something opaque of the interface is drawn over the part of it inside the bar.
        const engine::Rect inside = Intersection(enemy.box, bar);
        bool hidden = false;
        for (size_t j = i + 1; j < frame.shapes.size() && !hidden; ++j) {
            const OrderedShapes::Shape& over = frame.shapes[j];
            hidden = over.layer == engine::DrawLayer::Interface && over.alpha >= 0.99f && Covers(over.box, inside);
        }
        EXPECT_TRUE(hidden) << "a world shape at " << enemy.box.x << ", " << enemy.box.y << " shows through the bar";
    }
    EXPECT_GT(under, 0) << "no enemy rests under the slid bar, so nothing was checked";
}

}  // namespace
