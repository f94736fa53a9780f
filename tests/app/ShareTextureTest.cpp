// The share picture: the engine's off-screen drawing of the frame read into a render texture and
// turned into the 720 x 1280 RGB picture, the whole frame scaled into it whatever its size.
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/FBManager.h"
#include "services/Texture2D.h"
#include "support/EngineTest.h"

namespace {

RenderTexture ReadBack(const engine::sdl::OffscreenImage& image) {
    RenderTexture tex;
    tex.width = image.width();
    tex.height = image.height();
    tex.pixels.reserve(static_cast<size_t>(tex.width) * static_cast<size_t>(tex.height));
    for (int y = 0; y < tex.height; ++y) {
        for (int x = 0; x < tex.width; ++x) tex.pixels.push_back(image.PixelAt(x, y));
    }
    return tex;
}

class ShareTextureTest : public testsupport::EngineTest {};

TEST_F(ShareTextureTest, TheDrawnFrameBecomesTheSharePicture) {
    constexpr int kW = 540, kH = 960;
    engine::Screen::SetResolution(kW, kH);
    auto image = engine::sdl::OffscreenImage::Create(kW, kH);
    ASSERT_TRUE(image);
    engine::World::BeginConstruction();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->backgroundColor = engine::Color::black();
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::Canvas>();
    engine::RectTransform::Of(root);
    engine::GameObject* panel = engine::GameObject::Create("Panel", root->transform());
    engine::RectTransform::Of(panel)->SetSizeDelta({100, 100});
    panel->AddComponent<engine::Image>()->SetColor(engine::Color::red());
    engine::World::EndConstruction();
    engine::FrameDrawer drawer;
    image->Draw(drawer);

    const Texture2D picture = FBManager::toTexture2D(ReadBack(*image));
    ASSERT_EQ(picture.width, 720);
    ASSERT_EQ(picture.height, 1280);
    ASSERT_EQ(picture.rgb.size(), 720u * 1280u * 3u);
    EXPECT_EQ(picture.At(360, 640), 0xFF0000u) << "the red panel in the middle";
    EXPECT_EQ(picture.At(5, 5), 0x000000u) << "the background around it";
    EXPECT_EQ(picture.At(715, 1275), 0x000000u);
}

TEST(ShareTexture, AnyRenderTextureFillsThePictureWhole) {
    // Four columns across two rows: each column takes a quarter of the picture's width, each row
    // half its height; the alpha is dropped.
    RenderTexture tex{4, 2, {0xFF000080u, 0x00FF00FFu, 0x0000FFFFu, 0xFFFFFFFFu,
                             0x11223344u, 0x55667788u, 0x99AABBCCu, 0xDDEEFF00u}};
    const Texture2D picture = FBManager::toTexture2D(tex);
    struct Probe {
        int x, y;
        uint32_t rgb;
    };
    for (const Probe p : {Probe{0, 0, 0xFF0000u}, Probe{179, 639, 0xFF0000u}, Probe{180, 0, 0x00FF00u},
                          Probe{540, 100, 0xFFFFFFu}, Probe{719, 639, 0xFFFFFFu}, Probe{0, 640, 0x112233u},
                          Probe{719, 1279, 0xDDEEFFu}}) {
        EXPECT_EQ(picture.At(p.x, p.y), p.rgb) << p.x << "," << p.y;
    }
    // A render texture that holds fewer pixels than it claims is read as nothing: black.
    const Texture2D empty = FBManager::toTexture2D(RenderTexture{8, 8, {0xFFFFFFFFu}});
    ASSERT_EQ(empty.rgb.size(), 720u * 1280u * 3u);
    EXPECT_EQ(empty.At(0, 0), 0u);
}

}  // namespace
