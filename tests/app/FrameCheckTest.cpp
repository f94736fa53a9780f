// Every screen and popup the game registers, and every state the screen check builds, in every
// language the game ships, looked at as the off-screen renderer draws it (FrameCheck.h): no text
// over another, none past its button, panel or the screen, no blank button, no screen or popup
// with nothing but its way back, no number without what it counts, the sky and the world under
// the interface, no picture slot drawn blank, no caption broken inside a word.
//
// A popup, once looked at in the first language, is closed by its way back (as a player taps it):
// what it drew that is still drawn a moment later stayed behind (FrameCheck.h's leftovers). A few
// popups are also closed after a player used them (a prize won on the wheel), listed below.
//
// One case a screen or state, which looks at it in each language in turn, each in a fresh game
// (one process: the look atlas is painted once for all of them). Faults still to mend are listed
// in data/frames_still_to_mend.txt, one "screen_Language<TAB>fault" a line:
// a listed fault is expected; a fault not listed fails, and so does a listed one that is gone,
// until its line goes. VOIDRUSH_FRAME_REPORT names a file that gets every fault found, in the
// list's form; VOIDRUSH_FRAME_SHOTS names a folder that gets each frame looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FrameCheck.h"
#include "GameLoop.h"
#include "RunHelpers.h"
#include "ScreenCatalog.h"
#include "ScreenStates.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/ui/Canvas.h"
#include "framework/art/LookTable.h"
#include "framework/localization/LanguageSetting.h"
#include "framework/localization/LocalizationManager.h"
#include "scenes/GameRegistry.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/PointerTap.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupManager.h"
#include "liveops/SpinController.h"
#include "profile/GoldInapp.h"
#include "ScreenCheck.h"
#include "support/EngineTest.h"

namespace {

using Localization::LanguageSetting;
using Localization::LocalizationManager;
using Localization::SystemLanguage;

// Small frames that show each fault, and one that shows none, drawn by the same renderer.
class FrameFaults : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(540, 960);
        engine::FrameDrawer::SetPanelStyle(true);
        art::InstallLooks();  // the game's pictures, as the frames of the game draw them
        engine::World::BeginConstruction();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>()->backgroundColor = engine::Color::black();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectTransform::Of(canvas);
        engine::World::EndConstruction();
    }
    void TearDown() override {
        engine::FrameDrawer::SetPanelStyle(false);
        EngineTest::TearDown();
    }
    engine::GameObject* Part(const char* name, engine::GameObject* parent, engine::Vector2 at, engine::Vector2 size) {
        engine::GameObject* g = engine::GameObject::Create(name, parent->transform());
        auto* rt = engine::RectTransform::Of(g);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return g;
    }
    engine::GameObject* Panel(const char* name, engine::GameObject* parent, engine::Vector2 at, engine::Vector2 size) {
        engine::GameObject* g = Part(name, parent, at, size);
        g->AddComponent<engine::Image>()->SetColor(engine::Color(0.2f, 0.3f, 0.6f, 1.0f));
        return g;
    }
    engine::GameObject* Button(const char* name, engine::GameObject* parent, engine::Vector2 at, engine::Vector2 size) {
        engine::GameObject* g = Panel(name, parent, at, size);
        g->AddComponent<engine::Button>()->SetTargetGraphic(g->GetComponent<engine::Image>());
        return g;
    }
    void Label(const char* name, engine::GameObject* parent, const char* text, engine::Vector2 at, engine::Vector2 size) {
        auto* t = Part(name, parent, at, size)->AddComponent<engine::Text>();
        t->SetText(text);
        t->SetFontSize(28);
        t->SetAlignment(engine::TextAnchor::MiddleCenter);
        t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        t->SetColor(engine::Color::white());
    }
    // A caption that wraps inside its box.
    void Wrapped(const char* name, engine::GameObject* parent, const char* text, engine::Vector2 at, engine::Vector2 size) {
        auto* t = Part(name, parent, at, size)->AddComponent<engine::Text>();
        t->SetText(text);
        t->SetFontSize(28);
        t->SetAlignment(engine::TextAnchor::MiddleCenter);
        t->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
        t->SetColor(engine::Color::white());
    }
    // A picture the look table draws (a coin).
    engine::GameObject* Picture(const char* name, engine::GameObject* parent, engine::Vector2 at, engine::Vector2 size) {
        engine::GameObject* g = Part(name, parent, at, size);
        g->AddComponent<engine::Image>()->SetSprite("icon_gold");
        return g;
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(FrameFaults, EachFaultIsFoundOnTheFrameThatShowsItAndNoneOnAGoodOne) {
    struct Case {
        const char* what;
        std::function<void(engine::GameObject& root)> build;
        const char* fault;  // part of the fault's line, or null: none at all
    };
    const Case cases[] = {
        {"two texts at one place",
         [&](engine::GameObject& r) {
             Label("Time", &r, "Time 145", {0, 0}, {300, 50});
             Label("Gold", &r, "Gold 1,100", {10, 5}, {300, 50});
         },
         "text Canvas/Root/Time and text Canvas/Root/Gold are drawn over each other"},
        {"a caption's box wider than its panel",
         [&](engine::GameObject& r) {
             Label("Caption", Panel("Card", &r, {0, 0}, {200, 100}), "A caption far too long for its card", {0, 0}, {420, 50});
         },
         "text Canvas/Root/Card/Caption runs past its panel Canvas/Root/Card"},
        {"a caption past the screen",
         [&](engine::GameObject& r) { Label("Title", &r, "Title of the screen", {260, 0}, {300, 50}); },
         "text Canvas/Root/Title runs off the screen"},
        {"a blank button",
         [&](engine::GameObject& r) {
             Label("Title", &r, "Settings", {0, 300}, {300, 50});
             Button("BtnThing", &r, {0, 0}, {200, 100});
         },
         "button Canvas/Root/BtnThing draws neither a caption nor a glyph"},
        {"a number far from any caption",
         [&](engine::GameObject& r) {
             engine::GameObject* p = Panel("Card", &r, {0, 0}, {500, 400});
             Label("Name", p, "Daily quests", {0, 150}, {400, 50});
             Label("Count", p, "1,100", {150, -150}, {120, 50});
         },
         "number Canvas/Root/Card/Count says not what it counts"},
        {"only a way back",
         [&](engine::GameObject& r) { Button("BtnClose", Panel("Frame", &r, {0, 0}, {400, 300}), {150, 100}, {60, 60}); },
         "the screen draws nothing but its way back"},
        {"a tile whose picture never came",
         [&](engine::GameObject& r) {
             engine::GameObject* p = Panel("Card", &r, {0, 0}, {500, 400});
             Label("Name", p, "Chests", {0, 150}, {400, 50});
             engine::GameObject* slot = Part("Slot", p, {-120, 0}, {110, 110});
             slot->AddComponent<engine::Image>();
             Picture("Coin", Part("Filled", p, {120, 0}, {110, 110}), {0, 0}, {90, 90});
         },
         "picture slot Canvas/Root/Card/Slot is drawn blank"},
        {"a number over a backdrop's picture",
         [&](engine::GameObject& r) {
             engine::GameObject* back = Picture("Backdrop", &r, {0, 0}, {520, 520});
             Label("Count", back, "2000", {0, 0}, {120, 50});
         },
         "number Canvas/Root/Backdrop/Count says not what it counts"},
        {"a caption too long for its box even at the smallest size",
         [&](engine::GameObject& r) {
             Label("Title", &r, "Offers", {0, 300}, {300, 50});
             Wrapped("Caption", Panel("Card", &r, {0, 0}, {200, 200}), "Starterpaket", {0, 0}, {30, 180});
         },
         "text Canvas/Root/Card/Caption breaks a word across its lines"},
        // A katakana word is one word: drawn smaller to fit its line, never broken between letters.
        {"a katakana word too long for its line at its size",
         [&](engine::GameObject& r) {
             Label("Title", &r, "Offers", {0, 300}, {300, 50});
             Wrapped("Caption", Panel("Card", &r, {0, 0}, {200, 200}), "\xE3\x82\xB9\xE3\x82\xBF\xE3\x83\xBC\xE3\x82\xBF"
                     "\xE3\x83\xBC\xE3\x83\x91\xE3\x83\x83\xE3\x82\xAF", {0, 0}, {120, 180});
         },
         nullptr},
        {"a card that reads well",
         [&](engine::GameObject& r) {
             engine::GameObject* p = Panel("Card", &r, {0, 0}, {500, 400});
             Label("Name", p, "Gold", {-60, 100}, {100, 50});
             Label("Count", p, "1,100", {60, 100}, {120, 50});
             Label("Caption", Button("BtnPlay", p, {0, -100}, {240, 90}), "Play", {0, 0}, {200, 60});
             // A price beside its coin, and a caption wrapped between its words.
             Picture("Coin", p, {-60, 20}, {40, 40});
             Label("Price", p, "3,000", {40, 20}, {120, 50});
             Wrapped("About", p, "Spin the wheel for a prize", {0, -30}, {300, 80});
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::BeginConstruction();
        engine::GameObject* root = Part("Root", canvas, {0, 0}, {540, 960});
        c.build(*root);
        engine::World::EndConstruction();
        StepFrames(1);
        std::string all;
        bool found = false;
        for (const auto& f : framecheck::InspectDrawnFrame()) {
            all += "\n  " + f.key + " (" + f.detail + ")";
            if (c.fault && f.key.find(c.fault) != std::string::npos) found = true;
        }
        if (c.fault) EXPECT_TRUE(found) << "wanted: " << c.fault << "; found:" << all;
        else EXPECT_TRUE(all.empty()) << all;
        engine::Destroy(root);
        StepFrames(1);
    }
}

// What a popup leaves behind, over the three frames the check compares: a prize it showed outside
// itself stays; a popup that takes everything with it leaves nothing.
TEST_F(FrameFaults, APopupsLeftoversAreWhatItBroughtUpThatStaysAfterItClosed) {
    struct Case {
        const char* what;
        bool prizeGoes;  // the prize is taken away with the popup
        const char* fault;
    };
    const Case cases[] = {
        {"a prize shown beside the popup stays", false, "popup Canvas/Root/Popup leaves Canvas/Root/Prize drawn after it closed"},
        {"everything goes with the popup", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::BeginConstruction();
        engine::GameObject* root = Part("Root", canvas, {0, 0}, {540, 960});
        Label("Title", Panel("Home", root, {0, 0}, {500, 900}), "Home", {0, 400}, {300, 50});
        engine::World::EndConstruction();
        StepFrames(1);
        const std::set<std::string> before = framecheck::DrawnElements();
        engine::World::BeginConstruction();
        engine::GameObject* popup = Panel("Popup", root, {0, 0}, {400, 300});
        Label("Question", popup, "Spin again?", {0, 50}, {300, 50});
        engine::GameObject* prize = Picture("Prize", root, {0, -250}, {120, 120});
        Label("Count", prize, "x1", {0, -70}, {100, 40});
        engine::World::EndConstruction();
        StepFrames(1);
        const std::set<std::string> during = framecheck::DrawnElements();
        EXPECT_TRUE(during.contains("Canvas/Root/Popup/Question"));
        engine::Destroy(popup);
        if (c.prizeGoes) engine::Destroy(prize);
        StepFrames(1);
        std::string all;
        bool found = false;
        for (const auto& f : framecheck::Leftovers("Canvas/Root/Popup", before, during, framecheck::DrawnElements())) {
            all += "\n  " + f.key;
            if (c.fault && f.key == c.fault) found = true;
        }
        if (c.fault) EXPECT_TRUE(found) << "wanted: " << c.fault << "; found:" << all;
        else EXPECT_TRUE(all.empty()) << all;
        engine::Destroy(root);
        StepFrames(1);
    }
}

// A painter that paints again only where a frame differs from the last shows, frame after frame,
// the very pixels of one that paints every frame whole: the home screen left alone (its stars
// drifting), a question popping up over it, a round in play.
TEST(RedrawnChanges, EveryFrameShowsThePixelsOfOnePaintedWhole) {
    struct Case {
        const char* screen;
        int frames;  // drawn after the screen is up
    };
    const Case cases[] = {{"Home", 240}, {"Popups/DialogConfirm", 180}, {"Level", 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        scenes::RegisterGame();
        RunOptions o;
        o.prefsPath = TempProfile("redraw");
        o.pilot = false;
        o.seconds = 90;
        o.scene = c.screen;
        o.seed = 1;
        o.seedGiven = true;
        std::unique_ptr<engine::sdl::OffscreenImage> changes, whole;
        int drawn = 0, frames = 0, differing = 0, inPart = 0;
        std::string first;
        o.onScreenUp = [&] { frames = c.frames; };
        o.beforeStep = [&] {
            if (engine::Time::frameCount() == 0) engine::Canvas::SetScreenSize({540, 960});
            if (frames == 0) return;
            if (!changes) {
                changes = engine::sdl::OffscreenImage::Create(engine::Screen::width(), engine::Screen::height());
                whole = engine::sdl::OffscreenImage::Create(engine::Screen::width(), engine::Screen::height());
                ASSERT_TRUE(changes && whole);
                changes->RedrawChangesOnly(true);
            }
            engine::FrameDrawer drawer;
            changes->Draw(drawer);
            whole->Draw(drawer);
            ++drawn;
            if (changes->paintedRegions() > 0 || !changes->changed()) ++inPart;
            for (int y = 0; y < whole->height(); ++y) {
                for (int x = 0; x < whole->width(); ++x) {
                    if (changes->PixelAt(x, y) == whole->PixelAt(x, y)) continue;
                    ++differing;
                    if (first.empty()) first = "frame " + std::to_string(drawn) + " at " + std::to_string(x) + "," + std::to_string(y);
                }
            }
            if (--frames == 0) engine::Application::Quit();
        };
        EXPECT_EQ(RunGame(o), 0);
        EXPECT_EQ(drawn, c.frames) << "the screen never came up";
        EXPECT_EQ(differing, 0) << "pixels differ, first " << first;
        // The home screen left alone changes only its stars: most of its frames are painted in part.
        if (std::string(c.screen) == "Home") EXPECT_GT(inPart, c.frames / 2) << "frames painted in part";
        LocalizationManager::ResetStatics();
    }
}

// The device language that makes a first start pick each shipped language.
SystemLanguage DeviceLanguage(int language) {
    switch (static_cast<LanguageSetting>(language)) {
        case LanguageSetting::English: return SystemLanguage::English;
        case LanguageSetting::Indonesian: return SystemLanguage::Indonesian;
        case LanguageSetting::Portuguese: return SystemLanguage::Portuguese;
        case LanguageSetting::Japanese: return SystemLanguage::Japanese;
        case LanguageSetting::Chinese: return SystemLanguage::Chinese;
        case LanguageSetting::Spanish: return SystemLanguage::Spanish;
        case LanguageSetting::Russian: return SystemLanguage::Russian;
        case LanguageSetting::Korean: return SystemLanguage::Korean;
        case LanguageSetting::Italian: return SystemLanguage::Italian;
        case LanguageSetting::German: return SystemLanguage::German;
        case LanguageSetting::French: return SystemLanguage::French;
        case LanguageSetting::Vietnamese: return SystemLanguage::Vietnamese;
        case LanguageSetting::Thai: return SystemLanguage::Thai;
        case LanguageSetting::Turkish: return SystemLanguage::Turkish;
    }
    return SystemLanguage::English;
}

// Popups looked at after a player used them, then closed: what using them brought up must go
// with them.
struct UsedPopup {
    const char* name;
    const char* screen;  // the registered popup
    std::vector<std::function<void()>> more;  // what the player does, a second apart
};
const std::vector<UsedPopup>& UsedPopups() {
    static const std::vector<UsedPopup> list = {
        // A paid spin by a player who earned its price, its wheel turning five seconds, its prize shown.
        {"lucky spin after a spin", "Popups/SpinController",
         {[] {
              GoldInapp::UpdateGold(5000, CollectGold::Campaign);
              if (SpinController* spin = SpinController::Instance(); spin && spin->btnGoldSpin)
                  EXPECT_TRUE(engine::Tap(spin->btnGoldSpin->gameObject())) << "the paid spin takes no tap";
              else ADD_FAILURE() << "no paid spin button";
          },
          [] {}, [] {}, [] {}, [] {}, [] {}, [] {}}},
    };
    return list;
}

struct FrameCase {
    std::string name;    // the registered screen, or the state's name
    int state = -1;      // index into ScreenStates(), or -1 for a registered screen as it comes up
    int used = -1;       // index into UsedPopups(), or -1
    int language = 0;    // a LanguageSetting
    // The name its faults are listed under: the screen's and the language's.
    std::string CaseName() const {
        return ScreenName() + "_" + std::string(Localization::kLanguageFileNames[static_cast<size_t>(language)]);
    }
    std::string ScreenName() const {
        std::string out;
        for (char ch : name) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return out;
    }
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.ScreenName(); }

// Every language the game ships. A screen's languages are looked at one after another in one
// process: the first run paints the look atlas (seconds under the sanitizers), the ones after
// it reuse the cells.
constexpr LanguageSetting kLanguagesLookedAt[] = {
    LanguageSetting::English,  LanguageSetting::Indonesian, LanguageSetting::Portuguese, LanguageSetting::Japanese,
    LanguageSetting::Chinese,  LanguageSetting::Spanish,    LanguageSetting::Russian,    LanguageSetting::Korean,
    LanguageSetting::Italian,  LanguageSetting::German,     LanguageSetting::French,     LanguageSetting::Vietnamese,
    LanguageSetting::Thai,     LanguageSetting::Turkish,
};

// One case a screen (or state); its languages are looked at within it.
std::vector<FrameCase> AllCases() {
    std::vector<FrameCase> out;
    for (const std::string& screen : RegisteredScreens()) out.push_back({screen, -1, -1, 0});
    for (size_t i = 0; i < ScreenStates().size(); ++i) out.push_back({ScreenStates()[i].name, static_cast<int>(i), -1, 0});
    for (size_t i = 0; i < UsedPopups().size(); ++i) out.push_back({UsedPopups()[i].name, -1, static_cast<int>(i), 0});
    return out;
}

// Brings the case up in a fresh game whose device speaks its language, as --scene brings a
// screen up (then the state's actions, a second apart), and looks at the frame once.
std::vector<framecheck::Fault> LookAt(const FrameCase& c, std::string& failure) {
    scenes::RegisterGame();
    ScreenCase screen;
    std::vector<std::function<void()>> more;
    if (c.state >= 0) {
        const ScreenState& s = ScreenStates()[static_cast<size_t>(c.state)];
        if (!FindScreen(s.screen, screen)) failure = "no registered screen " + std::string(s.screen);
        more = s.more;
    } else if (c.used >= 0) {
        const UsedPopup& u = UsedPopups()[static_cast<size_t>(c.used)];
        if (!FindScreen(u.screen, screen)) failure = "no registered screen " + std::string(u.screen);
        more = u.more;
    } else if (!FindScreen(c.name, screen)) {
        failure = "no registered screen " + c.name;
    }
    if (!failure.empty()) return {};

    std::vector<framecheck::Fault> faults;
    RunOptions o;
    o.prefsPath = TempProfile("frame");
    o.pilot = false;
    o.seconds = 90;
    o.scene = screen.name;
    // The game seeds its randomness from the wall clock; a fixed seed draws the same frame on
    // every run (where a round's shots fly, whether they hit).
    o.seed = 1;
    o.seedGiven = true;
    if (const char* seed = std::getenv("VOIDRUSH_FRAME_SEED"); seed && *seed) o.seed = static_cast<unsigned>(std::strtoul(seed, nullptr, 10));
    enum class Phase { Opening, More, Closing, Done } phase = Phase::Opening;
    // A popup's leftovers, judged in the first language: the frames before it opened, while it
    // was up and after its way back was tapped.
    const bool leftovers = c.language == static_cast<int>(kLanguagesLookedAt[0]) && (screen.popup || c.used >= 0);
    std::string closedTop, closedBy;
    bool closedByClose = false;  // a close, back, exit or cancel button, not an OK or a claim
    std::map<std::string, std::pair<int, std::set<std::string>>> byTop;  // the last frame under each top popup ("": none)
    std::set<std::string> during;
    int closeAt = -1;
    const auto topPopup = []() -> engine::GameObject* {
        auto* manager = VASKPlugins::PopupManager::mInstance.get();
        VASKPlugins::BasePopup* top = manager ? manager->TopPopup() : nullptr;
        return top && top->gameObject()->activeInHierarchy() ? top->gameObject() : nullptr;
    };
    const auto topPath = [&]() -> std::string {
        engine::GameObject* top = topPopup();
        return top ? screencheck::PathOf(top) : std::string();
    };
    ScreenCase extra;
    extra.name = screen.name;
    extra.scene = screen.scene;
    extra.actions = more;
    std::optional<ScreenOpener> moreOpener;
    int shownLanguage = -1;
    o.onScreenUp = [&] { phase = Phase::More; };
    o.beforeStep = [&] {
        if (engine::Time::frameCount() == 0) engine::Canvas::SetScreenSize({540, 960});
        // While the screen comes up, a frame every half second, kept by the popup on top.
        if (leftovers && phase != Phase::Closing && phase != Phase::Done && engine::Time::frameCount() % 30 == 10) {
            byTop[topPath()] = {engine::Time::frameCount(), framecheck::DrawnElements()};
        }
        if (phase == Phase::Closing) {
            if (engine::Time::frameCount() < closeAt) return;
            const std::set<std::string> after = framecheck::DrawnElements();
            // Before it opened: the last frame that had something else on top.
            std::set<std::string> before;
            int latest = -1;
            for (const auto& [top, seen] : byTop) {
                if (top != closedTop && seen.first > latest) latest = seen.first, before = seen.second;
            }
            // A popup still up after its close or back button failed its way out; one that answers
            // its OK with a question of its own (a name is needed) is no way out to judge.
            if (topPath() == closedTop) {
                if (closedByClose) faults.push_back({"popup " + closedTop + " stays after its way back " + closedBy + " is tapped", ""});
            } else {
                for (auto& f : framecheck::Leftovers(closedTop, before, during, after)) faults.push_back(std::move(f));
            }
            if (const char* dir = std::getenv("VOIDRUSH_FRAME_SHOTS"); dir && *dir) {
                if (auto image = engine::sdl::OffscreenImage::Create(engine::Screen::width(), engine::Screen::height())) {
                    engine::FrameDrawer drawer;
                    image->Draw(drawer);
                    image->WritePng(std::string(dir) + "/" + c.CaseName() + "_closed.png");
                }
            }
            phase = Phase::Done;
            engine::Application::Quit();
            return;
        }
        if (phase != Phase::More) return;
        if (!more.empty()) {
            if (!moreOpener) moreOpener.emplace(extra);
            if (!moreOpener->Step()) return;
        }
        faults = framecheck::InspectDrawnFrame();
        if (auto* loc = LocalizationManager::Instance()) shownLanguage = loc->GetLanguage();
        if (const char* dir = std::getenv("VOIDRUSH_FRAME_SHOTS"); dir && *dir) {
            if (auto image = engine::sdl::OffscreenImage::Create(engine::Screen::width(), engine::Screen::height())) {
                engine::FrameDrawer drawer;
                image->Draw(drawer);
                image->WritePng(std::string(dir) + "/" + c.CaseName() + ".png");
            }
        }
        if (engine::GameObject* top = leftovers ? topPopup() : nullptr) {
            // The way back a player takes: the popup's close, back or cancel button.
            engine::GameObject* way = nullptr;
            int rank = 99;
            for (const auto& b : screencheck::VisibleButtons()) {
                if (!b.object->transform()->IsChildOf(top->transform()) || !screencheck::LooksLikeAWayBack(b.object)) continue;
                std::string n = b.object->name();
                std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return std::tolower(ch); });
                int r = 0;
                for (const char* word : {"close", "back", "exit", "cancel", "later", "no"}) {
                    if (n.find(word) != std::string::npos) break;
                    ++r;
                }
                if (r < rank) rank = r, way = b.object;
            }
            if (way) {
                during = framecheck::DrawnElements();
                closedTop = screencheck::PathOf(top);
                closedBy = way->name();
                closedByClose = rank < 4;
                EXPECT_TRUE(engine::Tap(way)) << closedTop << ": its way back " << closedBy << " takes no tap";
                // A close may play out (a prize flying to its balance) before the popup goes.
                closeAt = engine::Time::frameCount() + 240;
                phase = Phase::Closing;
                return;
            }
        }
        phase = Phase::Done;
        engine::Application::Quit();
    };
    LocalizationManager::SetSystemLanguage(DeviceLanguage(c.language));
    const int status = RunGame(o);
    LocalizationManager::ResetStatics();
    if (c.state >= 0) ForgetScreenStates();
    if (status != 0) failure = "the game's run ended with status " + std::to_string(status);
    else if (phase != Phase::Done) failure = "never came up in " + screen.scene;
    else if (shownLanguage != c.language) failure = "shown in language " + std::to_string(shownLanguage) + ", not " + std::to_string(c.language);
    return faults;
}

// The faults still to mend, by case.
const std::multimap<std::string, std::string>& StillToMend() {
    static const std::multimap<std::string, std::string> list = [] {
        std::multimap<std::string, std::string> out;
        std::ifstream in(std::string(TEST_DATA_DIR) + "/frames_still_to_mend.txt");
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            const size_t tab = line.find('\t');
            if (tab != std::string::npos) out.emplace(line.substr(0, tab), line.substr(tab + 1));
        }
        return out;
    }();
    return list;
}

// What one language's frame shows against what is listed for it: the faults not listed, and
// the listed ones no longer shown.
void Compare(const std::string& name, const std::vector<framecheck::Fault>& faults, std::string& found, std::string& gone) {
    std::set<std::string> listed;
    for (auto [it, end] = StillToMend().equal_range(name); it != end; ++it) listed.insert(it->second);
    std::set<std::string> seen;
    for (const auto& f : faults) {
        seen.insert(f.key);
        if (!listed.contains(f.key)) found += "\n  " + name + ": " + f.key + (f.detail.empty() ? "" : " (" + f.detail + ")");
    }
    for (const auto& l : listed) {
        if (!seen.contains(l)) gone += "\n  " + name + "\t" + l;
    }
}

class EveryFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(EveryFrame, ShowsWhatAPersonCanRead) {
    std::string found, gone;
    for (LanguageSetting language : kLanguagesLookedAt) {
        FrameCase c = GetParam();
        c.language = static_cast<int>(language);
        const std::string name = c.CaseName();
        std::string failure;
        const std::vector<framecheck::Fault> faults = LookAt(c, failure);
        ASSERT_TRUE(failure.empty()) << name << ": " << failure;
        if (const char* file = std::getenv("VOIDRUSH_FRAME_REPORT"); file && *file) {
            std::ofstream out(file, std::ios::app);
            for (const auto& f : faults) out << name << "\t" << f.key << "\n";
        }
        Compare(name, faults, found, gone);
    }
    EXPECT_TRUE(found.empty()) << "faults not listed:" << found;
    EXPECT_TRUE(gone.empty()) << "no longer shown: take these lines off data/frames_still_to_mend.txt" << gone;
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryFrame, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<FrameCase>& info) { return info.param.ScreenName() + "_InEachLanguage"; });

}  // namespace
