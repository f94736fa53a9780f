// The drawn style off-screen: drawings come from the atlas painted once, labels fit their boxes
// (smaller, or wrapped between words), buttons in the panel style sink while held, and a
// translucent shape (which SDL's software renderer here fills row by row) is blended exactly once
// everywhere inside it and nowhere outside.
#include <SDL.h>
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

// Where a picture's two colours land and how they read: the centre of each colour's pixels, how
// many there are and the colour there.
struct Patch {
    int count = 0;
    double x = 0, y = 0;
    uint32_t middle = 0;
};
struct Landing {
    Patch red, blue;
};
Landing LandingOf(const engine::sdl::OffscreenImage& image) {
    Landing out;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const uint32_t p = image.PixelAt(x, y);
            const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF), b = static_cast<int>((p >> 8) & 0xFF);
            Patch* patch = r > g + 60 && r > b + 60 ? &out.red : (b > r + 60 && b > g + 40 ? &out.blue : nullptr);
            if (!patch) continue;
            ++patch->count;
            patch->x += x, patch->y += y;
        }
    }
    for (Patch* patch : {&out.red, &out.blue}) {
        if (patch->count == 0) continue;
        patch->x /= patch->count, patch->y /= patch->count;
        patch->middle = image.PixelAt(static_cast<int>(patch->x), static_cast<int>(patch->y));
    }
    return out;
}

// A flag: red down its left half, blue in its top-right quarter, nothing elsewhere; its look
// shown by a sprite one unit square.
engine::SpriteRenderer* ShowFlag(Color red, bool additive) {
    engine::Drawing flag;
    flag.additive = additive;
    flag.paths.push_back(engine::draw::Fill({{0.05f, 0.05f}, {0.5f, 0.05f}, {0.5f, 0.95f}, {0.05f, 0.95f}}, red));
    flag.paths.push_back(engine::draw::Fill({{0.55f, 0.55f}, {0.95f, 0.55f}, {0.95f, 0.95f}, {0.55f, 0.95f}}, Color(0.1f, 0.2f, 1.0f)));
    const int id = Looks::Define("flag", flag);
    Looks::SetRules([id](std::string_view name) { return name == "Flag" ? id : -1; }, nullptr, nullptr);
    engine::World::BeginConstruction();
    GameObject* g = GameObject::Create("Flag");
    auto* sprite = g->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::Sprites::Register("Test/Flag", engine::Sprite{"Flag", {1.0f, 1.0f}});
    engine::World::EndConstruction();
    return sprite;
}

// An upright picture is copied as a block of pixels (scaled by the renderer the first time, kept
// scaled, mirrored and tinted after): wherever and however it is shown it lands where its two
// textured triangles put it and reads as they do.
TEST_F(LooksDrawTest, AnUprightPictureCopiedLandsAndReadsAsItsTrianglesDrawIt) {
    struct Case {
        const char* name;
        Vector2 at;  // world units from the screen's centre
        float scale = 1.0f;
        bool flipX = false, flipY = false;
        float degrees = 0.0f;
        Color tint = Color::white();
        bool additive = false;
    };
    const Case cases[] = {
        {"as drawn", {0.0f, 0.0f}},
        {"three times as large, off the pixel grid", {0.37f, -0.21f}, 3.0f},
        {"mirrored across", {0.0f, 0.0f}, 1.5f, true},
        {"mirrored up and down", {0.0f, 0.0f}, 1.5f, false, true},
        {"turned half round", {-1.0f, 2.0f}, 1.5f, false, false, 180.0f},
        {"mirrored across and turned half round", {1.0f, -2.0f}, 1.5f, true, false, 180.0f},
        {"tinted and translucent", {0.0f, 0.0f}, 1.5f, false, false, 0.0f, Color(1.0f, 0.8f, 0.9f, 0.7f)},
        {"adding its light to a grey sky", {0.0f, 0.0f}, 1.5f, false, false, 0.0f, Color::white(), true},
        {"partly off the screen's right edge", {3.0f, 0.0f}, 1.5f},
    };
    auto triangles = engine::sdl::OffscreenImage::Create(kW, kH);
    ASSERT_TRUE(triangles);
    triangles->BlitUprightPictures(false);
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->backgroundColor = c.additive ? Color(0.3f, 0.3f, 0.3f) : Color::black();
        engine::SpriteRenderer* sprite = ShowFlag(Color(1.0f, 0.1f, 0.1f), c.additive);
        sprite->flipX = c.flipX;
        sprite->flipY = c.flipY;
        sprite->color = c.tint;
        engine::Transform* t = sprite->transform();
        t->SetPosition({c.at.x, c.at.y, 0.0f});
        t->SetLocalScale({c.scale, c.scale, 1.0f});
        t->SetLocalEulerAngles({0.0f, 0.0f, c.degrees});
        triangles->Draw(drawer);
        const Landing want = LandingOf(*triangles);
        ASSERT_GT(want.red.count, 500);
        ASSERT_GT(want.blue.count, 200);
        // Red down the left, blue at the top right, unless mirrored (turned half round is both).
        const bool across = c.flipX != (c.degrees == 180.0f), upDown = c.flipY != (c.degrees == 180.0f);
        EXPECT_EQ(want.red.x > want.blue.x, across);
        EXPECT_EQ(want.blue.y > want.red.y, upDown);
        // The first frame copies through the renderer's scaling, the next ones the kept picture.
        for (int frame = 1; frame <= 3; ++frame) {
            SCOPED_TRACE(frame);
            image->Draw(drawer);
            const Landing got = LandingOf(*image);
            // The triangles sample the nearest texel, the copies blend neighbours: their edges
            // may sit a pixel apart where a picture is scaled up, no more.
            for (const auto& [patch, wanted] : {std::pair{&got.red, &want.red}, {&got.blue, &want.blue}}) {
                EXPECT_NEAR(patch->x, wanted->x, 1.5);
                EXPECT_NEAR(patch->y, wanted->y, 1.5);
                EXPECT_NEAR(patch->count, wanted->count, 0.12 * wanted->count);
                for (int shift : {24, 16, 8}) EXPECT_NEAR(Channel(patch->middle, shift), Channel(wanted->middle, shift), 4) << shift;
            }
        }
        engine::Destroy(sprite->gameObject());
        StepFrames(1);
    }
}

// A picture kept scaled is made from the atlas's pixels: a drawing defined again (the looks
// installed anew) shows its new colours, not the copy kept of the old ones.
TEST_F(LooksDrawTest, APictureKeptScaledShowsItsDrawingsNewPixelsOnceDefinedAgain) {
    ShowFlag(Color(1.0f, 0.1f, 0.1f), false);
    for (int frame = 0; frame < 3; ++frame) image->Draw(drawer);
    EXPECT_GT(LandingOf(*image).red.count, 500);
    ShowFlag(Color(0.1f, 0.2f, 1.0f), false);  // the flag all blue now
    for (int frame = 0; frame < 3; ++frame) {
        image->Draw(drawer);
        EXPECT_EQ(LandingOf(*image).red.count, 0) << "frame " << frame << " still shows the old red";
    }
}

// A large translucent band is blended from a shade of its colour once the colour has been seen
// before; row by row the first time. Both read the same, and the band's rounded ends (still filled
// row by row) meet its middle without a seam.
TEST_F(LooksDrawTest, ALargeTranslucentShapeReadsTheSameFromItsShadeAsRowByRow) {
    engine::World::BeginConstruction();
    GameObject* behind = GameObject::Create("Behind", canvas->transform());
    engine::RectTransform::Of(behind)->SetSizeDelta({kW, kH});
    behind->AddComponent<engine::Image>()->SetColor(Color(0.9f, 0.5f, 0.1f, 1.0f));
    engine::World::EndConstruction();
    const uint32_t first = DrawShade({400, 300}, 0.0f);
    const int cx = kW / 2, cy = kH / 2;
    std::vector<uint32_t> rows;
    for (int y = cy - 148; y <= cy + 148; ++y) rows.push_back(image->PixelAt(cx, y));
    image->Draw(drawer);
    const uint32_t shaded = image->PixelAt(cx, cy);
    for (int shift : {24, 16, 8}) EXPECT_NEAR(Channel(shaded, shift), Channel(first, shift), 2) << "channel " << shift;
    // Half of (0.2, 0.4, 0.8) over (0.9, 0.5, 0.1).
    EXPECT_NEAR(Channel(shaded, 24), 140, 3);
    EXPECT_NEAR(Channel(shaded, 16), 115, 3);
    EXPECT_NEAR(Channel(shaded, 8), 115, 3);
    // Down the middle, from the rounded top to the rounded bottom: the same colour all the way.
    for (int y = cy - 148, i = 0; y <= cy + 148; ++y, ++i) {
        const uint32_t p = image->PixelAt(cx, y);
        for (int shift : {24, 16, 8}) {
            EXPECT_NEAR(Channel(p, shift), Channel(shaded, shift), 2) << "row " << y;
            EXPECT_NEAR(Channel(p, shift), Channel(rows[static_cast<size_t>(i)], shift), 2) << "row " << y;
        }
    }
    // Outside it the panel behind is untouched.
    EXPECT_EQ(image->PixelAt(cx, cy - 160), image->PixelAt(20, 20));
}

// Passes every drawing on to `to` but for FillAround, left to the painter's plain one (the whole
// outer shape, covered afterwards): the layers as they were drawn before any was left out.
class WholeLayers : public engine::Painter {
public:
    explicit WholeLayers(engine::sdl::SdlPainter& to) : to_(to) {}
    int width() const override { return to_.width(); }
    int height() const override { return to_.height(); }
    void Clear(Color color) override { to_.Clear(color); }
    void FillFan(std::span<const Vector2> points, Color color) override { to_.FillFan(points, color); }
    void DrawText(const engine::TextDraw& text) override { to_.DrawText(text); }
    void DrawImage(const engine::AtlasImage& atlas, const engine::Rect& source, const Vector2 (&corners)[4], Color tint,
                   bool additive) override {
        to_.DrawImage(atlas, source, corners, tint, additive);
    }
    void SetClip(const engine::Rect* pixels) override { to_.SetClip(pixels); }
    void BeginLayer(engine::DrawLayer layer) override { to_.BeginLayer(layer); }
    void BeginElement(const engine::Graphic* element) override { to_.BeginElement(element); }

private:
    engine::sdl::SdlPainter& to_;
};

// A button's lip, rim and face are opaque layers; each is filled less what the next one covers.
// Raised, held, small, large or seen through, every pixel comes out as the whole layers drew it.
TEST_F(LooksDrawTest, ButtonLayersLeftOutUnderTheirFacesDrawTheSamePixels) {
    struct Face {
        Vector2 at, size;
        float alpha;
        bool held;
    };
    const Face faces[] = {{{-150, 300}, {200, 100}, 1.0f, false}, {{120, 300}, {37.5f, 23.3f}, 1.0f, false},
                          {{-60, 100}, {301.7f, 88.4f}, 1.0f, true}, {{100, -100}, {140, 140}, 0.6f, false},
                          {{-120, -250}, {90.2f, 60.6f}, 1.0f, false}};
    std::vector<engine::Button*> held;
    engine::World::BeginConstruction();
    for (const Face& f : faces) {
        GameObject* g = GameObject::Create("BtnPlay", canvas->transform());
        engine::RectTransform::Of(g)->SetSizeDelta(f.size);
        g->transform()->SetLocalPosition({f.at.x, f.at.y, 0.0f});
        auto* img = g->AddComponent<engine::Image>();
        img->SetColor(Color(1.0f, 1.0f, 1.0f, f.alpha));
        auto* button = g->AddComponent<engine::Button>();
        button->SetTargetGraphic(img);
        if (f.held) held.push_back(button);
    }
    engine::World::EndConstruction();
    engine::PointerEventData press;
    for (engine::Button* b : held) b->OnPointerDown(press);

    struct Target {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* renderer = nullptr;
        ~Target() {
            if (renderer) SDL_DestroyRenderer(renderer);
            if (surface) SDL_FreeSurface(surface);
        }
    } whole, left;
    for (Target* t : {&whole, &left}) {
        t->surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(t->surface, nullptr);
        t->renderer = SDL_CreateSoftwareRenderer(t->surface);
        ASSERT_NE(t->renderer, nullptr);
    }
    engine::sdl::SdlPainter wholePainter(whole.renderer), leftPainter(left.renderer);
    WholeLayers layers(wholePainter);
    drawer.Draw(layers);
    wholePainter.EndFrame();
    SDL_RenderFlush(whole.renderer);
    drawer.Draw(leftPainter);
    leftPainter.EndFrame();
    SDL_RenderFlush(left.renderer);

    int differing = 0, lit = 0;
    for (int y = 0; y < kH; ++y) {
        const auto* a = static_cast<const uint32_t*>(whole.surface->pixels) + static_cast<ptrdiff_t>(y) * whole.surface->pitch / 4;
        const auto* b = static_cast<const uint32_t*>(left.surface->pixels) + static_cast<ptrdiff_t>(y) * left.surface->pitch / 4;
        for (int x = 0; x < kW; ++x) {
            differing += a[x] != b[x];
            lit += (a[x] & 0x00FFFFFFu) != 0;
        }
    }
    EXPECT_GT(lit, 40000) << "the buttons were drawn";
    EXPECT_EQ(differing, 0);
    for (engine::Button* b : held) b->OnPointerUp(press);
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
