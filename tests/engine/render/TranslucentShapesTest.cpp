// Translucent shapes drawn off-screen by the real painter on SDL's software renderer, which fills
// them row by row: every pixel inside is blended exactly once (no darker seams where two
// triangles of the shape would meet, no gaps between rows) and nothing outside is touched.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr int kW = 540, kH = 960;

int Channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

class TranslucentShapesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(kW, kH);
        image = engine::sdl::OffscreenImage::Create(kW, kH);
        ASSERT_TRUE(image);
        engine::World::BeginConstruction();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>()->backgroundColor = Color::black();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectTransform::Of(canvas);
        engine::World::EndConstruction();
    }

    // A plain translucent rectangle of `size` in the middle of the screen, turned by `degrees`.
    void AddShape(Vector2 size, float degrees) {
        engine::World::BeginConstruction();
        GameObject* g = GameObject::Create("Shade", canvas->transform());
        engine::RectTransform::Of(g)->SetSizeDelta(size);
        g->transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees});
        g->AddComponent<engine::Image>()->SetColor(Color(0.2f, 0.4f, 0.8f, 0.5f));
        engine::World::EndConstruction();
    }

    engine::FrameDrawer drawer;
    std::unique_ptr<engine::sdl::OffscreenImage> image;
    GameObject* canvas = nullptr;
};

TEST_F(TranslucentShapesTest, AnUprightShapeIsBlendedOnceEverywhereInsideAndNowhereOutside) {
    AddShape({300, 200}, 0.0f);
    image->Draw(drawer);
    const int cx = kW / 2, cy = kH / 2;
    const uint32_t centre = image->PixelAt(cx, cy);
    // Half of (0.2, 0.4, 0.8) over black.
    EXPECT_NEAR(Channel(centre, 24), 26, 2);
    EXPECT_NEAR(Channel(centre, 16), 51, 2);
    EXPECT_NEAR(Channel(centre, 8), 102, 2);
    // Inside, clear of the rounded corners, every pixel is the centre's colour.
    int differing = 0;
    for (int y = cy - 80; y <= cy + 80; ++y) {
        for (int x = cx - 130; x <= cx + 130; ++x) differing += image->PixelAt(x, y) != centre;
    }
    EXPECT_EQ(differing, 0);
    // Outside its box nothing is drawn.
    for (const auto& [x, y] : {std::pair{cx - 155, cy}, {cx + 155, cy}, {cx, cy - 105}, {cx, cy + 105}}) {
        EXPECT_EQ(Channel(image->PixelAt(x, y), 24) + Channel(image->PixelAt(x, y), 16) + Channel(image->PixelAt(x, y), 8), 0)
            << x << "," << y;
    }
}

TEST_F(TranslucentShapesTest, ATurnedShapeIsBlendedOnceAlongEachRowAndLeavesItsBoundsCorners) {
    AddShape({240, 240}, 45.0f);
    image->Draw(drawer);
    const int cx = kW / 2, cy = kH / 2;
    const uint32_t centre = image->PixelAt(cx, cy);
    EXPECT_NEAR(Channel(centre, 8), 102, 2);
    // Along the middle row and column, well inside the diamond, one colour.
    int differing = 0;
    for (int d = -100; d <= 100; ++d) {
        differing += image->PixelAt(cx + d, cy) != centre;
        differing += image->PixelAt(cx, cy + d) != centre;
    }
    EXPECT_EQ(differing, 0);
    // The corners of its bounds lie outside the diamond.
    for (const auto& [x, y] : {std::pair{cx - 150, cy - 150}, {cx + 150, cy - 150}, {cx - 150, cy + 150}, {cx + 150, cy + 150}}) {
        EXPECT_EQ(Channel(image->PixelAt(x, y), 8), 0) << x << "," << y;
    }
}

}  // namespace
