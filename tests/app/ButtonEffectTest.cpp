// Every button does something a person can see. Each registered screen and popup is brought up
// the way the game brings it up, talking to a real server, and each button it shows is tapped in
// turn: the tap must change the scene, open or close a popup, send a request, hand a link or a
// share to the device, or change what the screen itself shows. A button that only plays its
// sound or writes a log line, or has no handler at all, fails.
//
// What the screen shows is read from its interface elements (text, picture, on/off, place,
// whether they are shown) before and after the tap. Elements that change by themselves (clocks,
// pulses, twinkles) are watched for a while first and left out of the comparison.
//
// A tap that leads somewhere leaves the screen elsewhere: the popups it opened are put away, and
// when the screen is not as it was the next button is judged in a fresh game.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "ScreenCatalog.h"
#include "ScreenCheck.h"
#include "ScreenStates.h"
#include "backend/PeyroRequestBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerTap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/popups/PopupManager.h"
#include "round/actions/ButtonActions.h"
#include "scenes/GameRegistry.h"
#include "social/Share.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

using screencheck::PathOf;

// What the interface shows, element by element.
using Shown = std::map<std::string, std::string>;

Shown WhatShows() {
    Shown out;
    engine::World::ForEachObject([&out](engine::GameObject* g) {
        if (!g->activeInHierarchy()) return;
        auto* rect = g->GetComponent<engine::RectTransform>();
        if (!rect) return;
        std::string v;
        if (auto* t = g->GetComponent<engine::Text>(); t && t->enabled()) v += "text:" + t->text();
        if (auto* i = g->GetComponent<engine::Image>(); i && i->enabled()) v += "|image:" + i->spriteName();
        if (auto* t = g->GetComponent<engine::Toggle>()) v += t->isOn() ? "|on" : "|off";
        if (auto* f = g->GetComponent<engine::InputField>()) v += "|field:" + f->text();
        if (auto* s = g->GetComponent<engine::Slider>()) v += "|slider:" + std::to_string(std::lround(s->value() * 100.0f));
        if (auto* s = g->GetComponent<engine::Selectable>()) v += s->IsInteractable() ? "|usable" : "|unusable";
        const engine::Vector2 at = rect->anchoredPosition();
        v += "|at:" + std::to_string(std::lround(at.x / 8.0f)) + "," + std::to_string(std::lround(at.y / 8.0f));
        out[PathOf(g) + "#" + std::to_string(g->GetInstanceID())] = std::move(v);
    });
    return out;
}

// The elements that differ between two looks (changed, shown or gone).
std::set<std::string> Differences(const Shown& a, const Shown& b) {
    std::set<std::string> out;
    for (const auto& [key, value] : a) {
        const auto it = b.find(key);
        if (it == b.end() || it->second != value) out.insert(key);
    }
    for (const auto& [key, value] : b) {
        if (!a.contains(key)) out.insert(key);
    }
    return out;
}

// Where the player is and what left the game for the device or the server.
struct Outside {
    std::string scene;
    const VASKPlugins::BasePopup* top = nullptr;
    int popups = 0;
    size_t shares = 0;
    std::string link;
    bool operator==(const Outside&) const = default;
};
Outside Now() {
    Outside o;
    o.scene = engine::SceneManager::GetActiveScene().name;
    if (auto* m = VASKPlugins::PopupManager::mInstance.get()) {
        o.top = m->TopPopup();
        o.popups = m->StackCount();
    }
    o.shares = Share::sheets().size();
    o.link = ButtonActions::lastOpenedUrl;
    return o;
}

// A button as a fresh game finds it again: its path and which of the buttons with that path.
struct ButtonId {
    std::string path;
    int occurrence = 0;
    bool operator==(const ButtonId&) const = default;
};
std::vector<ButtonId> ButtonsShown() {
    std::vector<ButtonId> out;
    std::map<std::string, int> seen;
    for (const auto& b : screencheck::VisibleButtons()) {
        const std::string path = PathOf(b.object);
        out.push_back({path, seen[path]++});
    }
    return out;
}
engine::GameObject* Locate(const ButtonId& id) {
    std::map<std::string, int> seen;
    for (const auto& b : screencheck::VisibleButtons()) {
        const std::string path = PathOf(b.object);
        if (path == id.path && seen[path]++ == id.occurrence) return b.object;
    }
    return nullptr;
}

constexpr const char* kGoneBeforeItsTurn = "not shown when its turn came";

struct Verdict {
    std::string what;  // empty: the tap did something a player sees
    bool unusable = false;  // shown as not usable: not tapped
};

// How many requests the game has sent or heard back from, by its log.
int RequestsLogged(const engine::LogCapture& log) {
    return log.Count("URL : ") + log.Count("Request sucess") + log.Count("OnError");
}

// Judges the buttons of one screen from `from` on in one game; returns how far it got (the
// buttons judged are added to `verdicts`, in order).
struct Judging {
    std::vector<ButtonId> buttons;  // as the screen first showed them
    std::vector<Verdict> verdicts;
    bool movedOn = false;           // the screen leads on by itself: nothing to press
    std::string trouble;            // why the screen could not be judged further
    size_t stopAfter = SIZE_MAX;    // judge no further than this many buttons
    // For a button that leaves by itself before the usual look (a reveal's tap-to-skip): tap it
    // as soon as the screen is up and judge it a few frames later against a game left alone.
    bool atOnce = false;
    bool leaveAlone = false;        // the game left alone: only look, at the same frame
    std::vector<std::string> look;  // what the game showed a few frames after the tap (or none)
};

// What shows, element by element without the objects' ids: two games compare by it.
std::vector<std::string> Look() {
    std::vector<std::string> out;
    for (const auto& [key, value] : WhatShows()) out.push_back(key.substr(0, key.rfind('#')) + "=" + value);
    std::sort(out.begin(), out.end());
    return out;
}
constexpr int kAtOnceFrames = 5;

void JudgeInOneGame(const ScreenCase& screen, const std::vector<std::function<void()>>& more, const std::string& server, Judging& j) {
    RunOptions o;
    o.prefsPath = TempProfile("buttons");
    o.pilot = false;
    o.seconds = 240;
    o.scene = screen.name;
    o.server = server;
    enum class Phase { Opening, More, Look, Watch, Tap, Wait, Restore, Done } phase = Phase::Opening;
    std::string shownIn;
    ScreenCase extra;
    extra.name = screen.name;
    extra.scene = screen.scene;
    extra.actions = more;
    std::optional<ScreenOpener> moreOpener;
    bool registryAsked = false;
    o.onScreenUp = [&] {
        shownIn = engine::SceneManager::GetActiveScene().name;
        phase = Phase::More;
    };
    int wait = 0;
    Shown first, second, third;
    std::set<std::string> noise;
    Outside before;
    size_t inFlightBefore = 0, inFlightMost = 0;
    int requestsBefore = 0;
    // The requests the game sends are seen in what it logs as it sends and as answers come.
    engine::LogCapture log{false};
    int popupsAtStart = 0;
    const auto done = [&] {
        phase = Phase::Done;
        engine::Application::Quit();
    };
    o.beforeStep = [&] {
        if (engine::Time::frameCount() == 0) engine::Canvas::SetScreenSize({540, 960});
        switch (phase) {
            case Phase::Opening:
            case Phase::Done:
                return;
            case Phase::More:
                // A player reaches every screen from the start-up, which has the request registry
                // running; a screen opened straight away gets it too.
                if (!moreOpener && !registryAsked) {
                    PeyroRequestBehaviour::Ready();
                    registryAsked = true;
                }
                // The state's own actions, a second apart, over the screen as it came up.
                if (!more.empty()) {
                    if (!moreOpener) moreOpener.emplace(extra);
                    if (!moreOpener->Step()) return;
                }
                phase = Phase::Look;
                [[fallthrough]];
            case Phase::Look: {
                if (shownIn != screen.scene) {
                    j.movedOn = true;
                    done();
                    return;
                }
                // The buttons as the screen first shows them; a later game finds each by its path.
                if (j.buttons.empty() && j.verdicts.empty()) j.buttons = ButtonsShown();
                if (j.verdicts.size() >= std::min(j.buttons.size(), j.stopAfter)) {
                    done();
                    return;
                }
                if (auto* m = VASKPlugins::PopupManager::mInstance.get()) popupsAtStart = m->StackCount();
                first = WhatShows();
                wait = 0;
                if (j.atOnce) {
                    third = first;
                    noise.clear();
                    if (j.leaveAlone) {
                        // Looked at the frame the tapped game looks: it taps on the next one.
                        before = Now();
                        phase = Phase::Wait;
                        wait = -1;
                        return;
                    }
                    phase = Phase::Tap;
                    return;
                }
                phase = Phase::Watch;
                return;
            }
            case Phase::Watch:
                // Three looks 35 frames apart: whatever changes by itself is noise.
                if (++wait == 35) second = WhatShows();
                if (wait < 70) return;
                third = WhatShows();
                noise = Differences(first, second);
                for (const auto& k : Differences(second, third)) noise.insert(k);
                phase = Phase::Tap;
                [[fallthrough]];
            case Phase::Tap: {
                engine::GameObject* target = Locate(j.buttons[j.verdicts.size()]);
                if (!target) {
                    j.verdicts.push_back({kGoneBeforeItsTurn});
                    phase = Phase::Look;
                    return;
                }
                // A button shown as not usable is not expected to answer.
                if (auto* b = target->GetComponent<engine::Button>(); b && !b->IsInteractable()) {
                    j.verdicts.push_back({"", true});
                    phase = Phase::Look;
                    return;
                }
                before = Now();
                inFlightBefore = inFlightMost = engine::net::WebRequest::InFlight();
                requestsBefore = RequestsLogged(log);
                if (!engine::Tap(target)) {
                    j.verdicts.push_back({"takes no tap"});
                    phase = Phase::Look;
                    return;
                }
                phase = Phase::Wait;
                wait = 0;
                return;
            }
            case Phase::Wait: {
                inFlightMost = std::max(inFlightMost, engine::net::WebRequest::InFlight());
                if (j.atOnce) {
                    if (++wait < kAtOnceFrames) return;
                    j.look = Look();
                    if (!j.leaveAlone) {
                        j.look.push_back("scene=" + Now().scene + " popups=" + std::to_string(Now().popups) +
                                         " shares=" + std::to_string(Now().shares) + " link=" + Now().link);
                        const bool sent = inFlightMost > inFlightBefore || RequestsLogged(log) > requestsBefore;
                        if (sent) j.look.push_back("sent");
                    } else {
                        j.look.push_back("scene=" + before.scene + " popups=" + std::to_string(before.popups) +
                                         " shares=" + std::to_string(before.shares) + " link=" + before.link);
                    }
                    done();
                    return;
                }
                if (++wait < 70) return;
                const Outside after = Now();
                std::set<std::string> changed = Differences(third, WhatShows());
                for (const auto& k : noise) changed.erase(k);
                const bool sent = inFlightMost > inFlightBefore || RequestsLogged(log) > requestsBefore;
                if (after != before || sent || !changed.empty()) {
                    j.verdicts.push_back({});
                    phase = Phase::Restore;
                    wait = 0;
                    return;
                }
                j.verdicts.push_back({"no visible effect: nothing changes, nothing opens, nothing is sent"});
                phase = Phase::Look;
                return;
            }
            case Phase::Restore: {
                // Put away what the tap put in front, then look whether the screen is as it was.
                if (wait == 0) {
                    if (engine::SceneManager::GetActiveScene().name != screen.scene) {
                        done();
                        return;
                    }
                    if (auto* m = VASKPlugins::PopupManager::mInstance.get()) {
                        for (int guard = 0; m->StackCount() > popupsAtStart && guard < 10; ++guard) {
                            VASKPlugins::BasePopup* top = m->TopPopup();
                            if (!top) break;
                            engine::DestroyImmediate(top->gameObject());
                            m->PruneStack();
                        }
                    }
                }
                if (++wait < 30) return;
                if (ButtonsShown() != j.buttons) {
                    done();
                    return;
                }
                phase = Phase::Look;
                return;
            }
        }
    };
    const int status = RunGame(o);
    // A tap that ended or restarted the game while its effect was awaited led somewhere.
    if (phase == Phase::Wait) j.verdicts.push_back({});
    if (status != 0 && j.trouble.empty()) j.trouble = "the game's run ended with status " + std::to_string(status);
    if ((phase == Phase::Opening || phase == Phase::More) && j.trouble.empty()) j.trouble = "never came up in " + screen.scene;
}

// Buttons that do nothing by design, each with what the game is meant to do on its tap: the
// screen's name, the button's path, and the behaviour quoted.
const std::map<std::pair<std::string, std::string>, std::string>& DoNothingByDesign() {
    // Most are a tab or a pick that is already the one shown when the screen comes up: the tap
    // shows what already shows.
    static const std::map<std::pair<std::string, std::string>, std::string> list = {
        {{"ChoseLevel", "ChooseLevel/BtnCampaign"},
         "the three mode tabs: a tab click leaves exactly one active (the campaign's shows first)"},
        {{"Popups/DialogInapp", "[PopupManager]/Popups/DialogInapp(Clone)/TabCoins"},
         "HandClickCoins: select a tab (the shop opens on its coins tab)"},
        {{"Achivement", "Achivement/BtnAchievement"},
         "ClickAchievement shows the achievement panel and hides the daily one (the panel shown)"},
        {{"DailyTask", "DailyTask/BtnDailyTask"},
         "ClickDailyTask shows the daily panel, hides the achievement panel (the panel shown)"},
        {{"PvPRanking", "PvPRanking/btnGlobal"}, "bind btnGlobal to ClickGlobal; ActiveTabPVP(true) (the global list shown)"},
        {{"NewLeaderBoard", "NewLeaderBoard/Tabs/BtnGlobal"}, "the global tab loads the global list (the list shown)"},
        {{"upgrade's drone tab", "Upgrade/Screen/TabMini"}, "ClickTabMini shows the drone tab (the tab this state opened)"},
        {{"Upgrade", "Upgrade/Picker/Carousel/Ships/Ship1"}, "picking a ship of the carousel shows that ship (the ship shown)"},
        {{"Popups/SpinController", "[PopupManager]/Popups/SpinController(Clone)/btnTabSpin"},
         "the wheel's tab shows the wheel (the tab the popup opens on)"},
        {{"Popups/UIChooseLanguage", "[PopupManager]/Popups/UIChooseLanguage(Clone)/Frame/btnLanguage1"},
         "ClickLanguage: deactivate the first active marker; activate the marker at indexLanguage minus 1; change "
         "the language (English, the language the picker opens on)"},
        // Not a pick already shown, but a press the rule itself ignores in the state the popup opens in.
        {{"Popups/UIDialogFusion", "[PopupManager]/Popups/UIDialogFusion(Clone)/BonusShip"},
         "Ship bonus: ignored also, without sound, for ship 1 and for VIP ships (where it is always on and free)"},
        {{"Chat panel", "Home/ChatPanel/Panel/Channels/World/BtnSend"},
         "Sending: if both the input text and the code are empty, nothing happens (the panel opens with an empty input)"},
        {{"Chat panel with messages", "Home/ChatPanel/Panel/Channels/World/BtnSend"},
         "Sending: if both the input text and the code are empty, nothing happens (the input stays empty)"},
        {{"clan duel lobby", "PvPClan/Chat/BtnSent"},
         "SentMessage(): an empty input does nothing; otherwise the text is published on the match channel"},
    };
    return list;
}

testsupport::VoidrushServer::Options Seeded() {
    testsupport::VoidrushServer::Options options;
    options.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
    return options;
}

// Judges every button of a screen (in a state reached by `more`) and reports those that do
// nothing a player sees, apart from the reviewed ones.
void CheckButtons(const std::string& name, const ScreenCase& screen, const std::vector<std::function<void()>>& more,
                  bool online = true) {
    // The states are built as the screen check builds them, offline (some, like the duel lobby's
    // notice, exist only then).
    testsupport::VoidrushServer server(Seeded());
    const std::string address = online ? server.url() : std::string();
    Judging j;
    // One game per stretch of buttons; a game that makes no progress ends the screen.
    int games = 0;
    for (; games < 60; ++games) {
        const size_t judged = j.verdicts.size();
        JudgeInOneGame(screen, more, address, j);
        if (j.movedOn || !j.trouble.empty()) break;
        if (j.verdicts.size() >= j.buttons.size()) break;
        // A fresh game that could not get to the next button: that button could not be judged.
        if (j.verdicts.size() == judged) j.verdicts.push_back({"a fresh game never came to judge it"});
    }
    // What a tap shows can depend on timing (an answer on its way, an animation): a button that
    // showed nothing gets a second game of its own before it counts as doing nothing.
    for (size_t i = 0; i < j.verdicts.size(); ++i) {
        if (j.verdicts[i].what.empty()) continue;
        Judging again;
        again.buttons = j.buttons;
        again.verdicts.assign(j.verdicts.begin(), j.verdicts.begin() + static_cast<std::ptrdiff_t>(i));
        again.stopAfter = i + 1;
        JudgeInOneGame(screen, more, address, again);
        if (again.verdicts.size() > i && again.verdicts[i].what.empty()) j.verdicts[i] = again.verdicts[i];
    }
    // A button gone by itself before its look (a reveal that a tap skips) is tapped as soon as
    // the screen is up, and what shows a few frames later is held against a game left alone.
    for (size_t i = 0; i < j.verdicts.size(); ++i) {
        if (j.verdicts[i].what != kGoneBeforeItsTurn) continue;
        Judging alone, tapped;
        for (Judging* g : {&alone, &tapped}) {
            g->buttons = j.buttons;
            g->verdicts.assign(j.verdicts.begin(), j.verdicts.begin() + static_cast<std::ptrdiff_t>(i));
            g->stopAfter = i + 1;
            g->atOnce = true;
        }
        alone.leaveAlone = true;
        JudgeInOneGame(screen, more, address, alone);
        JudgeInOneGame(screen, more, address, tapped);
        if (alone.look.empty() || tapped.look.empty()) continue;
        if (tapped.look != alone.look) j.verdicts[i] = {};
        else j.verdicts[i].what = "no visible effect when tapped at once: it shows what the screen shows by itself";
    }
    std::cout << name << ": " << j.buttons.size() << " buttons, " << j.verdicts.size() << " judged in " << games << " games\n";
    EXPECT_TRUE(j.trouble.empty()) << name << ": " << j.trouble;
    std::string failures;
    for (size_t i = 0; i < j.verdicts.size(); ++i) {
        const std::pair<std::string, std::string> key{name, j.buttons[i].path};
        const bool byDesign = DoNothingByDesign().contains(key);
        if (j.verdicts[i].what.empty()) {
            if (byDesign) std::cout << name << ": " << key.second << " did something: see whether it still belongs on the reviewed list\n";
            continue;
        }
        if (byDesign) continue;
        failures += "\n  " + key.second + ": " + j.verdicts[i].what;
    }
    if (const char* file = std::getenv("VOIDRUSH_BUTTONS_REPORT"); file && *file && !failures.empty()) {
        std::ofstream(file, std::ios::app) << name << ":" << failures << "\n";
    }
    EXPECT_TRUE(failures.empty()) << name << ":" << failures;
}

class EveryButton : public testing::TestWithParam<std::string> {};

TEST_P(EveryButton, DoesSomethingAPlayerSees) {
    scenes::RegisterGame();
    ScreenCase screen;
    ASSERT_TRUE(FindScreen(GetParam(), screen));
    CheckButtons(GetParam(), screen, {}, true);
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryButton, testing::ValuesIn(RegisteredScreens()), ScreenCaseName);

std::vector<std::string> StateNames() {
    std::vector<std::string> names;
    for (const ScreenState& s : ScreenStates()) names.push_back(s.name);
    return names;
}

class EveryButtonOfAState : public testing::TestWithParam<std::string> {};

TEST_P(EveryButtonOfAState, DoesSomethingAPlayerSees) {
    scenes::RegisterGame();
    for (const ScreenState& s : ScreenStates()) {
        if (GetParam() != s.name) continue;
        ScreenCase screen;
        ASSERT_TRUE(FindScreen(s.screen, screen));
        CheckButtons(s.name, screen, s.more, false);
    }
    ForgetScreenStates();
}

INSTANTIATE_TEST_SUITE_P(States, EveryButtonOfAState, testing::ValuesIn(StateNames()), ScreenCaseName);

}  // namespace
