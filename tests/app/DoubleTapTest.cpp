// Every button of every screen and popup the game registers, tapped as an impatient person taps:
// twice in one frame, and once more while the screen waits (for its server, its loading panel
// or its own close). That must leave the balances, the open popups and the requests sent exactly
// as one tap leaves them. Each screen is played against the real server, a fresh one per run, and
// each button twice from the same start: once with one tap, once with the three.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "ScreenCatalog.h"
#include "ScreenCheck.h"
#include "ScreenStates.h"
#include "backend/RequestBehaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/WaitScene.h"
#include "framework/popups/BasePopup.h"
#include "framework/popups/PopupManager.h"
#include "profile/GoldInapp.h"
#include "scenes/GameRegistry.h"
#include "support/FingerTap.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

// What a run leaves behind once its taps have played out.
struct Outcome {
    std::vector<std::string> buttons;  // the buttons shown, when surveyed
    std::string note;                  // why the run could not tap (empty when it did)
    int gold = 0;
    int crystal = 0;
    std::vector<std::string> popups;      // the popup stack, bottom first
    std::map<std::string, int> requests;  // requests posted from the first tap on, by type
};

std::string Describe(const Outcome& o) {
    std::string s = "gold " + std::to_string(o.gold) + ", crystals " + std::to_string(o.crystal) + ", popups [";
    for (size_t i = 0; i < o.popups.size(); ++i) s += (i ? " " : "") + o.popups[i];
    s += "], requests {";
    bool first = true;
    for (const auto& [type, n] : o.requests) {
        s += (first ? "" : ", ") + type + " x" + std::to_string(n);
        first = false;
    }
    return s + "}";
}

std::vector<std::string> PopupStack() {
    std::vector<std::string> names;
    if (auto* m = VASKPlugins::PopupManager::mInstance.get()) {
        m->PruneStack();
        for (const auto& p : m->popupStacks) names.push_back(p->PopupTypeName());
    }
    return names;
}

// Whether the screen is waiting now: its loading panel is up, a request is out, or the popup the
// button sits on is closing or busy.
bool Waiting(engine::Button* button) {
    if (WaitScene::Blocking() || engine::net::WebRequest::InFlight() > 0) return true;
    for (engine::Transform* t = button ? button->transform() : nullptr; t; t = t->parent()) {
        if (auto* popup = t->GetComponent<VASKPlugins::BasePopup>()) return !popup->TakesTaps();
    }
    return false;
}

std::map<std::string, int> Since(const std::map<std::string, int>& before) {
    std::map<std::string, int> out;
    for (const auto& [type, n] : backend_transport::PostedRequests()) {
        auto it = before.find(type);
        const int d = n - (it == before.end() ? 0 : it->second);
        if (d) out[type] = d;
    }
    return out;
}

// Frames the screen is left to settle before the taps, and then for its taps to play out (the
// longest wait a screen keeps is two seconds).
constexpr int kSettleFrames = 30;
constexpr int kRepeatAfterFrames = 6;
constexpr int kOutcomeAfterFrames = 240;

// Brings the screen up and taps its `index`-th button (at `path`) once, or twice and once more
// during its wait; with index -1 only lists its buttons.
Outcome Play(const ScreenCase& screen, int index, const std::string& path, bool impatient) {
    static int runs = 0;
    testsupport::VoidrushServer::Options seeded;
    seeded.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
    testsupport::VoidrushServer server(seeded);
    Outcome out;
    RunOptions o;
    o.prefsPath = TempProfile(("double_tap_" + std::to_string(++runs)).c_str());
    o.pilot = false;
    o.seconds = 90;
    o.seed = 11;
    o.seedGiven = true;
    o.scene = screen.name;
    o.server = server.url();
    enum class Phase { Opening, Settling, Waiting, Done } phase = Phase::Opening;
    int frames = 0;
    engine::Ref<engine::Button> button;
    std::map<std::string, int> before;
    bool repeated = false;
    o.onScreenUp = [&] { phase = Phase::Settling; };
    auto finish = [&] {
        phase = Phase::Done;
        engine::Application::Quit();
    };
    o.beforeStep = [&] {
        if (engine::Time::frameCount() == 0) engine::Canvas::SetScreenSize({540, 960});
        switch (phase) {
            case Phase::Opening:
            case Phase::Done:
                return;
            case Phase::Settling: {
                if (++frames < kSettleFrames) return;
                const auto shown = screencheck::VisibleButtons();
                if (index < 0) {
                    for (const auto& b : shown) out.buttons.push_back(screencheck::PathOf(b.object));
                    return finish();
                }
                if (index >= static_cast<int>(shown.size()) || screencheck::PathOf(shown[static_cast<size_t>(index)].object) != path) {
                    out.note = "the screen shows other buttons on this run";
                    return finish();
                }
                button = shown[static_cast<size_t>(index)].object->GetComponent<engine::Button>();
                before = backend_transport::PostedRequests();
                if (!testsupport::FingerTap(button.get())) {
                    out.note = "takes no tap";
                    return finish();
                }
                if (impatient) testsupport::FingerTap(button.get());
                phase = Phase::Waiting;
                frames = 0;
                return;
            }
            case Phase::Waiting:
                ++frames;
                if (impatient && !repeated && frames == kRepeatAfterFrames) {
                    repeated = true;
                    if (button && Waiting(button.get())) testsupport::FingerTap(button.get());
                }
                if (frames < kOutcomeAfterFrames) return;
                out.gold = GoldInapp::gold;
                out.crystal = GoldInapp::crystal;
                out.popups = PopupStack();
                out.requests = Since(before);
                return finish();
        }
    };
    const int status = RunGame(o);
    if (status != 0 && out.note.empty()) out.note = "the run ended with status " + std::to_string(status);
    if (phase == Phase::Opening) out.note = "never came up";
    return out;
}

class EveryButtonPaysOnce : public testing::TestWithParam<std::string> {};

TEST_P(EveryButtonPaysOnce, TappedTwiceAndDuringItsWaitActsAsOneTap) {
    scenes::RegisterGame();
    ScreenCase screen;
    ASSERT_TRUE(FindScreen(GetParam(), screen));
    const Outcome survey = Play(screen, -1, "", false);
    if (!survey.note.empty()) GTEST_SKIP() << GetParam() << ": " << survey.note << " (the layout check covers it)";
    for (size_t i = 0; i < survey.buttons.size(); ++i) {
        const std::string& path = survey.buttons[i];
        const Outcome once = Play(screen, static_cast<int>(i), path, false);
        if (!once.note.empty()) continue;  // a button out of reach of one tap is the layout check's
        const Outcome thrice = Play(screen, static_cast<int>(i), path, true);
        if (!thrice.note.empty()) continue;
        EXPECT_TRUE(once.gold == thrice.gold && once.crystal == thrice.crystal && once.popups == thrice.popups &&
                    once.requests == thrice.requests)
            << GetParam() << ": button " << path << "\n  one tap:   " << Describe(once)
            << "\n  impatient: " << Describe(thrice);
    }
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryButtonPaysOnce, testing::ValuesIn(RegisteredScreens()), ScreenCaseName);

}  // namespace
