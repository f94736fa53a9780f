// Every screen and popup the game registers, and every state the screen check builds, in every
// language the game ships, looked at as the off-screen renderer draws it (FrameCheck.h): no text
// over another, none past its button, panel or the screen, no blank button, no screen or popup
// with nothing but its way back, no number without what it counts, the sky and the world under
// the interface.
//
// One case a screen or state, which looks at it in each language in turn, each in a fresh game
// (one process: the look atlas is painted once for all of them). Faults still to mend are listed
// in data/frames_still_to_mend.txt, one "screen_Language<TAB>fault" a line:
// a listed fault is expected; a fault not listed fails, and so does a listed one that is gone,
// until its line goes. VOIDRUSH_FRAME_REPORT names a file that gets every fault found, in the
// list's form; VOIDRUSH_FRAME_SHOTS names a folder that gets each frame looked at.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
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
#include "framework/localization/LanguageSetting.h"
#include "framework/localization/LocalizationManager.h"
#include "scenes/GameRegistry.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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
        {"a card that reads well",
         [&](engine::GameObject& r) {
             engine::GameObject* p = Panel("Card", &r, {0, 0}, {500, 400});
             Label("Name", p, "Gold", {-60, 100}, {100, 50});
             Label("Count", p, "1,100", {60, 100}, {120, 50});
             Label("Caption", Button("BtnPlay", p, {0, -100}, {240, 90}), "Play", {0, 0}, {200, 60});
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

struct FrameCase {
    std::string name;    // the registered screen, or the state's name
    int state = -1;      // index into ScreenStates(), or -1 for a registered screen as it comes up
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
    for (const std::string& screen : RegisteredScreens()) out.push_back({screen, -1, 0});
    for (size_t i = 0; i < ScreenStates().size(); ++i) out.push_back({ScreenStates()[i].name, static_cast<int>(i), 0});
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
    enum class Phase { Opening, More, Done } phase = Phase::Opening;
    ScreenCase extra;
    extra.name = screen.name;
    extra.scene = screen.scene;
    extra.actions = more;
    std::optional<ScreenOpener> moreOpener;
    int shownLanguage = -1;
    o.onScreenUp = [&] { phase = Phase::More; };
    o.beforeStep = [&] {
        if (engine::Time::frameCount() == 0) engine::Canvas::SetScreenSize({540, 960});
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
