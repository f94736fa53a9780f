// The survival arena's pick-ups in the real "SurvivalGame" scene: a wave drops its three, each
// drawn where it falls; the ship takes one by flying into it, it works once and leaves play;
// and a Ship pick-up flies the ship it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <span>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Looks.h"
#include "engine/render/Painter.h"
#include "framework/SceneNames.h"
#include "framework/art/LookTable.h"
#include "framework/GameContext.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "pvp/survival/SurvivalGame.h"
#include "pvp/survival/SurvivalItems.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"

namespace {

// The world shapes a frame draws, by their bounds in painter pixels.
class WorldShapes : public engine::Painter {
public:
    std::vector<engine::Rect> shapes;
    int width() const override { return engine::Screen::width(); }
    int height() const override { return engine::Screen::height(); }
    void Clear(engine::Color) override { shapes.clear(); }
    void BeginLayer(engine::DrawLayer layer) override { layer_ = layer; }
    void FillFan(std::span<const engine::Vector2> points, engine::Color) override { Add(points); }
    void DrawImage(const engine::AtlasImage&, const engine::Rect&, const engine::Vector2 (&corners)[4], engine::Color,
                   bool) override {
        Add(std::span<const engine::Vector2>(corners, 4));
    }
    void DrawText(const engine::TextDraw&) override {}

    // Something of the world is drawn over the world point.
    static bool DrawnAt(engine::Vector3 world) {
        WorldShapes w;
        engine::FrameDrawer().Draw(w);
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        const float x = s.x, y = static_cast<float>(engine::Screen::height()) - s.y;
        for (const engine::Rect& r : w.shapes) {
            if (x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height) return true;
        }
        return false;
    }

private:
    void Add(std::span<const engine::Vector2> points) {
        if (layer_ != engine::DrawLayer::World || points.empty()) return;
        engine::Vector2 lo = points[0], hi = points[0];
        for (const engine::Vector2& p : points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        shapes.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    engine::DrawLayer layer_ = engine::DrawLayer::Background;
};

// How a world point is drawn: each shape over it, in order (a picture by its place in the look
// atlas, a fill by its corner count and colour). Two pick-ups that show
// different pictures are drawn differently.
class PictureAt : public engine::Painter {
public:
    std::string picture;
    int width() const override { return engine::Screen::width(); }
    int height() const override { return engine::Screen::height(); }
    void Clear(engine::Color) override { picture.clear(); }
    void BeginLayer(engine::DrawLayer layer) override { layer_ = layer; }
    void FillFan(std::span<const engine::Vector2> points, engine::Color c) override {
        if (!Over(points)) return;
        picture += "fill " + std::to_string(points.size()) + " " + Num(c.r * 100) + "," + Num(c.g * 100) + "," + Num(c.b * 100) + "," + Num(c.a * 100) + ";";
    }
    void DrawImage(const engine::AtlasImage&, const engine::Rect& source, const engine::Vector2 (&corners)[4], engine::Color,
                   bool) override {
        if (Over(std::span<const engine::Vector2>(corners, 4)))
            picture += "picture " + Num(source.x) + "," + Num(source.y) + "," + Num(source.width) + "," + Num(source.height) + ";";
    }
    void DrawText(const engine::TextDraw&) override {}

    static std::string Of(engine::Vector3 world) {
        PictureAt p;
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        p.at_ = {s.x, static_cast<float>(engine::Screen::height()) - s.y};
        engine::FrameDrawer().Draw(p);
        return p.picture;
    }

private:
    static std::string Num(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
    bool Over(std::span<const engine::Vector2> points) const {
        if (layer_ != engine::DrawLayer::World || points.empty()) return false;
        engine::Vector2 lo = points[0], hi = points[0];
        for (const engine::Vector2& c : points) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
        return at_.x >= lo.x && at_.x <= hi.x && at_.y >= lo.y && at_.y <= hi.y;
    }
    engine::DrawLayer layer_ = engine::DrawLayer::Background;
    engine::Vector2 at_;
};

// The looks drawn in the world over a world point, by their keys ("ship.4.0" is ship 4 in its
// first skin): the drawn picture's place in the look atlas names the drawing.
std::vector<std::string> LooksDrawnAt(engine::Vector3 world) {
    class Keys : public engine::Painter {
    public:
        std::vector<std::string> keys;
        engine::Vector2 at;
        int width() const override { return engine::Screen::width(); }
        int height() const override { return engine::Screen::height(); }
        void Clear(engine::Color) override { keys.clear(); }
        void BeginLayer(engine::DrawLayer layer) override { layer_ = layer; }
        void FillFan(std::span<const engine::Vector2>, engine::Color) override {}
        void DrawImage(const engine::AtlasImage&, const engine::Rect& source, const engine::Vector2 (&corners)[4],
                       engine::Color, bool) override {
            engine::Vector2 lo = corners[0], hi = corners[0];
            for (const engine::Vector2& c : corners) {
                lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
                hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
            }
            if (layer_ != engine::DrawLayer::World) return;
            if (at.x < lo.x || at.x > hi.x || at.y < lo.y || at.y > hi.y) return;
            for (int id = 0; id < engine::Looks::count(); ++id) {
                const engine::Rect cell = engine::Looks::CellRect(id);
                if (source.x >= cell.x && source.y >= cell.y && source.x + source.width <= cell.x + cell.width &&
                    source.y + source.height <= cell.y + cell.height) {
                    keys.push_back(engine::Looks::KeyOf(id));
                    return;
                }
            }
            keys.push_back("?");
        }
        void DrawText(const engine::TextDraw&) override {}

    private:
        engine::DrawLayer layer_ = engine::DrawLayer::Background;
    } painter;
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    painter.at = {s.x, static_cast<float>(engine::Screen::height()) - s.y};
    engine::FrameDrawer().Draw(painter);
    return painter.keys;
}

// The ships drawn over a world point, by number ("4" for ship 4), each once.
std::vector<std::string> ShipsDrawnAt(engine::Vector3 world) {
    std::vector<std::string> ships;
    for (const std::string& key : LooksDrawnAt(world)) {
        if (!key.starts_with("ship.")) continue;
        const std::string number = key.substr(5, key.find('.', 5) - 5);
        if (std::find(ships.begin(), ships.end(), number) == ships.end()) ships.push_back(number);
    }
    return ships;
}

class SurvivalPickups : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kSurvivalGame));
        StepFrames(5);
        round = dynamic_cast<SurvivalGameManager*>(GameManager::Instance.get());
        ASSERT_NE(round, nullptr);
        ASSERT_TRUE(Player::Instance && PlayerController::Instance);
        Player::Instance->canDie = false;
    }

    // The wave's three pick-ups with these entries (all shown), in the left, centre, right order.
    std::vector<SurvivalItemController*> Drop(SurvivalItem left, SurvivalItem centre, int centreValue, SurvivalItem right) {
        SurvivalItemManager& items = round->GetSurvivalItemManager();
        items.leftGroup[0] = SurvivalItemInfo(left, 100.0f);
        items.centerGroup[0] = SurvivalItemInfo(centre, 100.0f);
        items.rightGroup[0] = SurvivalItemInfo(right, 100.0f);
        for (auto* group : {&items.leftGroup, &items.centerGroup, &items.rightGroup}) (*group)[0].rand = 0.0f;
        round->OnNextWaveEvent(0);
        items.centerGroup[0].value = centreValue;
        std::vector<SurvivalItemController*> out;
        for (SurvivalItemController* c : engine::FindObjectsOfType<SurvivalItemController>()) out.push_back(c);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->transform()->position().x < b->transform()->position().x; });
        return out;
    }

    // The ship flown onto the pick-up, then away.
    void FlyInto(SurvivalItemController* pick) {
        engine::Transform* ship = PlayerController::Instance->transform();
        const engine::Vector3 back = ship->position();
        ship->SetPosition(pick->transform()->position());
        StepFrames(2);
        ship->SetPosition(back);
        StepFrames(2);
    }

    SurvivalGameManager* round = nullptr;
};

}  // namespace

TEST_F(SurvivalPickups, AWaveDropsItsPickUpsDrawnWhereTheyFall) {
    const auto picks = Drop(SurvivalItem::Power, SurvivalItem::Drone, 2, SurvivalItem::Gold);
    ASSERT_EQ(picks.size(), 3u);
    StepFrames(30);
    for (SurvivalItemController* p : picks) {
        const engine::Vector3 at = p->transform()->position();
        EXPECT_LT(at.y, 4.0f) << "it falls";
        EXPECT_TRUE(WorldShapes::DrawnAt(at)) << "the pick-up at x " << at.x << " is drawn";
    }
    // Each shows the picture of what it gives: a power-up, drone 2 and gold are three pictures,
    // and the drone's entry redrawn to another drone shows that drone.
    std::vector<std::string> pictures;
    for (SurvivalItemController* p : picks) pictures.push_back(PictureAt::Of(p->transform()->position()));
    for (const std::string& pic : pictures) EXPECT_FALSE(pic.empty()) << "a picture is drawn";
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
    EXPECT_NE(pictures[0], pictures[2]);
    round->GetSurvivalItemManager().centerGroup[0].value = 5;
    StepFrames(1);
    const std::string redrawn = PictureAt::Of(picks[1]->transform()->position());
    EXPECT_FALSE(redrawn.empty());
    EXPECT_NE(redrawn, pictures[1]) << "drone 5 is drawn, not drone 2";
}

TEST_F(SurvivalPickups, APowerPickUpWorksOnceAndLeavesPlay) {
    const auto picks = Drop(SurvivalItem::Power, SurvivalItem::Bomb, 1, SurvivalItem::Gold);
    ASSERT_EQ(picks.size(), 3u);
    const engine::Ref<SurvivalItemController> power(picks[0]);
    const engine::Vector3 at = power->transform()->position();
    const int level = PlayerController::Instance->levelBull;
    FlyInto(power.get());
    EXPECT_EQ(PlayerController::Instance->levelBull, level + 1);
    EXPECT_FALSE(power) << "taken, it leaves play";
    EXPECT_FALSE(WorldShapes::DrawnAt(at));
    // The ship crossing the same place again finds nothing to take.
    PlayerController::Instance->transform()->SetPosition(at);
    StepFrames(3);
    EXPECT_EQ(PlayerController::Instance->levelBull, level + 1);
}

TEST_F(SurvivalPickups, AShipPickUpFliesTheShipItNames) {
    // What the player sees: the ship drawn where it flies is the one the pick-up named, and no
    // other one; its guns are that ship's.
    struct Case {
        int value;
        const char* ship;  // the ship drawn
        int guns;          // the ship change's count, from 0
    };
    // Where the ship is looked at: on screen, clear of the pick-ups' drop lanes' tops.
    const auto shipDrawn = [this] {
        PlayerController::Instance->transform()->SetPosition({1.5f, -3.0f, 0.0f});
        StepFrames(1);
        return ShipsDrawnAt(PlayerController::Instance->transform()->position());
    };
    // The game's look table, as its window draws: each ship is its own drawing.
    art::InstallLooks();
    struct Forget {
        ~Forget() { engine::Looks::Clear(); }
    } forget;
    ASSERT_EQ(shipDrawn(), std::vector<std::string>{"1"}) << "the round starts with ship 1 drawn";
    for (const Case c : {Case{4, "4", 3}, Case{1, "1", 0}, Case{10, "10", 9}, Case{32, "3", 2}, Case{101, "10", 9}}) {
        SCOPED_TRACE(c.value);
        for (SurvivalItemController* old : engine::FindObjectsOfType<SurvivalItemController>()) engine::Destroy(old->gameObject());
        StepFrames(1);
        const auto picks = Drop(SurvivalItem::Bomb, SurvivalItem::Ship, c.value, SurvivalItem::Gold);
        ASSERT_EQ(picks.size(), 3u);
        FlyInto(picks[1]);
        EXPECT_EQ(shipDrawn(), std::vector<std::string>{c.ship});
        EXPECT_EQ(PlayerController::Instance->typeBull, c.guns);
    }
}
