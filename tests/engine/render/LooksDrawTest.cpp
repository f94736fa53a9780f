// The drawn style off-screen: drawings come from the atlas painted once, labels fit their boxes
// (smaller, or wrapped between words), buttons in the panel style sink while held, and a
// translucent shape (which SDL's software renderer here fills row by row) is blended exactly once
// everywhere inside it and nowhere outside.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Looks.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Looks;
using engine::Vector2;

constexpr int kW = 540, kH = 960;

int Bright(uint32_t p) { return std::max({static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)}); }

class LooksDrawTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(kW, kH);
        image = engine::sdl::OffscreenImage::Create(kW, kH);
        ASSERT_TRUE(image);
        engine::FrameDrawer::SetPanelStyle(true);
        engine::World::BeginConstruction();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>()->backgroundColor = Color::black();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectTransform::Of(canvas);
        engine::World::EndConstruction();
    }
    void TearDown() override {
        engine::FrameDrawer::SetPanelStyle(false);
        Looks::Clear();
        EngineTest::TearDown();
    }

    engine::Text* Label(const std::string& text, Vector2 size, int fontSize, bool wrap) {
        engine::World::BeginConstruction();
        GameObject* g = GameObject::Create("Label", canvas->transform());
        engine::RectTransform::Of(g)->SetSizeDelta(size);
        auto* t = g->AddComponent<engine::Text>();
        t->SetText(text);
        t->SetFontSize(fontSize);
        t->SetColor(Color::white());
        t->SetHorizontalOverflow(wrap ? engine::HorizontalWrapMode::Wrap : engine::HorizontalWrapMode::Overflow);
        engine::World::EndConstruction();
        return t;
    }

    // The rows and columns (top-left origin) holding lit pixels.
    struct Ink {
        int top = kH, bottom = -1, left = kW, right = -1;
        int lines = 0;  // bands of lit rows apart by more than an i's dot
    };
    Ink InkOf() const {
        Ink ink;
        int dark = 1000;
        for (int y = 0; y < kH; ++y) {
            bool any = false;
            for (int x = 0; x < kW; ++x) {
                if (Bright(image->PixelAt(x, y)) < 128) continue;
                any = true;
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            }
            if (any && dark > 5) ++ink.lines;
            dark = any ? 0 : dark + 1;
        }
        return ink;
    }

    // A translucent shape of a colour the game chose, `size` in the middle of the screen, turned by
    // `degrees`; then drawn.
    uint32_t DrawShade(Vector2 size, float degrees) {
        engine::World::BeginConstruction();
        GameObject* g = GameObject::Create("Shade", canvas->transform());
        engine::RectTransform::Of(g)->SetSizeDelta(size);
        g->transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees});
        g->AddComponent<engine::Image>()->SetColor(Color(0.2f, 0.4f, 0.8f, 0.5f));
        engine::World::EndConstruction();
        image->Draw(drawer);
        return image->PixelAt(kW / 2, kH / 2);
    }
    static int Channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

    std::unique_ptr<engine::sdl::OffscreenImage> image;
    engine::FrameDrawer drawer;
    GameObject* canvas = nullptr;
};

TEST_F(LooksDrawTest, LongLabelsFitTheirBoxesAndWrapOnlyBetweenWords) {
    struct Case {
        const char* text;
        bool wrap;
        int lines;  // lines of text once drawn
    };
    // A box 160 x 90 in the middle of the screen, a font of 40 px.
    const Case cases[] = {
        {"Leaderboard", true, 1},        // one long word: smaller, never broken in two
        {"Daily quests", true, 2},       // two words: one a line
        {"A label much too long for its box", false, 1},  // one line, smaller
    };
    for (const Case& c : cases) {
        engine::Text* t = Label(c.text, {160, 90}, 40, c.wrap);
        image->Draw(drawer);
        const Ink ink = InkOf();
        EXPECT_EQ(ink.lines, c.lines) << c.text;
        EXPECT_GE(ink.left, kW / 2 - 80 - 1) << c.text;
        EXPECT_LE(ink.right, kW / 2 + 80 + 1) << c.text;
        EXPECT_GT(ink.right - ink.left, 60) << c.text << ": still readable";
        engine::Destroy(t->gameObject());
        StepFrames(1);
    }
}

TEST_F(LooksDrawTest, AButtonFaceIsRoundedAndSinksWhileHeld) {
    engine::World::BeginConstruction();
    GameObject* g = GameObject::Create("BtnPlay", canvas->transform());
    engine::RectTransform::Of(g)->SetSizeDelta({200, 100});
    auto* img = g->AddComponent<engine::Image>();
    img->SetColor(Color::white());
    auto* button = g->AddComponent<engine::Button>();
    button->SetTargetGraphic(img);
    engine::World::EndConstruction();
    image->Draw(drawer);
    // Top-left origin: the face spans x 170..370, y 430..530.
    EXPECT_LT(Bright(image->PixelAt(171, 431)), 40) << "the corner is rounded off";
    EXPECT_GT(Bright(image->PixelAt(270, 429)), 150) << "a bright rim along the top";
    const uint32_t lipUp = image->PixelAt(270, 533);
    EXPECT_GT(Bright(lipUp), 40) << "the lip shows under a raised button";

    engine::PointerEventData press;
    button->OnPointerDown(press);
    image->Draw(drawer);
    EXPECT_LT(Bright(image->PixelAt(270, 429)), 40) << "held, the face has sunk below its top edge";
    button->OnPointerUp(press);
}

TEST_F(LooksDrawTest, DrawingsArePaintedIntoTheAtlasOnceNotEachFrame) {
    engine::Drawing dot;
    dot.paths.push_back(engine::draw::Fill(engine::draw::Polygon({0.5f, 0.5f}, 0.45f, 12), Color(1.0f, 0.2f, 0.3f)));
    const int id = Looks::Define("dot", dot);
    Looks::SetRules([id](std::string_view name) { return name == "Dot" ? id : -1; }, nullptr, nullptr);
    engine::World::BeginConstruction();
    GameObject* g = GameObject::Create("Thing");
    g->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprites::Register("Test/Dot", engine::Sprite{"Dot", {1.0f, 1.0f}});
    engine::World::EndConstruction();
    image->Draw(drawer);
    const uint64_t painted = Looks::Atlas().version;
    for (int i = 0; i < 5; ++i) {
        StepFrames(1);
        image->Draw(drawer);
    }
    EXPECT_EQ(Looks::Atlas().version, painted);
    // The drawing, not a box: red in the middle, dark at the square's corner.
    const uint32_t mid = image->PixelAt(kW / 2, kH / 2);
    EXPECT_GT(static_cast<int>(mid >> 24), 200);
    EXPECT_LT(static_cast<int>((mid >> 8) & 0xFF), 120);
    const int unit = static_cast<int>(kH / 12.8f);
    EXPECT_LT(Bright(image->PixelAt(kW / 2 - unit / 2 + 2, kH / 2 - unit / 2 + 2)), 60);
}

// The looks are installed again by every run in one process (the frame check runs many): the
// same drawings keep the cells already painted, a changed one is painted again.
TEST_F(LooksDrawTest, TheSameDrawingDefinedAgainIsNotPaintedAgain) {
    engine::Drawing dot;
    dot.paths.push_back(engine::draw::Fill(engine::draw::Polygon({0.5f, 0.5f}, 0.45f, 12), Color(1.0f, 0.2f, 0.3f)));
    const int id = Looks::Define("dot", dot);
    const uint64_t painted = Looks::Atlas().version;
    EXPECT_EQ(Looks::Define("dot", dot), id);
    EXPECT_EQ(Looks::Atlas().version, painted) << "an unchanged drawing was painted again";
    engine::Drawing blue = dot;
    blue.paths[0].fill = Color(0.1f, 0.2f, 1.0f);
    EXPECT_EQ(Looks::Define("dot", blue), id);
    const engine::AtlasImage& atlas = Looks::Atlas();
    EXPECT_NE(atlas.version, painted) << "a changed drawing kept its old pixels";
    const engine::Rect cell = Looks::CellRect(id);
    const size_t mid = (static_cast<size_t>(cell.y + cell.height / 2) * static_cast<size_t>(atlas.width) +
                        static_cast<size_t>(cell.x + cell.width / 2)) * 4;
    EXPECT_GT(atlas.rgba[mid + 2], 200) << "the cell shows the new, blue drawing";
    EXPECT_LT(atlas.rgba[mid], 100);
}

TEST_F(LooksDrawTest, AnUprightTranslucentShapeIsBlendedOnceEverywhereInsideAndNowhereOutside) {
    const uint32_t centre = DrawShade({300, 200}, 0.0f);
    const int cx = kW / 2, cy = kH / 2;
    // Half of (0.2, 0.4, 0.8) over black.
    EXPECT_NEAR(Channel(centre, 24), 26, 2);
    EXPECT_NEAR(Channel(centre, 16), 51, 2);
    EXPECT_NEAR(Channel(centre, 8), 102, 2);
    // Inside, clear of the rounded corners, every pixel is the centre's colour: no seam, no gap.
    int differing = 0;
    for (int y = cy - 80; y <= cy + 80; ++y) {
        for (int x = cx - 130; x <= cx + 130; ++x) differing += image->PixelAt(x, y) != centre;
    }
    EXPECT_EQ(differing, 0);
    for (const auto& [x, y] : {std::pair{cx - 155, cy}, {cx + 155, cy}, {cx, cy - 105}, {cx, cy + 105}}) {
        EXPECT_EQ(Bright(image->PixelAt(x, y)), 0) << x << "," << y;
    }
}

TEST_F(LooksDrawTest, ATurnedTranslucentShapeIsBlendedOnceAlongEachRowAndLeavesItsBoundsCorners) {
    const uint32_t centre = DrawShade({240, 240}, 45.0f);
    const int cx = kW / 2, cy = kH / 2;
    EXPECT_NEAR(Channel(centre, 8), 102, 2);
    int differing = 0;
    for (int d = -100; d <= 100; ++d) {
        differing += image->PixelAt(cx + d, cy) != centre;
        differing += image->PixelAt(cx, cy + d) != centre;
    }
    EXPECT_EQ(differing, 0);
    for (const auto& [x, y] : {std::pair{cx - 150, cy - 150}, {cx + 150, cy - 150}, {cx - 150, cy + 150}, {cx + 150, cy + 150}}) {
        EXPECT_EQ(Bright(image->PixelAt(x, y)), 0) << x << "," << y;
    }
}

}  // namespace

// The record a checker reads: each text where its letters came out (shrunk to its box when too
// long), each shape with the element it belongs to, in drawing order, the sky and the world
// before the interface.
TEST_F(LooksDrawTest, TheRecordSaysWhatWasDrawnWhereAndForWhom) {
    using engine::sdl::DrawnItem;
    engine::FrameDrawer::SetStarfield(true);
    engine::World::BeginConstruction();
    GameObject* face = GameObject::Create("Panel", canvas->transform());
    engine::RectTransform::Of(face)->SetSizeDelta({300, 200});
    auto* panel = face->AddComponent<engine::Image>();
    panel->SetColor(Color(0.2f, 0.3f, 0.6f, 1.0f));
    engine::World::EndConstruction();
    engine::Text* t = Label("A label much too long for its box", {160, 90}, 40, false);
    image->KeepRecord(true);
    image->Draw(drawer);
    engine::FrameDrawer::SetStarfield(false);
    const auto& record = image->record();

    const DrawnItem* text = nullptr;
    bool panelDrawn = false, interfaceBegun = false, skyAfterInterface = false, skyDrawn = false;
    for (const DrawnItem& item : record) {
        if (item.layer == engine::DrawLayer::Interface) interfaceBegun = true;
        if (item.layer == engine::DrawLayer::Background) {
            skyDrawn = true;
            if (interfaceBegun) skyAfterInterface = true;
        }
        if (item.kind == DrawnItem::Kind::Text) text = &item;
        if (item.kind == DrawnItem::Kind::Shape && item.element == panel) panelDrawn = true;
    }
    EXPECT_TRUE(skyDrawn);
    EXPECT_FALSE(skyAfterInterface);
    EXPECT_TRUE(panelDrawn) << "the panel's shapes name it";
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->element, t);
    EXPECT_EQ(text->text, "A label much too long for its box");
    EXPECT_LT(text->pixels, 40) << "drawn smaller than asked";
    // Its letters as drawn lie in its box (a pixel of rounding either side).
    EXPECT_GE(text->rect.x, text->box.x - 1.0f);
    EXPECT_LE(text->rect.xMax(), text->box.xMax() + 1.0f);
    EXPECT_NEAR(text->box.width, 160.0f, 0.5f);

    image->KeepRecord(false);
    image->Draw(drawer);
    EXPECT_TRUE(image->record().empty()) << "no record unless asked";
}
