// The game's looks through its real scenes, drawn off-screen: every picture the game can ask for
// has a drawing, a round's frame shows the ship's silhouette where the ship is and enemy bullets
// that stand out, and effects in a boss fight keep to a small share of the frame.
#include <gtest/gtest.h>

#include <ResourceDir.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bosses/MGBossController.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/BulletPool.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Looks.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/art/LookTable.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "pvp/UIPVPRanking.h"
#include "round/GameManager.h"
#include "enemies/projectiles/EBull.h"
#include "framework/utils/PoolUtils.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/StillLevel.h"

namespace {

constexpr int kW = 540, kH = 960;

struct Rgb {
    int r, g, b;
};
Rgb Split(uint32_t p) { return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)}; }
int Brightness(uint32_t p) {
    const Rgb c = Split(p);
    return std::max({c.r, c.g, c.b});
}

class LooksTest : public testsupport::StillRoundTest {
protected:
    void SetUp() override {
        StillRoundTest::SetUp();
        engine::Screen::SetResolution(kW, kH);
        scenes::RegisterGame();
        art::InstallLooks();
        image = engine::sdl::OffscreenImage::Create(kW, kH);
        ASSERT_TRUE(image);
    }

    // Top-left pixel of a world point.
    static std::pair<int, int> PixelOf(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {static_cast<int>(std::lround(s.x)), kH - 1 - static_cast<int>(std::lround(s.y))};
    }

    // The brightest pixel within `radius` of (x, y).
    uint32_t BrightestNear(int x, int y, int radius) const {
        uint32_t best = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int px = std::clamp(x + dx, 0, kW - 1), py = std::clamp(y + dy, 0, kH - 1);
                const uint32_t p = image->PixelAt(px, py);
                if (Brightness(p) > Brightness(best)) best = p;
            }
        return best;
    }

    std::unique_ptr<engine::sdl::OffscreenImage> image;
    engine::FrameDrawer drawer;
};

std::vector<std::string> BossModuleNames() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VOIDRUSH_RESOURCE_DIR) / "DataBoss")) {
        std::ifstream in(entry.path());
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object() || !doc.contains("modules")) continue;
        for (const auto& [path, v] : doc["modules"].items()) names.insert(path.substr(path.find_last_of('/') + 1));
    }
    return {names.begin(), names.end()};
}

TEST_F(LooksTest, EveryPictureOfEveryScreenAndTheRegistryHasADrawing) {
    // Every scene the game can open, so that its templates register their pictures.
    std::set<std::string> world, interface;
    for (const std::string& scene : engine::SceneManager::SceneNames()) {
        if (!engine::SceneManager::LoadSceneImmediate(scene)) continue;
        StepFrames(2);
        for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>())
            if (r->sprite) world.insert(r->sprite->name);
        for (auto* i : engine::FindObjectsOfType<engine::Image>())
            if (i->hasSprite()) interface.insert(i->spriteName());
    }
    for (const std::string& path : engine::Sprites::Paths()) world.insert(engine::Sprites::TryLoad(path)->name);
    ASSERT_FALSE(world.empty());
    for (const std::string& name : world) {
        const std::string key = art::WorldSpriteKey(name);
        EXPECT_GE(engine::Looks::Find(key), 0) << name << " -> " << key;
        EXPECT_GE(engine::Looks::ForSprite(name), 0) << name;
    }
    // An interface picture is either drawn by the table or is a panel face; what the table
    // names must exist.
    for (const std::string& name : interface) {
        const std::string key = art::InterfaceSpriteKey(name);
        if (!key.empty()) { EXPECT_GE(engine::Looks::Find(key), 0) << name << " -> " << key; }
    }
    // Every wave enemy's look index and the league badges by the game's own names.
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(art::WorldSpriteKey("Look" + std::to_string(i)), "enemy." + std::to_string(i));
    for (int b = 0; b < 5; ++b) EXPECT_TRUE(art::InterfaceSpriteKey(UIPVPRanking::BadgeSprite(b)).starts_with("icon.badge.")) << b;
}

TEST_F(LooksTest, AButtonsRoleComesFromWholeWordsOfItsName) {
    const std::pair<const char*, const char*> cases[] = {
        {"BtnClose", "icon.close"},      {"btnClose2", "icon.close"},  {"BTN_CLOSE", "icon.close"}, {"btnclose", "icon.close"},
        {"ButtonExit", "icon.close"},    {"BtnBack", "icon.back"},     {"BackBtn", "icon.back"},    {"BtnPause", "icon.pause"},
        {"BtnHelp", "icon.help"},        {"btnInfo", "icon.help"},     {"BtnChat", "icon.chat"},    {"BtnSetting", "icon.settings"},
        {"BtnSettings", "icon.settings"}, {"BtnShare", "icon.share"},  {"BtnMail", "icon.mail"},    {"BtnInbox", "icon.mail"},
        {"BtnHome", "icon.home"},        {"BtnCloseChat", "icon.close"},  // closing the chat, not opening it
        // A player's picture not loaded yet, and the pause menu's three switches.
        {"BtnClickAvatar", "icon.avatar"}, {"Avatar", "icon.avatar"}, {"BtnOpAvatar", "icon.avatar"},
        {"BtnSound", "icon.sound"},      {"BtnMusic", "icon.music"},   {"BtnVibrate", "icon.vibrate"},
        // Words that merely contain a role.
        {"Background", ""}, {"Feedback", ""}, {"btnFeedBack", ""}, {"BtnClosed", ""}, {"Homeland", ""}, {"Chatter", ""}, {"Information", ""},
        {"BtnPlay", ""}, {"BtnGold", ""}, {"Musical", ""}, {"Soundtrack", ""},
    };
    for (const auto& [name, key] : cases) {
        EXPECT_EQ(art::ControlIconKey(name), key) << name;
        if (*key) { EXPECT_GE(engine::Looks::Find(key), 0) << key; }
    }
}

// Drawn off-screen through the real table: a button without a caption wears its role's glyph
// (a pale cross crosses the middle of a close button), while a captioned button, a panel named
// for a role and a button whose name only contains one keep their plain faces.
TEST_F(LooksTest, ButtonsWithoutACaptionWearTheirRolesGlyph) {
    engine::World::BeginConstruction();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform::Of(canvas);
    auto face = [&](const char* name, engine::Vector2 at, bool button, const char* caption) {
        engine::GameObject* g = engine::GameObject::Create(name, canvas->transform());
        auto* rt = engine::RectTransform::Of(g);
        rt->SetSizeDelta({120, 120});
        rt->SetAnchoredPosition(at);
        auto* img = g->AddComponent<engine::Image>();
        img->SetColor(engine::Color::white());
        if (button) g->AddComponent<engine::Button>()->SetTargetGraphic(img);
        if (caption) {
            engine::GameObject* label = engine::GameObject::Create("Text", g->transform());
            engine::RectTransform::Of(label)->SetSizeDelta({120, 40});
            label->AddComponent<engine::Text>()->SetText(caption);
        }
        return img;
    };
    engine::Image* close = face("BtnClose", {-150, 250}, true, nullptr);
    engine::Image* captioned = face("BtnBack", {0, 250}, true, "Back");
    engine::Image* panel = face("ChatPanel", {150, 250}, false, nullptr);
    engine::Image* contains = face("Background", {0, -250}, true, nullptr);
    engine::World::EndConstruction();
    // Past the scene's fade in from black, so the faces show as they are.
    StepSeconds(0.5f);

    EXPECT_EQ(engine::FrameDrawer::FaceIcon(*close), engine::Looks::Find("icon.close"));
    for (engine::Image* plain : {captioned, panel, contains}) EXPECT_EQ(engine::FrameDrawer::FaceIcon(*plain), -1) << plain->gameObject()->name();

    image->Draw(drawer);
    auto pale = [&](int x, int y) {
        const Rgb c = Split(image->PixelAt(x, y));
        return std::min({c.r, c.g, c.b}) > 200;
    };
    // Top-left origin: the close button's middle is at (120, 230), the panel's at (420, 230).
    EXPECT_TRUE(pale(kW / 2 - 150, kH / 2 - 250)) << "the cross passes through the middle";
    EXPECT_TRUE(pale(kW / 2 - 150 + 18, kH / 2 - 250 + 18)) << "and runs along the diagonal";
    EXPECT_FALSE(pale(kW / 2 - 150 + 18, kH / 2 - 250)) << "between the strokes the face shows";
    EXPECT_FALSE(pale(kW / 2 + 150, kH / 2 - 250)) << "a panel is no button";
    EXPECT_FALSE(pale(kW / 2, kH / 2 + 250)) << "a background is no back button";
}

TEST_F(LooksTest, EveryBossModuleInTheLevelDataHasAModuleDrawing) {
    const std::vector<std::string> modules = BossModuleNames();
    ASSERT_FALSE(modules.empty());
    engine::World::BeginConstruction();
    for (const std::string& name : modules) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->SetTag("Enemy");
        const std::string key = art::ObjectKey(*g);
        EXPECT_TRUE(key.starts_with("boss.")) << name << " -> " << key;
        EXPECT_GE(engine::Looks::Find(key), 0) << key;
    }
    engine::World::EndConstruction();
}

TEST_F(LooksTest, ShipsAndSkinsAreEachADrawingOfTheirOwn) {
    // Drawn alone, every ship and skin differs from every other one somewhere.
    const engine::AtlasImage& atlas = engine::Looks::Atlas();
    std::vector<std::vector<uint8_t>> cells;
    std::vector<std::string> keys;
    for (const std::string& key : art::AllKeys()) {
        if (!key.starts_with("ship.")) continue;
        const engine::Rect r = engine::Looks::CellRect(engine::Looks::Find(key));
        std::vector<uint8_t> alpha;
        for (int y = 0; y < static_cast<int>(r.height); ++y)
            for (int x = 0; x < static_cast<int>(r.width); ++x)
                alpha.push_back(atlas.rgba[((static_cast<size_t>(r.y) + y) * atlas.width + static_cast<size_t>(r.x) + x) * 4 + 3] > 127);
        cells.push_back(std::move(alpha));
        keys.push_back(key);
    }
    ASSERT_EQ(cells.size(), 40u);
    for (size_t a = 0; a < cells.size(); ++a)
        for (size_t b = a + 1; b < cells.size(); ++b) {
            size_t differ = 0;
            for (size_t i = 0; i < cells[a].size(); ++i) differ += cells[a][i] != cells[b][i];
            EXPECT_GT(differ, 30u) << keys[a] << " and " << keys[b] << " have the same silhouette";
        }
}

TEST_F(LooksTest, ARoundsFrameShowsTheShipWhereItIsAndEnemyBulletsStandOut) {
    // A round of the real scene whose one enemy stands still: the ship flies in and waits.
    PlayStillRound(147, 99);
    ItemManager::isInvi = true;
    // Enemy shots fired the way an enemy fires them, spread over the upper field.
    for (float x : {-2.5f, 0.0f, 2.5f})
        if (EBull* b = PoolUtils::Spawn<EBull>("BullEnemy", {x, 2.0f, 0.0f}, engine::Quaternion::identity())) b->speed = 0.0f;
    StepFrames(1);
    engine::GameObject* ship = engine::GameObject::FindWithTag("Player");
    ASSERT_TRUE(ship);
    image->Draw(drawer);

    // The background: dark, with at most faint stars.
    int dark = 0;
    for (int y = 100; y < kH - 100; y += 37)
        for (int x = 7; x < kW; x += 41) dark += Brightness(image->PixelAt(x, y)) < 90;
    EXPECT_GT(dark, 150);

    // The ship: a bright neon rim around its position, and the silhouette is the ship's (a dark
    // body inside the rim, not a filled box).
    const auto [sx, sy] = PixelOf(ship->transform()->position());
    const uint32_t rim = BrightestNear(sx, sy, 40);
    EXPECT_GT(Brightness(rim), 200) << std::hex << rim;
    const Rgb c = Split(rim);
    EXPECT_GT(c.g + c.b, 2 * c.r) << "the ship's rim is cool, not warm: " << std::hex << rim;
    int lit = 0;
    for (int dy = -40; dy <= 40; ++dy)
        for (int dx = -40; dx <= 40; ++dx) lit += Brightness(image->PixelAt(std::clamp(sx + dx, 0, kW - 1), std::clamp(sy + dy, 0, kH - 1))) > 150;
    EXPECT_GT(lit, 60);
    EXPECT_LT(lit, 81 * 81 / 2) << "the ship is a shape, not a box";
    // Far from the ship, sideways, nothing of it shows.
    const int away = sx < kW / 2 ? kW - 20 : 20;
    EXPECT_LT(Brightness(BrightestNear(away, sy, 5)), 200);

    // Each enemy bullet: hot and bright against the dark, unlike the ship's cool shots.
    int checked = 0;
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Ebull")) {
        if (!g->activeInHierarchy()) continue;
        const auto [bx, by] = PixelOf(g->transform()->position());
        if (bx < 10 || by < 10 || bx > kW - 10 || by > kH - 10) continue;
        const uint32_t p = BrightestNear(bx, by, 4);
        EXPECT_GT(Brightness(p), 200) << std::hex << p;
        const Rgb b = Split(p);
        // A white core ringed with red, orange or pink: the ring carries the warmth.
        int warm = 0;
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx) {
                const Rgb q = Split(image->PixelAt(std::clamp(bx + dx, 0, kW - 1), std::clamp(by + dy, 0, kH - 1)));
                warm += q.r > 180 && q.r > q.g + 60 && q.r > q.b;
            }
        EXPECT_GT(warm, 3) << "enemy bullet at " << bx << "," << by << " max " << b.r << "," << b.g << "," << b.b;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(LooksTest, EffectsInABossFightCoverLittleAndNeverHideTheShip) {
    GameContext::Instance()->isTutorial = false;
    GameManager::state = GameManager::State::StartGame;
    DecodeData::Set(GAMESTATE::LEVEL, 6);
    GameManager::levelScene = 12;  // the Hive, with the most modules
    GameManager::difficultLevelBoss = 3;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("BossCampaign"));
    ItemManager::isInvi = true;
    ASSERT_TRUE(StepUntil(
        [] {
            MGBossController* c = MGBossController::instance.get();
            return c && c->started() && GameManager::state == GameManager::State::Playing;
        },
        60 * 20));
    auto without = engine::sdl::OffscreenImage::Create(kW, kH);
    ASSERT_TRUE(without);
    float worst = 0.0f;
    int framesWithEffects = 0;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        engine::World::Step();
        if (frame % 20 != 0) continue;
        // The same frame drawn with and without the particles: what differs is theirs.
        image->Draw(drawer);
        std::vector<engine::ParticleSystemRenderer*> hidden;
        for (auto* ps : engine::FindObjectsOfType<engine::ParticleSystem>()) {
            auto* r = ps->GetComponent<engine::ParticleSystemRenderer>();
            if (!r) r = ps->gameObject()->AddComponent<engine::ParticleSystemRenderer>();
            if (r->enabled()) r->SetEnabled(false), hidden.push_back(r);
        }
        engine::FrameDrawer plain;
        without->Draw(plain);
        for (auto* r : hidden) r->SetEnabled(true);
        int changed = 0;
        for (int y = 0; y < kH; y += 2)
            for (int x = 0; x < kW; x += 2) changed += image->PixelAt(x, y) != without->PixelAt(x, y);
        const float share = static_cast<float>(changed) / static_cast<float>((kW / 2) * (kH / 2));
        worst = std::max(worst, share);
        if (changed > 0) ++framesWithEffects;
        // The ship stays in view under any effect: its rim is as bright as without them.
        if (engine::GameObject* ship = engine::GameObject::FindWithTag("Player")) {
            const auto [sx, sy] = PixelOf(ship->transform()->position());
            EXPECT_GT(Brightness(BrightestNear(sx, sy, 40)), 200) << "frame " << frame;
        }
    }
    EXPECT_GT(framesWithEffects, 0) << "the fight showed no effects at all";
    EXPECT_LT(worst, 0.08f) << "effects covered " << worst * 100.0f << "% of a frame";
}

}  // namespace
