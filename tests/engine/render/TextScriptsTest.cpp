// Texts in the game's languages drawn off-screen by the real painter: letters the main font lacks
// (Chinese, Japanese, Korean, Thai) come from the fallback fonts, never as empty boxes, and a
// long text in a script without spaces wraps between letters inside its box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr int kW = 540, kH = 960;

bool Lit(uint32_t p) { return std::max({p >> 24, (p >> 16) & 0xFF, (p >> 8) & 0xFF}) >= 128; }

// A letter no font has: the main font draws its empty box.
std::string Boxes(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "\xF4\x8F\xBF\xBD";  // U+10FFFD
    return out;
}

class TextScriptsTest : public testsupport::EngineTest {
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

    struct Frame {
        std::vector<bool> lit;
        int count = 0;
        int top = kH, bottom = -1, left = kW, right = -1;
        int lines = 0;
    };
    // Draws `text` alone in a box in the middle of the screen and reads back its lit pixels.
    Frame Draw(const std::string& text, Vector2 box = {440, 120}, int fontSize = 40, bool wrap = false) {
        engine::World::BeginConstruction();
        GameObject* g = GameObject::Create("Label", canvas->transform());
        engine::RectTransform::Of(g)->SetSizeDelta(box);
        auto* t = g->AddComponent<engine::Text>();
        t->SetText(text);
        t->SetFontSize(fontSize);
        t->SetColor(Color::white());
        t->SetHorizontalOverflow(wrap ? engine::HorizontalWrapMode::Wrap : engine::HorizontalWrapMode::Overflow);
        engine::World::EndConstruction();
        image->Draw(drawer);
        Frame f;
        f.lit.resize(static_cast<size_t>(kW) * kH);
        int dark = 1000;
        for (int y = 0; y < kH; ++y) {
            bool any = false;
            for (int x = 0; x < kW; ++x) {
                if (!Lit(image->PixelAt(x, y))) continue;
                f.lit[static_cast<size_t>(y) * kW + x] = true;
                ++f.count;
                any = true;
                f.top = std::min(f.top, y), f.bottom = std::max(f.bottom, y);
                f.left = std::min(f.left, x), f.right = std::max(f.right, x);
            }
            if (any && dark > 5) ++f.lines;
            dark = any ? 0 : dark + 1;
        }
        engine::Destroy(g);
        StepFrames(1);
        return f;
    }

    std::unique_ptr<engine::sdl::OffscreenImage> image;
    engine::FrameDrawer drawer;
    GameObject* canvas = nullptr;
};

TEST_F(TextScriptsTest, EveryScriptDrawsItsOwnLettersNotBoxes) {
    ASSERT_FALSE(engine::sdl::FindFallbacks(false).empty())
        << "no fallback font found: scripts/deps installs fonts-wqy-microhei and fonts-tlwg-loma-ttf";
    struct Case {
        const char* script;
        const char* a;
        const char* b;  // as many letters as `a`, other ones
        int letters;
    };
    const Case cases[] = {
        {"Chinese", "中文", "汉字", 2},
        {"Japanese", "あい", "カナ", 2},
        {"Korean", "한국", "어요", 2},
        {"Thai", "กข", "คง", 2},
        {"Vietnamese", "Tiếng", "Việtx", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Frame a = Draw(c.a), b = Draw(c.b), boxes = Draw(Boxes(c.letters));
        EXPECT_GT(a.count, 40) << "the letters leave ink";
        EXPECT_NE(a.lit, b.lit) << "other letters draw differently (boxes would all look the same)";
        EXPECT_NE(a.lit, boxes.lit) << "not the empty box of a missing letter";
    }
}

TEST_F(TextScriptsTest, TheLanguagePickersNamesAndMixedTextsDraw) {
    // The picker's own names, and texts mixing the main font's letters with fallback ones.
    const char* texts[] = {"日本語", "中文", "한국어", "Tiếng Việt", "ภาษาไทย", "Lv 5 任务", "เลเวล 5"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const Frame drawn = Draw(text);
        int letters = 0;
        for (const char* p = text; *p; ++p) letters += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
        EXPECT_GT(drawn.count, 40);
        EXPECT_NE(drawn.lit, Draw(Boxes(letters)).lit);
        EXPECT_EQ(drawn.lines, 1);
        EXPECT_GE(drawn.left, kW / 2 - 220 - 1) << "inside its box";
        EXPECT_LE(drawn.right, kW / 2 + 220 + 1);
    }
}

// A caption whose one word is wider than its box is drawn smaller on one line, never cut inside
// the word: a German compound, a katakana loan word, a Korean word.
TEST_F(TextScriptsTest, AWordWiderThanItsBoxShrinksAndIsNeverCut) {
    struct Case {
        const char* text;
        Vector2 box;
        int fontSize;
    };
    const Case cases[] = {
        {"Starterpaket", {200, 140}, 36},
        {"Startpaket Angebot", {200, 140}, 40},
        {"スターターパック", {200, 140}, 36},
        {"스타터팩", {120, 140}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Frame f = Draw(c.text, c.box, c.fontSize, true);
        int words = 1;
        for (const char* p = c.text; *p; ++p) words += *p == ' ';
        EXPECT_EQ(f.lines, words) << "each word on a line of its own, none cut in two";
        EXPECT_GE(f.left, kW / 2 - static_cast<int>(c.box.x) / 2 - 1);
        EXPECT_LE(f.right, kW / 2 + static_cast<int>(c.box.x) / 2 + 1);
    }
}

TEST_F(TextScriptsTest, TextWithoutSpacesWrapsBetweenLettersInsideItsBox) {
    struct Case {
        const char* text;
    };
    const Case cases[] = {{"每日任务的奖励翻倍，快来领取吧"}, {"รับรางวัลภารกิจประจำวันเป็นสองเท่า"}, {"デイリークエストの報酬が二倍"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Frame f = Draw(c.text, {200, 200}, 30, true);
        EXPECT_GE(f.lines, 2) << "wrapped onto several lines";
        EXPECT_GE(f.left, kW / 2 - 100 - 1);
        EXPECT_LE(f.right, kW / 2 + 100 + 1);
        EXPECT_GT(f.right - f.left, 120) << "not shrunk to a speck: lines break between letters";
    }
}

}  // namespace
