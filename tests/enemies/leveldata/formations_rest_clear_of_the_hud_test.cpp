// Every formation of every campaign level (the generated ones included) comes to rest where the
// player sees it: below the round's top strip of balances and mode line, as a real "Level"
// frame draws them. An enemy resting under "Mode: ..." is half hidden behind the words.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "enemies/leveldata/CampaignLevels.h"
#include "enemies/leveldata/LevelDataReader.h"
#include "enemies/Enemy.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Graphic.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"

namespace {

// The bounds (painter pixels, y down) of what the frame draws: each interface element's by its
// object's name, and the world's shapes.
class Bounds : public engine::Painter {
public:
    struct Box {
        std::string name;  // the interface element's object, empty in the world
        engine::Rect box;
    };
    std::vector<Box> interface, world;

    int width() const override { return engine::Screen::width(); }
    int height() const override { return engine::Screen::height(); }
    void Clear(engine::Color) override {
        interface.clear();
        world.clear();
    }
    void BeginLayer(engine::DrawLayer layer) override {
        layer_ = layer;
        element_ = nullptr;
    }
    void BeginElement(const engine::Graphic* element) override { element_ = element; }
    void FillFan(std::span<const engine::Vector2> points, engine::Color) override { Add(points); }
    void DrawImage(const engine::AtlasImage&, const engine::Rect&, const engine::Vector2 (&corners)[4], engine::Color,
                   bool) override {
        Add(std::span<const engine::Vector2>(corners, 4));
    }
    void DrawText(const engine::TextDraw& d) override {
        if (layer_ == engine::DrawLayer::Interface && element_ && !d.text.empty())
            interface.push_back({element_->gameObject()->name(), {d.min.x, d.min.y, d.size.x, d.size.y}});
    }

private:
    void Add(std::span<const engine::Vector2> points) {
        if (points.empty()) return;
        engine::Vector2 lo = points[0], hi = points[0];
        for (const engine::Vector2& p : points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        const engine::Rect r{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        if (layer_ == engine::DrawLayer::World) world.push_back({"", r});
        else if (layer_ == engine::DrawLayer::Interface && element_) interface.push_back({element_->gameObject()->name(), r});
    }
    engine::DrawLayer layer_ = engine::DrawLayer::Background;
    const engine::Graphic* element_ = nullptr;
};

class FormationsRestClearOfTheHud : public testsupport::EngineTest {};

TEST_F(FormationsRestClearOfTheHud, EveryCampaignFormationRestsBelowTheModeLine) {
    scenes::RegisterGame();
    GameContext::Instance()->isTutorial = false;
    DecodeData::Set(GAMESTATE::LEVEL, 1);
    GameManager::levelScene = 1;
    GameManager::state = GameManager::State::StartGame;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
    // Level 1's first formation on its way in and at rest.
    StepSeconds(8.0f);
    Bounds frame;
    engine::FrameDrawer().Draw(frame);
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const float h = static_cast<float>(engine::Screen::height());
    const auto worldY = [&](float pixelY) { return cam->ScreenToWorldPoint({0.0f, h - pixelY, 0.0f}).y; };
    const auto worldX = [&](float pixelX) { return cam->ScreenToWorldPoint({pixelX, 0.0f, 0.0f}).x; };

    // The mode line across the middle of the top strip.
    const auto mode = std::find_if(frame.interface.begin(), frame.interface.end(), [](const Bounds::Box& b) { return b.name == "ModeLabel"; });
    ASSERT_NE(mode, frame.interface.end()) << "the round draws its mode line";
    const float lineBottom = worldY(mode->box.y + mode->box.height);
    const float lineLeft = worldX(mode->box.x), lineRight = worldX(mode->box.x + mode->box.width);
    // How far an enemy is drawn above its centre: the tallest world shape drawn around the
    // centre of one of the formation's enemies now at rest.
    float enemyHalf = 0.0f;
    for (const auto& e : GameManager::aliveEnemies) {
        if (!e || e->hp <= 0.0f) continue;
        const engine::Vector3 at = e->transform()->position();
        const engine::Vector3 s = cam->WorldToScreenPoint(at);
        const float px = s.x, py = h - s.y;
        for (const Bounds::Box& b : frame.world) {
            if (px < b.box.x || px > b.box.x + b.box.width || py < b.box.y || py > b.box.y + b.box.height) continue;
            if (b.box.height > h * 0.25f) continue;
            enemyHalf = std::max(enemyHalf, std::max(worldY(b.box.y) - at.y, at.y - worldY(b.box.y + b.box.height)));
        }
    }
    ASSERT_GT(enemyHalf, 0.0f);

    std::string under;
    int checked = 0;
    for (const leveldata::CampaignLevel& level : leveldata::CampaignLevels()) {
        for (size_t w = 0; w < level.waves.size(); ++w) {
            const leveldata::CampaignWave& wave = level.waves[w];
            if (wave.kind != leveldata::CampaignWave::Kind::Enemies) continue;
            const auto doc = leveldata::LoadDocument("DataEnemy/Paths/" + wave.data);
            ASSERT_TRUE(doc) << wave.data;
            const auto paths = leveldata::ReadPathFile(*doc);
            ASSERT_TRUE(paths.ok()) << wave.data;
            for (size_t slot = 0; slot < paths.records.size(); ++slot) {
                const auto& route = paths.records[slot].paths;
                if (route.empty()) continue;
                ++checked;
                const engine::Vector3 rest = route.back();
                const bool acrossTheLine = rest.x + enemyHalf > lineLeft && rest.x - enemyHalf < lineRight;
                if (acrossTheLine && rest.y + enemyHalf > lineBottom) {
                    under += "\n  level " + std::to_string(level.level) + " wave " + std::to_string(w + 1) + " (" + wave.data +
                             ") slot " + std::to_string(slot + 1) + " rests at " + std::to_string(rest.x) + ", " +
                             std::to_string(rest.y);
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(under.empty()) << "the mode line ends at y " << lineBottom << ", an enemy reaches " << enemyHalf << " above its centre" << "; formations resting under it:" << under;
}

}  // namespace
