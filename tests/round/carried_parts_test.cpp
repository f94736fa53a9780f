// Small components whose place in the game is left to template data, each carried by a test
// template of its own, instantiated and run by the world's own frame loop and physics, and read
// back from what the frame draws: limited lives, a drawing layer, steady motions, an auto
// scroll, a button that grows under the pointer, a fading text, a follower, a random flag, a
// bullet container, a falling egg and the boss-scene starter.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bosses/MGBossVariant.h"
#include "enemies/Enemy.h"
#include "enemies/banners/WaveDisplay.h"
#include "enemies/projectiles/EggController.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Screen.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/SceneComponents.h"
#include "framework/SceneNames.h"
#include "framework/layout/LayoutComponents.h"
#include "framework/utils/SmallHelpers.h"
#include "player/BulletAutoRelease.h"
#include "player/BulletController.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/Round.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// What a frame draws: the world's shapes and pictures (their bounds in painter pixels, in
// drawing order) and the interface's texts.
class Recorder : public engine::Painter {
public:
    // The box is aligned to the axes, so a rotated square is recorded wider than its side. The
    // motion test relies on this.
    struct Item {
        engine::Rect bounds;
        engine::Color color;
    };
    // The text is an owned copy, so it stays valid after the draw call. `min.y` gets smaller as a
    // text moves up the screen.
    struct Words {
        std::string text;
        Vector2 min, size;
        engine::Color color;
    };
    std::vector<Item> world;
    std::vector<Words> texts;

    int width() const override { return engine::Screen::width(); }
    int height() const override { return engine::Screen::height(); }
    void Clear(engine::Color) override {
        world.clear();
        texts.clear();
    }
    // Remembers the layer for the shapes that follow; Add keeps only those of the World layer.
    // Texts are recorded whatever the layer.
    void BeginLayer(engine::DrawLayer layer) override { layer_ = layer; }
    void FillFan(std::span<const Vector2> points, engine::Color color) override { Add(points, color); }
    // Only the four placed corners and the tint are kept, so a picture is treated like any other
    // polygon.
    void DrawImage(const engine::AtlasImage&, const engine::Rect&, const Vector2 (&corners)[4], engine::Color tint,
                   bool) override {
        Add(std::span<const Vector2>(corners, 4), tint);
    }
    // Transparent texts are recorded too, with their alpha, so a test of fading can read the value
    // down to 0.
    void DrawText(const engine::TextDraw& d) override { texts.push_back({std::string(d.text), d.min, d.size, d.color}); }

    static Recorder Frame() {
        Recorder r;
        engine::FrameDrawer drawer;
        drawer.Draw(r);
        return r;
    }
    // The union of what the world drew over the painter point `at` (the first shape there and
    // every shape touching it, as a sprite and its outline are), or nothing.
    std::optional<engine::Rect> WorldAt(Vector2 at) const {
        std::optional<engine::Rect> out;
        for (const Item& i : world) {
            const engine::Rect& b = i.bounds;
            // Edges count as inside. Only boxes that contain `at` are joined; one that merely
            // overlaps the union so far is passed over.
            if (at.x < b.x || at.x > b.x + b.width || at.y < b.y || at.y > b.y + b.height) continue;
            if (!out) {
                out = b;
                continue;
            }
            // The union spans the outermost edges: boxes from 10 to 20 and from 15 to 40 become
            // one from 10 to 40, with a width of 30.
            const float x0 = std::min(out->x, b.x), y0 = std::min(out->y, b.y);
            const float x1 = std::max(out->x + out->width, b.x + b.width), y1 = std::max(out->y + out->height, b.y + b.height);
            out = engine::Rect{x0, y0, x1 - x0, y1 - y0};
        }
        return out;
    }
    // The index in drawing order of the first world shape over `at`, or -1.
    int FirstIndexAt(Vector2 at) const {
        // Walks from the end of the drawing order, so the index returned is that of the last shape
        // drawn over the point, the one on top. Testing n before lowering it lets the loop reach
        // index 0 and makes an empty list give -1.
        for (size_t n = world.size(); n-- > 0;) {
            const engine::Rect& b = world[n].bounds;
            if (at.x >= b.x && at.x <= b.x + b.width && at.y >= b.y && at.y <= b.y + b.height) return static_cast<int>(n);
        }
        return -1;
    }
    // Matches the whole text and returns the first hit. The pointer leads into `texts`, so it is
    // valid only while this Recorder lives and does not draw again; keep the Recorder in a named
    // variable.
    const Words* Text(const std::string& text) const {
        for (const Words& w : texts) {
            if (w.text == text) return &w;
        }
        return nullptr;
    }

private:
    void Add(std::span<const Vector2> points, engine::Color color) {
        // The empty check has to come before points[0] is read below.
        if (layer_ != engine::DrawLayer::World || points.empty()) return;
        Vector2 lo = points[0], hi = points[0];
        for (const Vector2& p : points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        world.push_back({{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, color});
    }
    // Starts as Background, so a shape drawn before the first BeginLayer is not taken for a part
    // of the world.
    engine::DrawLayer layer_ = engine::DrawLayer::Background;
};

// A square sprite of the given side. Half the side is how far it reaches from its object, which
// the tests use to pick points on or beside it.
engine::SpriteRef Picture(const std::string& name, float size = 1.0f) {
    return std::make_shared<const engine::Sprite>(engine::Sprite{name, {size, size}, {0.5f, 0.5f}, 100.0f});
}

// A sprite on the template's root.
engine::SpriteRenderer* Look(GameObject& root, const std::string& name, float size = 1.0f) {
    // Returns the renderer so that the caller can go on to set its sorting order.
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    r->sprite = Picture(name, size);
    return r;
}

class CarriedParts : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Fixes the painter's size, so pixel measurements and their tolerances do not depend on an
        // earlier resolution.
        engine::Screen::SetResolution(540, 960);
        GameObject* cam = GameObject::Create("Main Camera");
        // The tag is what makes this the camera that Camera::main() finds; At and the billboard
        // check need it.
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        cam->AddComponent<engine::Camera>();
    }

    // The painter point of a world point.
    static Vector2 At(Vector3 world) {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        // Screen points count y from the bottom, painter points from the top. With a height of
        // 960, a screen y of 700 becomes 260.
        return {s.x, static_cast<float>(engine::Screen::height()) - s.y};
    }
    static bool DrawnAt(Vector3 world) { return Recorder::Frame().WorldAt(At(world)).has_value(); }
    // Gives 0 where nothing is drawn, so tests that divide by a width first assert that it is
    // positive.
    static float DrawnWidthAt(Vector3 world) {
        const auto r = Recorder::Frame().WorldAt(At(world));
        return r ? r->width : 0.0f;
    }

    // Registers `build` under the path, replacing what was there, and makes one instance. The
    // position is set after instantiation but before a test steps any frame. A failed
    // instantiation is passed on as null.
    template <class Build>
    static GameObject* Carry(const std::string& path, Build build, Vector3 at = {}) {
        engine::Resources::ReplaceTemplate(path, build);
        GameObject* g = engine::Instantiate(path);
        if (g) g->transform()->SetPosition(at);
        return g;
    }
};

}  // namespace

TEST_F(CarriedParts, LimitedLivesEndWhatIsDrawn) {
    struct Case {
        const char* name;
        void (*add)(GameObject&);
    };
    // The lambdas capture nothing, so they convert to the plain function pointers of Case. Both
    // components must behave alike under the same checks.
    const Case cases[] = {
        {"auto hide", [](GameObject& root) { root.AddComponent<ObjectAutoHide>()->timeHide = 0.5f; }},
        {"auto disable", [](GameObject& root) { root.AddComponent<AutoDisable>()->lifeTime = 0.5f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 at{1.0f, 2.0f, 0.0f};
        GameObject* g = Carry(std::string("Test/Carried/") + c.name, [&c](GameObject& root) {
            Look(root, "Spark");
            c.add(root);
        }, at);
        ASSERT_NE(g, nullptr);
        StepFrames(1);
        EXPECT_TRUE(DrawnAt(at));
        // One frame and 0.4 s make about 0.42 s, still below the life of 0.5; the next 0.2 s take
        // it to about 0.62.
        StepSeconds(0.4f);
        EXPECT_TRUE(DrawnAt(at)) << "still within its life";
        StepSeconds(0.2f);
        EXPECT_FALSE(DrawnAt(at)) << "its life is over";
        // Enabled again, it lives its whole life again.
        g->SetActive(true);
        // The count must start from zero on enabling. Had the old age been kept, the object would
        // vanish at once and fail the check after 0.4 s.
        StepSeconds(0.4f);
        EXPECT_TRUE(DrawnAt(at));
        StepSeconds(0.2f);
        EXPECT_FALSE(DrawnAt(at));
        // The next case draws at the same point, so this object has to be gone first; the extra
        // frame lets the destruction take effect.
        engine::Destroy(g);
        StepFrames(1);
    }
    // A life of -1 never ends.
    GameObject* forever = Carry("Test/Carried/Forever", [](GameObject& root) {
        Look(root, "Spark");
        // `lifeTime` is left at its default here, which is the value under test.
        root.AddComponent<AutoDisable>();
    });
    StepSeconds(3.0f);
    EXPECT_TRUE(forever->activeSelf());
}

TEST_F(CarriedParts, SetLayerDrawsInFrontAndEndsItsObject) {
    const Vector3 at{0.0f, 0.0f, 0.0f};
    GameObject* back = Carry("Test/Carried/Back", [](GameObject& root) { Look(root, "Back")->sortingOrder = 5; }, at);
    ASSERT_NE(back, nullptr);
    // Front starts at order 0, behind Back's 5. Only the SetLayer it carries, with order 10, can
    // bring it forward.
    GameObject* front = Carry("Test/Carried/Front", [](GameObject& root) {
        Look(root, "Front", 0.5f)->sortingOrder = 0;
        auto* layer = root.AddComponent<SetLayer>();
        layer->layerName = "Default";
        layer->orderLayer = 10;
        layer->timeLife = 0.5f;
    }, at);
    ASSERT_NE(front, nullptr);
    // The Ref turns false once the object is destroyed. The raw pointer `front` must not be used
    // after its life has run out.
    const engine::Ref<GameObject> frontRef(front);
    StepFrames(1);
    // Over the middle the smaller picture is drawn last: its order was raised above the other's.
    const Recorder r = Recorder::Frame();
    const int last = r.FirstIndexAt(At(at));
    ASSERT_GE(last, 0);
    EXPECT_LT(r.world[static_cast<size_t>(last)].bounds.width, DrawnWidthAt({0.45f, 0.45f, 0.0f}) + 1.0f);
    EXPECT_EQ(front->GetComponent<engine::SpriteRenderer>()->sortingOrder, 10);
    StepSeconds(0.6f);
    EXPECT_FALSE(static_cast<bool>(frontRef)) << "its life of 0.5 s ended it";
    // The point at 0.45 lies within Back's half side of 0.5 but outside Front's 0.25, so it
    // measures Back alone. Equal widths at the centre mean Front no longer adds to the drawing.
    EXPECT_NEAR(DrawnWidthAt(at), DrawnWidthAt({0.45f, 0.45f, 0.0f}), 1.0f) << "only the larger picture is left";
    // Kept when it may not be destroyed, and when its life is 0.
    struct Keep {
        const char* name;
        float life;
        bool keep;
    };
    // Each case removes one condition for the ending: the first has a life of 0.5 but `dontDes`
    // set, the second may be destroyed but has a life of 0. Both must outlast a full second.
    for (const Keep k : {Keep{"kept", 0.5f, true}, Keep{"no life", 0.0f, false}}) {
        SCOPED_TRACE(k.name);
        GameObject* g = Carry(std::string("Test/Carried/Layer ") + k.name, [k](GameObject& root) {
            Look(root, "Kept");
            auto* layer = root.AddComponent<SetLayer>();
            layer->timeLife = k.life;
            layer->dontDes = k.keep;
        }, {2.0f, -2.0f, 0.0f});
        const engine::Ref<GameObject> ref(g);
        StepSeconds(1.0f);
        EXPECT_TRUE(static_cast<bool>(ref));
        EXPECT_TRUE(DrawnAt({2.0f, -2.0f, 0.0f}));
        // Neither object ends by itself and both cases use the same spot, so each is removed by
        // hand before the next.
        engine::Destroy(g);
        StepFrames(1);
    }
}

TEST_F(CarriedParts, SteadyMotionsTurnWhatIsDrawn) {
    // A unit square spun 45 degrees about the screen's axis is drawn √2 wider; one turned 60
    // degrees about the vertical axis half as wide.
    const Vector3 rollAt{-2.0f, 0.0f, 0.0f};
    const Vector3 turnAt{2.0f, 0.0f, 0.0f};
    GameObject* roll = Carry("Test/Carried/Roll", [](GameObject& root) {
        Look(root, "Roll");
        // 45 degrees per second, so one second gives the diagonal position where the box around
        // the square is widest.
        root.AddComponent<RollObject>()->speedRoll = 45.0f;
    }, rollAt);
    GameObject* turn = Carry("Test/Carried/Turn", [](GameObject& root) {
        Look(root, "Turn");
        root.AddComponent<Rotate>();
    }, turnAt);
    ASSERT_TRUE(roll && turn);
    StepFrames(1);
    const float rollStart = DrawnWidthAt(rollAt);
    const float turnStart = DrawnWidthAt(turnAt);
    ASSERT_GT(rollStart, 0.0f);
    // Together with the first frame this makes one second. Should that frame already have turned
    // the square by 0.75 degrees, its starting box is about 1.013 wide and the ratio 1.396, which
    // the margin of 0.08 allows.
    StepSeconds(1.0f - 1.0f / 60.0f);
    EXPECT_NEAR(DrawnWidthAt(rollAt) / rollStart, 1.414f, 0.08f);
    // A picture turned about the vertical axis narrows with the cosine of the angle, and the
    // cosine of 60 degrees is 0.5.
    EXPECT_LT(DrawnWidthAt(turnAt), turnStart * 0.5f) << "turned past 60 degrees after a second";
    // A billboard keeps the camera's turn.
    GameObject* board = Carry("Test/Carried/Board", [](GameObject& root) {
        Look(root, "Board");
        root.AddComponent<BillBoard>();
    });
    // The camera is turned only after the board exists, so the board has to follow during the next
    // frame and not just copy the turn when it is created.
    engine::Camera::main()->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 30.0f));
    StepFrames(1);
    EXPECT_NEAR(board->transform()->eulerAngles().z, 30.0f, 0.01f);
}

TEST_F(CarriedParts, ScrollSpriteLoopsItsOffset) {
    GameObject* g = Carry("Test/Carried/Scroll", [](GameObject& root) {
        Look(root, "Clouds");
        root.AddComponent<ScrollSprite>()->duration = 2.0f;
    });
    auto* scroll = g->GetComponent<ScrollSprite>();
    StepFrames(1);
    StepSeconds(1.0f);
    // The offset is the elapsed time over the duration: 1 / 2 = 0.5. After 2.5 s it would be 1.25,
    // and the wrap leaves 0.25. The one extra frame adds less than 0.01.
    EXPECT_NEAR(scroll->mainTextureOffset.x, 0.5f, 0.03f);
    StepSeconds(1.5f);
    EXPECT_NEAR(scroll->mainTextureOffset.x, 0.25f, 0.03f) << "it starts again from 0 each loop";
}

TEST_F(CarriedParts, DataOnlyPartsCarryTheirValues) {
    GameObject* g = Carry("Test/Carried/Discount", [](GameObject& root) {
        engine::RectTransform::Of(&root)->SetSizeDelta({300.0f, 80.0f});
        auto* text = root.AddComponent<engine::Text>();
        text->SetText("-50%");
        auto* d = root.AddComponent<TxtDiscount>();
        d->skuSale = "pack_starter";
        d->mesh = text;
        root.AddComponent<UITab>()->OnActive();
    });
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetComponent<TxtDiscount>()->skuSale, "pack_starter");
    // The reference must lead to the Text on this very instance, not to one on some other object.
    EXPECT_EQ(g->GetComponent<TxtDiscount>()->mesh.get(), g->GetComponent<engine::Text>());
    const Recorder drawn = Recorder::Frame();
    EXPECT_NE(drawn.Text("-50%"), nullptr);
}

TEST_F(CarriedParts, AutoScrollPausesUnderAFinger) {
    GameObject* g = Carry("Test/Carried/Credits", [](GameObject& root) {
        auto* rt = engine::RectTransform::Of(&root);
        rt->SetSizeDelta({400.0f, 100.0f});
        auto* text = root.AddComponent<engine::Text>();
        text->SetText("Credits");
        auto* scroll = root.AddComponent<ScrollRectMovement>();
        scroll->rectTransform = rt;
    });
    ASSERT_NE(g, nullptr);
    auto* scroll = g->GetComponent<ScrollRectMovement>();
    // Draws a new frame on each call and copies the height out, because the pointer from Text dies
    // with the local Recorder. A missing text gives -1, which the ASSERT on `start` catches.
    const auto y = [] {
        const Recorder r = Recorder::Frame();
        const Recorder::Words* w = r.Text("Credits");
        return w ? w->min.y : -1.0f;
    };
    StepFrames(1);
    const float start = y();
    ASSERT_GE(start, 0.0f);
    // With the first frame this is about 4.82 s, just short of the 5 s wait; the 0.5 s after it
    // carry the time past 5.
    StepSeconds(4.8f);
    EXPECT_FLOAT_EQ(y(), start) << "it waits 5 s before it moves";
    StepSeconds(0.5f);
    const float moving = y();
    EXPECT_LT(moving, start) << "drawn higher up the screen";
    // The handlers are called directly with a default event, so no pointer has to be placed over
    // the text.
    engine::PointerEventData data;
    scroll->OnPointerDown(data);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(y(), moving) << "held by the finger";
    scroll->OnPointerUp(data);
    // 1.9 s is short of the 2 s wait after a release, and 0.3 s more passes it. A wait of 5 s
    // would still hold the text at the last check.
    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(y(), moving) << "it waits 2 s after the finger lifts, not 5";
    StepSeconds(0.3f);
    EXPECT_LT(y(), moving);
}

TEST_F(CarriedParts, ButtonGrowsUnderThePointer) {
    GameObject* g = Carry("Test/Carried/Button", [](GameObject& root) {
        engine::RectTransform::Of(&root)->SetSizeDelta({300.0f, 80.0f});
        root.AddComponent<engine::Text>()->SetText("Play");
        root.AddComponent<UIButtonLayout>();
    });
    auto* grow = g->GetComponent<UIButtonLayout>();
    StepFrames(1);
    const auto width = [] {
        const Recorder r = Recorder::Frame();
        const Recorder::Words* w = r.Text("Play");
        return w ? w->size.x : 0.0f;
    };
    const float plain = width();
    ASSERT_GT(plain, 0.0f);
    engine::PointerEventData data;
    grow->OnPointerEnter(data);
    // No frame is stepped after the handler, so the growth to 1.08 must apply at once, and so must
    // the return on exit.
    EXPECT_NEAR(width() / plain, 1.08f, 0.01f);
    grow->OnPointerExit(data);
    EXPECT_NEAR(width(), plain, 0.5f);
}

TEST_F(CarriedParts, FadeTextFadesWhatIsDrawn) {
    Carry("Test/Carried/Fade", [](GameObject& root) {
        engine::RectTransform::Of(&root)->SetSizeDelta({300.0f, 80.0f});
        auto* text = root.AddComponent<engine::Text>();
        text->SetText("Combo");
        text->SetColor({1.0f, 0.2f, 0.2f, 1.0f});
        root.AddComponent<FadeText>();
    });
    StepFrames(2);
    const Recorder::Words* w = nullptr;
    // `w` points into this Recorder, so it has to be a named variable; calling Text on a temporary
    // would leave the pointer dangling.
    Recorder early = Recorder::Frame();
    w = early.Text("Combo");
    ASSERT_NE(w, nullptr);
    EXPECT_LT(w->color.a, 1.0f);
    // The text was given a green of 0.2, so reading 1 shows that the fade replaced the colour and
    // not only its alpha.
    EXPECT_FLOAT_EQ(w->color.g, 1.0f) << "the tint gives way to white";
    StepFrames(50);
    Recorder half = Recorder::Frame();
    ASSERT_NE(half.Text("Combo"), nullptr);
    // 52 frames have passed by now. Losing 0.01 of alpha per frame gives 1 - 0.52 = 0.48.
    EXPECT_NEAR(half.Text("Combo")->color.a, 0.48f, 0.03f);
    StepFrames(60);
    Recorder gone = Recorder::Frame();
    const Recorder::Words* last = gone.Text("Combo");
    // After 112 frames the text may be left out of the drawing or be drawn fully transparent;
    // either counts as gone.
    EXPECT_TRUE(!last || last->color.a <= 0.0f) << "faded out within 100 frames";
}

TEST_F(CarriedParts, LerpFollowerClosesOnItsTarget) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({4.0f, 0.0f, 0.0f});
    GameObject* g = Carry("Test/Carried/Follower", [](GameObject& root) {
        Look(root, "Follower", 0.4f);
        auto* f = root.AddComponent<LefpToPoint>();
        // The fraction of the remaining distance covered per frame. From -4 towards 4 it gives 0
        // after one frame and 2 after the next.
        f->speedLefp = 0.5f;
    }, {-4.0f, 0.0f, 0.0f});
    auto* follow = g->GetComponent<LefpToPoint>();
    // The target is set on the instance, while `isLefp` stays off, so the first two frames show
    // that having a target alone does not start the motion.
    follow->targetTranform = target->transform();
    StepFrames(2);
    EXPECT_TRUE(DrawnAt({-4.0f, 0.0f, 0.0f})) << "it stays put until told to follow";
    follow->isLefp = true;
    StepFrames(1);
    // The picture is 0.4 wide, so being drawn at this point places the follower within 0.2 of it.
    EXPECT_TRUE(DrawnAt({0.0f, 0.0f, 0.0f})) << "half the way in one frame";
    StepFrames(1);
    EXPECT_TRUE(DrawnAt({2.0f, 0.0f, 0.0f}));
}

TEST_F(CarriedParts, FlagShowsOneOfItsFlags) {
    // A fixed seed makes the twenty random choices the same on every run.
    engine::Random::InitState(3);
    int shown = 0;
    for (int i = 0; i < 20; ++i) {
        GameObject* g = Carry("Test/Carried/Flag", [](GameObject& root) {
            auto* flag = root.AddComponent<WorldCupFlag>();
            // The renderer gets no picture here, so something is drawn only if the component picks
            // one from its list.
            flag->spriteFlag = root.AddComponent<engine::SpriteRenderer>();
            for (int k = 0; k < 32; ++k) flag->flag.push_back(Picture("Flag" + std::to_string(k)));
        });
        StepFrames(1);
        if (DrawnAt({})) ++shown;
        // Removes the object at once. Every flag stands at the origin, so one left over would make
        // the next round's check pass by itself.
        engine::DestroyImmediate(g);
    }
    EXPECT_EQ(shown, 20) << "a list of 32 flags always has the one drawn at random";
}

TEST_F(CarriedParts, BulletContainerGoesWithItsParts) {
    GameObject* g = Carry("Test/Carried/Volley", [](GameObject& root) {
        root.AddComponent<BulletNew>();
        auto* release = root.AddComponent<BulletAutoRelease>();
        // With `bull` set the container is only switched off when its parts are spent and can be
        // used again; the plain container at the end of this test is destroyed.
        release->bull = true;
        // The parts become children 0 and 1 in this order, which is how they are fetched and
        // switched off below.
        for (float x : {-1.0f, 1.0f}) {
            GameObject* part = GameObject::Create("Part", root.transform());
            part->transform()->SetLocalPosition({x, 0.0f, 0.0f});
            Look(*part, "Bullet3", 0.3f);
        }
    });
    ASSERT_NE(g, nullptr);
    StepFrames(1);
    EXPECT_TRUE(DrawnAt({-1.0f, 0.0f, 0.0f}) && DrawnAt({1.0f, 0.0f, 0.0f}));
    g->transform()->GetChild(0)->gameObject()->SetActive(false);
    StepFrames(1);
    EXPECT_TRUE(g->activeSelf()) << "one part still flies";
    g->transform()->GetChild(1)->gameObject()->SetActive(false);
    StepFrames(1);
    EXPECT_FALSE(g->activeSelf()) << "every part is spent";
    // Only the container is switched on here. The parts were switched off one by one, so they are
    // drawn again only if the container reactivates them.
    g->SetActive(true);
    StepFrames(1);
    EXPECT_TRUE(DrawnAt({-1.0f, 0.0f, 0.0f}) && DrawnAt({1.0f, 0.0f, 0.0f})) << "switched on, it brings its parts back";
    // A plain container with nothing left in it goes.
    const engine::Ref<GameObject> empty(Carry("Test/Carried/Empty", [](GameObject& root) { root.AddComponent<BulletAutoRelease>(); }));
    ASSERT_TRUE(static_cast<bool>(empty));
    // With `bull` left unset and no children, the container is destroyed and not just switched
    // off, which is why the check reads the Ref.
    StepFrames(2);
    EXPECT_FALSE(static_cast<bool>(empty));
}

TEST_F(CarriedParts, EggTakesBulletsAndHatches) {
    // Registered before the egg, because the egg's own template loads this one by its path.
    engine::Resources::ReplaceTemplate("Test/Carried/Chick", [](GameObject& root) { Look(root, "Chick", 0.8f); });
    GameObject* egg = Carry("Test/Carried/Egg", [](GameObject& root) {
        Look(root, "Egg", 0.6f);
        // A kinematic body is not moved by gravity or by hits, so the fall comes from the egg's
        // `speed` alone. The trigger collider reports the bullets without pushing them.
        root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* c = root.AddComponent<engine::CircleCollider2D>();
        c->SetIsTrigger(true);
        c->SetRadius(0.3f);
        auto* e = root.AddComponent<EggController>();
        e->chicken = engine::Resources::Load("Test/Carried/Chick");
        e->speed = 1.0f;
        e->hp = 3.0f;
    }, {0.0f, 3.0f, 0.0f});
    ASSERT_NE(egg, nullptr);
    const engine::Ref<GameObject> eggRef(egg);
    StepSeconds(1.0f);
    const Vector3 falling = egg->transform()->position();
    // From height 3 at speed 1, one second leads to height 2.
    EXPECT_NEAR(falling.y, 2.0f, 0.05f) << "it falls at its speed";
    EXPECT_TRUE(DrawnAt(falling));
    // Two bullets of 2: the first is taken and the egg holds, the second breaks it.
    for (int shot = 0; shot < 2; ++shot) {
        // The egg keeps falling between shots, so each bullet is placed where the egg is now.
        // Health goes from 3 to 1 with the first and to -1 with the second.
        BulletController* b = testsupport::PlayerBullet(eggRef ? eggRef->transform()->position() : falling, 2.0f, 0);
        StepFrames(2);
        // A bullet that was taken is switched off and not destroyed, so `b` may still be read
        // here.
        EXPECT_FALSE(b->gameObject()->activeSelf()) << "the egg takes the bullet " << shot;
    }
    StepFrames(1);
    EXPECT_FALSE(static_cast<bool>(eggRef)) << "broken";
    // The egg fell less than 0.1 further during the shots, while the hatched picture reaches 0.4
    // from its centre, so the earlier point still lies on it.
    EXPECT_TRUE(DrawnAt(falling)) << "its enemy hatched where it broke";
}

TEST_F(CarriedParts, SetBossStartsTheBossScene) {
    // Done before the Load handler runs, since that handler changes to one of the game's own
    // scenes.
    scenes::RegisterGame();
    GameObject* g = Carry("Test/Carried/SetBoss", [](GameObject& root) {
        auto* set = root.AddComponent<MGSetBoss>();
        set->levelScene = 12;
        set->difficultLevelBoss = 2;
    });
    ASSERT_NE(g, nullptr);
    // No frame has been stepped yet, so the static instance must be set as soon as the component
    // is created.
    ASSERT_EQ(MGSetBoss::instance.get(), g->GetComponent<MGSetBoss>());
    // The handler is called by its name. It must copy both values from the component into
    // GameManager's statics by the time it returns, as the next two checks step nothing.
    g->GetComponent<MGSetBoss>()->CallHandler("Load");
    EXPECT_EQ(GameManager::levelScene, 12);
    EXPECT_EQ(GameManager::difficultLevelBoss, 2);
    // The scene change may take some time, so the active scene's name is polled while the world
    // runs, with an upper bound so that a failed load ends the test.
    EXPECT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kBossCampaign; }, 120));
}
