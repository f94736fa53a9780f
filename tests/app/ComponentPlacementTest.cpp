// Every component class the game defines runs somewhere: it is on a registered template or scene
// (found by building each one and looking at what is live a few frames later), or code of the game
// adds it while it runs (an AddComponent of it, or the on-demand host of a singleton the game asks
// for). A class that is neither never runs, however well it is written and tested.
//
// The classes are read from the sources: every class or struct whose bases lead to
// engine::Component. A base class counts as placed when one of its subclasses is.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

const fs::path& SourceRoot() {
    static const fs::path root = fs::weakly_canonical(fs::path(TEST_DATA_DIR) / ".." / ".." / ".." / "src");
    return root;
}

// The text of a source file with its comments blanked (string literals kept).
std::string Uncommented(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < text.size() && text[j] != c && text[j] != '\n') j += text[j] == '\\' ? 2 : 1;
            out.append(text, i, std::min(j + 1, text.size()) - i);
            i = j + 1;
        } else if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
            out += ' ';
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The last name of a (qualified, possibly templated) type: "VASKPlugins::SingletonPopup<X>" ->
// "SingletonPopup".
std::string ShortName(std::string name) {
    if (const size_t lt = name.find('<'); lt != std::string::npos) name.erase(lt);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
    if (const size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

// The bases of a class as written after its colon ("public A, protected B<C, D>"), by their
// last names, template arguments left out.
std::vector<std::string> BasesOf(const std::string& list) {
    std::string flat;
    int depth = 0;
    for (char c : list) {
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0) flat += c;
    }
    std::vector<std::string> out;
    std::istringstream parts(flat);
    for (std::string part; std::getline(parts, part, ',');) {
        std::istringstream words(part);
        std::string word, last;
        while (words >> word) {
            if (word != "public" && word != "protected" && word != "private" && word != "virtual") last = word;
        }
        if (!last.empty()) out.push_back(ShortName(last));
    }
    return out;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

struct ClassInfo {
    std::string file;  // relative to src/
    std::vector<std::string> bases;
    bool isTemplate = false;
};

struct SourceScan {
    std::map<std::string, ClassInfo> classes;  // by short name
    std::set<std::string> addedAtRunTime;      // AddComponent<X> in the game's code
    std::set<std::string> askedSingletons;     // X::Instance() in the game's code
};

// The class definitions with bases in one file's text: "class Name [final] : bases {".
void ReadClasses(const std::string& text, const std::string& file, SourceScan& s) {
    for (const char* keyword : {"class", "struct"}) {
        const std::string key = keyword;
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
            if ((at > 0 && IsWordChar(text[at - 1])) || at + key.size() >= text.size() || IsWordChar(text[at + key.size()])) continue;
            // "enum class" is no class.
            size_t back = at;
            while (back > 0 && std::isspace(static_cast<unsigned char>(text[back - 1]))) --back;
            if (back >= 4 && text.compare(back - 4, 4, "enum") == 0) continue;
            const bool isTemplate = back > 0 && text[back - 1] == '>';
            size_t i = at + key.size();
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            const size_t nameStart = i;
            while (i < text.size() && IsWordChar(text[i])) ++i;
            if (i == nameStart) continue;
            const std::string name = text.substr(nameStart, i - nameStart);
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            if (text.compare(i, 5, "final") == 0 && !IsWordChar(text[i + 5])) {
                i += 5;
                while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            }
            if (i >= text.size() || text[i] != ':' || (i + 1 < text.size() && text[i + 1] == ':')) continue;
            const size_t open = text.find_first_of("{;", i + 1);
            if (open == std::string::npos || text[open] != '{') continue;
            ClassInfo info;
            info.file = file;
            info.isTemplate = isTemplate;
            info.bases = BasesOf(text.substr(i + 1, open - i - 1));
            s.classes.emplace(name, std::move(info));
        }
    }
}

// What the game's code adds or asks for while it runs.
void ReadUses(const std::string& text, SourceScan& s) {
    const std::string add = "AddComponent<";
    for (size_t at = text.find(add); at != std::string::npos; at = text.find(add, at + 1)) {
        const size_t close = text.find('>', at);
        if (close == std::string::npos) continue;
        std::string type = text.substr(at + add.size(), close - at - add.size());
        type.erase(std::remove_if(type.begin(), type.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
                   type.end());
        s.addedAtRunTime.insert(ShortName(type));
    }
    for (const char* call : {"::Instance()", "::Existing()", "::Current()"}) {
        for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
            size_t begin = at;
            while (begin > 0 && IsWordChar(text[begin - 1])) --begin;
            if (begin < at) s.askedSingletons.insert(text.substr(begin, at - begin));
        }
    }
}

const SourceScan& Scan() {
    static const SourceScan scan = [] {
        SourceScan s;
        for (const auto& entry : fs::recursive_directory_iterator(SourceRoot())) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string rel = fs::relative(entry.path(), SourceRoot()).generic_string();
            // The server never links the game; its classes are no components.
            if (rel.rfind("server/", 0) == 0) continue;
            const std::string text = Uncommented(entry.path());
            ReadClasses(text, rel, s);
            if (rel.rfind("engine/", 0) != 0) ReadUses(text, s);
        }
        return s;
    }();
    return scan;
}

// The class derives from engine::Component (through any chain of the scanned classes).
bool IsComponent(const std::string& name, std::set<std::string>& seen) {
    if (name == "Component") return true;
    if (!seen.insert(name).second) return false;
    const auto it = Scan().classes.find(name);
    if (it == Scan().classes.end()) return false;
    for (const std::string& base : it->second.bases) {
        if (IsComponent(base, seen)) return true;
    }
    return false;
}

bool DerivesFrom(const std::string& name, const std::string& base, int depth = 0) {
    if (depth > 20) return false;
    const auto it = Scan().classes.find(name);
    if (it == Scan().classes.end()) return false;
    for (const std::string& b : it->second.bases) {
        if (b == base || DerivesFrom(b, base, depth + 1)) return true;
    }
    return false;
}

// The class comes from one of the singleton bases, which make a host for it when the game asks
// for one and none is live.
bool IsSingleton(const std::string& name, int depth = 0) {
    if (depth > 20) return false;
    const auto it = Scan().classes.find(name);
    if (it == Scan().classes.end()) return false;
    for (const std::string& b : it->second.bases) {
        if (b.find("Singleton") != std::string::npos || IsSingleton(b, depth + 1)) return true;
    }
    return false;
}

// The component classes of the game (not the engine's own).
std::vector<std::string> GameComponentClasses() {
    std::vector<std::string> out;
    for (const auto& [name, info] : Scan().classes) {
        if (info.file.rfind("engine/", 0) == 0 || info.isTemplate) continue;
        std::set<std::string> seen;
        if (name != "Component" && IsComponent(name, seen)) out.push_back(name);
    }
    return out;
}

std::string Demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

// Components whose place the game leaves to scene or template data it does not ship: each is
// carried by a test template that plays it through the game's real path (named here), and is
// listed with what it is for. Nothing else may stand outside the registry.
struct ReviewedClass {
    const char* name;
    const char* why;
};
constexpr ReviewedClass kReviewed[] = {
    {"AnalyticStandard", "the standard lower-case events and user properties offered to game code; no flow calls them "
                         "(tests/services/analytics_sink_test.cpp)"},
    {"UserEngagementBehaviour", "the engagement report sender; the analytics manager adds the other four report senders "
                                "and not this one (tests/services/analytics_sink_test.cpp)"},
    {"NotiTutorial", "the hint marker beside a feature not yet seen; which features carry one and under which key is "
                     "scene data (tests/services/notifications_test.cpp)"},
    {"AdListManager", "the panel listing the advertised apps, which a scene sets up with the cross-promotion "
                      "configuration (tests/services/house_ads_test.cpp)"},
    {"CreateDataChicken", "the level designers' wave writer, run on a designer's scene (tests/tools/level_authoring_test.cpp)"},
    {"CreateDataRock", "the rock wave writer, run on a designer's scene (tests/tools/level_authoring_test.cpp)"},
    {"TestScripts", "a developer's scene that posts one request to the backend (tests/tools/developer_tests_test.cpp)"},
    {"TestPVPRanking", "a developer's scene that opens the PvP ranking and makes board users "
                       "(tests/tools/developer_tests_test.cpp)"},
    {"TestTransformSpeed", "a developer's scene that times transform access (tests/tools/developer_tests_test.cpp)"},
};

bool IsReviewed(const std::string& name) {
    return std::any_of(std::begin(kReviewed), std::end(kReviewed), [&](const ReviewedClass& r) { return name == r.name; });
}

class ComponentPlacement : public testsupport::EngineTest {};

// The classes found on the registry's templates and scenes, as built and run two frames.
std::set<std::string> ClassesOnTheRegistry(ComponentPlacement& test, const std::function<void(int)>& step) {
    std::set<std::string> live;
    const auto collect = [&live] {
        engine::World::ForEachComponent([&live](engine::Component* c) { live.insert(ShortName(Demangled(typeid(*c)))); });
    };
    (void)test;
    for (const std::string& path : engine::Resources::TemplatePaths()) {
        engine::Instantiate(path);
        step(2);
        collect();
        testsupport::ResetEngine();
        scenes::RegisterGame();
    }
    for (const std::string& scene : engine::SceneManager::SceneNames()) {
        engine::SceneManager::LoadSceneImmediate(scene);
        step(2);
        collect();
        testsupport::ResetEngine();
        scenes::RegisterGame();
    }
    return live;
}

// Classes whose placement is left to template or scene data: no registered template or scene
// of the game carries them yet, so a test template carries each and plays it through the
// engine's own frame loop. Reviewed one by one: the class, what it does where it runs, and the
// test that plays it. A class listed here that the game places, or that is gone, fails the check
// until its line goes.
struct Reviewed {
    const char* what;
    const char* test;
};
const std::map<std::string, Reviewed>& ReviewedOnTestTemplates() {
    static const std::map<std::string, Reviewed> list = {
        // Small scene components: a limited life, a drawing layer, a steady motion, data.
        {"ObjectAutoHide", {"switches its object off a set time after each enable", "CarriedParts.LimitedLivesEndWhatIsDrawn"}},
        {"AutoDisable", {"switches its object off once its life runs out; -1 lives for ever", "CarriedParts.LimitedLivesEndWhatIsDrawn"}},
        {"SetLayer", {"puts its renderer on a sorting layer and order, and may end its object after a while", "CarriedParts.SetLayerDrawsInFrontAndEndsItsObject"}},
        {"RollObject", {"spins its object about the screen's axis at a set speed", "CarriedParts.SteadyMotionsTurnWhatIsDrawn"}},
        {"Rotate", {"turns its object about the vertical axis at 100 degrees a second", "CarriedParts.SteadyMotionsTurnWhatIsDrawn"}},
        {"ScrollSprite", {"scrolls its sprite's texture offset across once per duration, for ever", "CarriedParts.ScrollSpriteLoopsItsOffset"}},
        {"BillBoard", {"keeps its object turned as the main camera is", "CarriedParts.SteadyMotionsTurnWhatIsDrawn"}},
        {"UITab", {"holds a tab's chosen and plain pictures", "CarriedParts.DataOnlyPartsCarryTheirValues"}},
        {"TxtDiscount", {"holds a discounted pack's product id and its text", "CarriedParts.DataOnlyPartsCarryTheirValues"}},
        // Interface layout components.
        {"ScrollRectMovement", {"scrolls its content up by itself, pausing while touched and resuming 2 s after", "CarriedParts.AutoScrollPausesUnderAFinger"}},
        {"UIButtonLayout", {"grows a button a little while a pointer is over it", "CarriedParts.ButtonGrowsUnderThePointer"}},
        {"FadeText", {"fades its text out over 100 frames", "CarriedParts.FadeTextFadesWhatIsDrawn"}},
        // Pool access and small helpers.
        {"LefpToPoint", {"pulls its object toward a target by a share of the distance each frame", "CarriedParts.LerpFollowerClosesOnItsTarget"}},
        // Banners.
        {"WorldCupFlag", {"shows one of its flags at random", "CarriedParts.FlagShowsOneOfItsFlags"}},
        // Player bullets.
        {"BulletAutoRelease", {"switches a bullet container off once its parts are spent, and brings them back with it", "CarriedParts.BulletContainerGoesWithItsParts"}},
        {"BulletNew", {"marks a bullet template", "CarriedParts.BulletContainerGoesWithItsParts"}},
        // Enemy projectiles.
        {"EggController", {"a falling egg that takes the ship's bullets and hatches its enemy once spent", "CarriedParts.EggTakesBulletsAndHatches"}},
        // Boss set-up helpers and effects.
        {"MGReflectShield", {"answers an enemy bullet that touches it with a shot back at its source", "BossComponents.ReflectShieldFiresBackTowardTheShotThatFired"}},
        {"MGBossDialog", {"shows a boss's text when its animation asks", "FlyAwayRound.ABossThatFliesAwayEndsItsRound"}},
        {"MGBossFlyAway", {"removes a boss that has flown away at the end of its fly-away", "FlyAwayRound.ABossThatFliesAwayEndsItsRound"}},
        {"MGSetBoss", {"starts the boss scene for a chosen level and difficulty", "CarriedParts.SetBossStartsTheBossScene"}},
        {"MGFadeMaterialValue", {"moves a material value toward a target", "UtilityComponents.FadeMaterialValueLerpsFromTheValueAtTheLastTargetChange"}},
        {"MGMergedMusic", {"plays a music's intro once, then loops its body", "UtilityComponents.MergedMusicLoopsTheBodyAfterTheHeader"}},
        // The older stock panel of the sprite scenes.
        {"ItemController", {"sells items at their prices in whatever scene carries it", "ItemControllerTest.ATapBuysOneAtItsPriceWhenTheGoldCoversIt"}},
    };
    return list;
}

TEST_F(ComponentPlacement, EveryComponentClassIsOnATemplateOrSceneOrAddedByTheGame) {
    const std::vector<std::string> classes = GameComponentClasses();
    ASSERT_GT(classes.size(), 100u) << "the source scan found too few classes under " << SourceRoot();
    scenes::RegisterGame();
    const std::set<std::string> live = ClassesOnTheRegistry(*this, [this](int n) { StepFrames(n); });
    ASSERT_FALSE(live.empty());

    const auto placed = [&](const std::string& name) {
        if (live.contains(name) || Scan().addedAtRunTime.contains(name) || IsReviewed(name)) return true;
        // A singleton the game asks for gets a host of its own when none was placed.
        return IsSingleton(name) && Scan().askedSingletons.contains(name);
    };
    // A base counts through any subclass that is placed.
    std::set<std::string> runs;
    for (const std::string& name : classes) {
        if (placed(name)) runs.insert(name);
    }
    for (const std::string& name : classes) {
        if (runs.contains(name)) continue;
        for (const std::string& other : classes) {
            if (runs.contains(other) && DerivesFrom(other, name)) {
                runs.insert(name);
                break;
            }
        }
    }
    std::string never;
    for (const std::string& name : classes) {
        if (runs.contains(name)) {
            EXPECT_FALSE(ReviewedOnTestTemplates().contains(name)) << name << " runs in the game now: take it off the reviewed list";
            continue;
        }
        if (ReviewedOnTestTemplates().contains(name)) continue;
        never += "\n  " + name + " (" + Scan().classes.at(name).file + ")";
    }
    for (const auto& [name, reviewed] : ReviewedOnTestTemplates()) {
        EXPECT_TRUE(Scan().classes.contains(name)) << name << " is no class of the game any more: take it off the reviewed list";
        EXPECT_NE(std::string(reviewed.test).find('.'), std::string::npos) << name << " names no test that plays it";
    }
    EXPECT_TRUE(never.empty()) << "component classes on no template or scene and added by no code:" << never;
    // The reviewed list names only classes that exist and that the game does not place already:
    // a class that found its place leaves the list.
    for (const ReviewedClass& r : kReviewed) {
        SCOPED_TRACE(r.name);
        EXPECT_NE(std::find(classes.begin(), classes.end(), r.name), classes.end()) << "no such component class";
        EXPECT_FALSE(live.contains(r.name) || Scan().addedAtRunTime.contains(r.name)) << "placed by the game now";
    }
}


}  // namespace
