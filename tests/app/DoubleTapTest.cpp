// Every button of every screen and popup the game registers, tapped as an impatient person taps:
// twice in one frame, and once more while the screen waits (for its server, its loading panel
// or its own close). That must leave the balances, the open popups and the requests sent exactly
// as one tap leaves them. Each screen is played against the real server, a fresh one per run, and
// each button twice from the same start: once with one tap, once with the three. The states the
// screen checks build (a reward shown, a round's end, the clan home with a clan and its popups...)
// and the states where money waits to be claimed or spent (an arena run won, lost or under way, an
// event's rank reward, a tournament's prize, a world-boss turn for gold, a gift code typed, a mail's
// gift, a PvP league's rank reward, a clan's join fee, the clan ladder's reward) are played the
// same way; those states are also played against a server that stalls from the tap for longer
// than the game waits for any request and then answers again, where the same button tapped once
// more once it answers must pay what one tap pays on a server that answers at once: never nothing
// and never twice.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "ScreenCatalog.h"
#include "ScreenCheck.h"
#include "ScreenStates.h"
#include "backend/PeyroRequestBehaviour.h"
#include "backend/RequestBehaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/WaitScene.h"
#include "framework/popups/BasePopup.h"
#include "engine/Prefs.h"
#include "framework/popups/PopupManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "scenes/GameRegistry.h"
#include "services/FirebaseManager.h"
#include "engine/ui/InputField.h"
#include "framework/dialogs/DialogConfirm.h"
#include "clans/ClanHomeManager.h"
#include "clans/MailBox.h"
#include "social/UIInputName.h"
#include "liveops/HomeOffers.h"
#include "liveops/ManagerGift.h"
#include "backend/PvPBehaviours.h"
#include "backend/RequestMananger.h"
#include "backend/EventRequests.h"
#include "hangar/TournamentHandler.h"
#include "framework/time/AsynDateTime.h"
#include "backend/identity/BackendIdentity.h"
#include "framework/SceneNames.h"
#include "pvp/OwnerRank.h"
#include "competitions/boards/PvPBoards.h"
#include "server/store/Store.h"
#include "support/FingerTap.h"
#include "support/StoreQuery.h"
#include "support/StallingProxy.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

// What a run leaves behind once its taps have played out.
struct Outcome {
    std::vector<std::string> buttons;  // the buttons shown, when surveyed
    std::string note;                  // why the run could not tap (empty when it did)
    int gold = 0;
    int crystal = 0;
    int goldAtTap = 0;                 // the balances just before the tap
    int crystalAtTap = 0;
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

// How long a stalled server holds its answers: past the longest the game waits for any request
// it sends, every attempt included, as the request tables its senders post by give those waits;
// a claim's answer therefore always comes after the game gave up on it.
double StallSeconds() {
    int longest = 0;
    for (const auto& row : VaskClientLib::Message::kRequestTypes) longest = std::max(longest, row.timeoutSeconds * row.attempts);
    for (const auto& row : Clan::kClanRequestTypes) longest = std::max(longest, row.timeoutSeconds * row.attempts);
    return longest + 2.0;
}
const double kStallSeconds = StallSeconds();

// The server of the run being played, for the states that set up what it records.
testsupport::VoidrushServer* runServer = nullptr;

// Brings the screen up (and the state `more` builds over it, one action a second) and taps its
// `index`-th button (at `path`) once, or twice and once more during its wait; with index -1 only
// lists its buttons.

// `stalled`: the server stalls from the tap on (see kStallSeconds), then answers again, and the
// button is tapped once more (past the message of the missing answer) as a player tries again.
Outcome Play(const ScreenCase& screen, const std::vector<std::function<void()>>& more, bool online, int index,
             const std::string& path, bool impatient, bool stalled = false) {
    static int runs = 0;
    testsupport::VoidrushServer::Options seeded;
    seeded.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
    testsupport::VoidrushServer server(seeded);
    runServer = &server;
    testsupport::StallingProxy front(server.url());
    std::chrono::steady_clock::time_point tappedAt;
    bool resumed = false;
    Outcome out;
    RunOptions o;
    o.prefsPath = TempProfile(("double_tap_" + std::to_string(++runs)).c_str());
    o.pilot = false;
    o.seconds = 90;
    o.seed = 11;
    o.seedGiven = true;
    o.scene = screen.name;
    o.server = online ? (stalled ? front.url() : server.url()) : std::string();
    enum class Phase { Opening, More, Settling, Waiting, Done } phase = Phase::Opening;
    int frames = 0;
    ScreenCase extra;
    extra.name = screen.name;
    extra.scene = screen.scene;
    extra.actions = more;
    std::optional<ScreenOpener> moreOpener;
    engine::Ref<engine::Button> button;
    std::map<std::string, int> before;
    bool repeated = false;
    o.onScreenUp = [&] { phase = more.empty() ? Phase::Settling : Phase::More; };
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
            case Phase::More:
                // The state's own actions over the screen as it came up, with the request registry
                // a player reaches every screen with.
                if (!moreOpener) {
                    PeyroRequestBehaviour::Ready();
                    moreOpener.emplace(extra);
                }
                if (!moreOpener->Step()) return;
                phase = Phase::Settling;
                frames = 0;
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
                out.goldAtTap = GoldInapp::gold;
                out.crystalAtTap = GoldInapp::crystal;
                if (stalled) {
                    front.Stall(kStallSeconds);
                    tappedAt = std::chrono::steady_clock::now();
                }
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
                if (stalled && !resumed) {
                    // Until the held answers are over, frames pass at about the player's pace (the
                    // game's clock would otherwise race through the run's time).
                    if (std::chrono::steady_clock::now() - tappedAt < std::chrono::duration<double>(kStallSeconds + 0.5)) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(15));
                        return;
                    }
                    resumed = true;
                    front.Resume();
                    if (DialogConfirm* d = DialogConfirm::Current(); d && d->IsShowed()) d->OnClickOk();
                    frames = 0;
                    return;
                }
                if (stalled && resumed && frames == kRepeatAfterFrames * 4 && button) testsupport::FingerTap(button.get());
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
    runServer = nullptr;
    if (status != 0 && out.note.empty()) out.note = "the run ended with status " + std::to_string(status);
    if (phase == Phase::Opening) out.note = "never came up";
    else if (phase != Phase::Done && out.note.empty()) out.note = "the run's time ran out before its outcome";
    return out;
}

// Every button of `screen` in the state `more` builds: one tap against two in one frame and one
// more during the wait.
void CheckEveryButton(const std::string& name, const ScreenCase& screen, const std::vector<std::function<void()>>& more,
                      bool online = true) {
    const Outcome survey = Play(screen, more, online, -1, "", false);
    if (!survey.note.empty()) GTEST_SKIP() << name << ": " << survey.note << " (the layout check covers it)";
    size_t compared = 0;
    for (size_t i = 0; i < survey.buttons.size(); ++i) {
        const std::string& path = survey.buttons[i];
        const Outcome once = Play(screen, more, online, static_cast<int>(i), path, false);
        if (!once.note.empty()) {
            // A button out of reach of one tap is the layout check's.
            std::cout << name << ": " << path << " not compared: " << once.note << "\n";
            continue;
        }
        const Outcome thrice = Play(screen, more, online, static_cast<int>(i), path, true);
        if (!thrice.note.empty()) {
            std::cout << name << ": " << path << " not compared: " << thrice.note << "\n";
            continue;
        }
        ++compared;
        EXPECT_TRUE(once.gold == thrice.gold && once.crystal == thrice.crystal && once.popups == thrice.popups &&
                    once.requests == thrice.requests)
            << name << ": button " << path << "\n  one tap:   " << Describe(once) << "\n  impatient: " << Describe(thrice);
    }
    std::cout << name << ": " << survey.buttons.size() << " buttons, " << compared << " compared\n";
}

class EveryButtonPaysOnce : public testing::TestWithParam<std::string> {};

TEST_P(EveryButtonPaysOnce, TappedTwiceAndDuringItsWaitActsAsOneTap) {
    scenes::RegisterGame();
    ScreenCase screen;
    ASSERT_TRUE(FindScreen(GetParam(), screen));
    CheckEveryButton(GetParam(), screen, {});
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryButtonPaysOnce, testing::ValuesIn(RegisteredScreens()), ScreenCaseName);

// An arena run as the stored state has it, and the arena home loaded again to show it.
std::function<void()> ArenaRun(int wins, int hearts) {
    return [wins, hearts] {
        engine::Prefs::SetInt(stored_keys::JOIN_ARENA, 1);
        ItemManager::SetArenaWin(wins);
        ItemManager::SetArenaRemainHeart(hearts);
        engine::SceneManager::LoadScene("ArenaHome");
    };
}

// The fewest points of PvP league level 3, whose rank reward is the first one offered.
int LeagueThreePoints() {
    int points = 0;
    while (pvp_rank::LeagueOf(points).level < 3) points += 10;
    return points;
}

// Taps the button at `path` as a finger does.
void TapButton(const std::string& path) {
    engine::GameObject* found = engine::GameObject::Find(path);
    if (found) testsupport::FingerTap(found->GetComponent<engine::Button>());
}

// Reads the event as the event button does (the event, its top list and the player's rank, then
// its phase).
void ReadEvent() {
    if (GetInforEvent* info = PeyroRequestBehaviour::mGetInforEvent.get()) info->RequestEventInfoRequest([](bool) {});
}

// Runs `sql` on the run's server, as its own play would leave its records.
void OnServer(const std::string& sql) {
    if (!runServer) return;
    runServer->store().WithConnection([&](sqlite3* db) {
        char* error = nullptr;
        const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
        if (!ok) ADD_FAILURE() << "the state's records were refused by the server's store: " << (error ? error : "") << "\n" << sql;
        sqlite3_free(error);
        return ok;
    });
}

// States where money waits for a tap, beside the screen checks' own states.
const std::vector<ScreenState>& MoneyStates() {
    static const std::vector<ScreenState> states = {
        {"arena run won", "ArenaHome", {ArenaRun(12, 2), [] {}}},
        {"arena run lost", "ArenaHome", {ArenaRun(4, 0), [] {}}},
        {"arena run under way", "ArenaHome", {ArenaRun(5, 2), [] {}}},
        // The event's rank reward on offer, as the screen shows it once the event has ended: the
        // server's records of the running event ended an hour ago with the player's entry first,
        // read as the event button reads them (the event, whose phase asks for the award), and the
        // screen opened again.
        {"event rank reward", "Event",
         {// The first read signs the install in: the server's records name its player.
          [] { ReadEvent(); },
          [] {
              if (!runServer) return;
              const int64_t now = runServer->clockUnixSeconds();
              OnServer("UPDATE events SET end_ms = " + std::to_string((now - 3600) * 1000) + " WHERE id = 1;"
                       "INSERT INTO event_entries VALUES (1, '" + BackendIdentity::PlayerId() + "', 'Kestrel', 5, 1000, " +
                       std::to_string(int64_t{5} * 100000000 + 1000) + ", " + std::to_string((now - 7200) * 1000) + ")");
          },
          [] { ReadEvent(); },
          [] { engine::SceneManager::LoadScene("Event"); },
          [] {}}},
        // The tournament's paying round with the player's run first: the day's rounds put on the
        // server so that the round the player entered ten minutes ago (the server's record of the
        // entry and its fee) pays now, the tournament opened on it, the run's result sent as a
        // run's end sends it, and the tournament opened again on the standing it brought.
        {"tournament prize", "Home",
         {[] {
              // The profile as the game's start makes it, which works out the league the player's
              // power falls in; and, as the level select does, the trusted clock read before the
              // day's rounds are.
              ItemManager::Instance();
              AsynDateTime::Instance()->AsynInternetTime(nullptr);
              // The first read signs the install in: the server's records name its player.
              RequestMananger::Instance()->ReadTopAllTournament->ReadTopAll(VeVUzUDuvevuRezid::GetOrRandomUserId(), nullptr);
          },
          [] {},
          [] {
              if (!runServer) return;
              const int64_t now = runServer->clockUnixSeconds();
              const std::string day = std::to_string(now / 86400 * 86400);
              const std::string league = std::to_string(static_cast<int>(ItemManager::activeTourCP));
              OnServer("UPDATE tournament_schedules SET start_time = '00:14:00' WHERE first_day <= " + day + " AND " + day +
                       " < first_day + days * 86400;"
                       "INSERT INTO tournament_entries (player_id, day, start, league, fee, entered_at) VALUES ('" +
                       BackendIdentity::PlayerId() + "', " + day + ", '09:14:00', " + league + ", 500, " +
                       std::to_string(now - 600) + ")");
          },
          [] { engine::SceneManager::LoadScene("Tournament"); },
          [] {},
          [] { TournamentHandler::SendUserMatchInfo(5, "02:00", nullptr); },
          [] { engine::SceneManager::LoadScene("Tournament"); },
          [] {}}},
        // A gift code typed in the service popup's gift-code entry, ready to confirm.
        {"gift code typed", "Home",
         {[] { UIService::Instance()->Show(); },
          [] { if (UIService* s = UIService::Current()) s->btnGift->Press(); },
          [] { if (UIFirstOpenGiftCode* intro = UIFirstOpenGiftCode::Current()) intro->btnGiftCode->Press(); },
          [] { if (UIDialogGiftCode* entry = UIDialogGiftCode::Current()) entry->input->SetText("LAUNCH2026"); },
          [] {}}},
        // The mailbox on its system tab, the welcome mail's gold waiting in its row.
        // A new player is asked for a name first.
        {"mail gift", "Home",
         {[] { MailHome::OpenMail(0, 1); },
          [] {
              if (UIInputName* name = UIInputName::Current(); name && name->inputName) {
                  name->inputName->SetText("Kestrel");
                  name->btnOk->Press();
              }
          },
          [] { MailHome::OpenMail(0, 1); },
          [] { if (PopupBoxInbox* box = PopupBoxInbox::Current()) box->ClickSystem(); },
          [] {}}},
        // The PvP ranking with a league's rank reward on offer: the player's record on the server
        // at the points of league level 3 (the server's points decide what a claim pays).
        {"PvP rank reward", "PvPRanking",
         {[] {
              DecodeData::Set(stored_keys::PVP_POINT, LeagueThreePoints());
              if (auto* post = RequestMananger::Instance()->UpdatePvPLeaderboardBehaviour) post->UpdateUserData(pvp_rank::OwnerRank(), [](bool) {});
          },
          [] {
              const int points = LeagueThreePoints();
              OnServer("UPDATE pvp_scores SET pvp_point = " + std::to_string(points) + ", badge = " +
                       std::to_string((pvp_rank::LeagueOf(points).level - 1) / 3 + 1) + " WHERE player_id = '" +
                       BackendIdentity::PlayerId() + "'");
              engine::SceneManager::LoadScene(scene_names::kPvPRanking);
          },
          [] {}}},
        // The clans suggested to a player without one, rich enough for the join fee: the
        // first-start clans take the player in at once and the fee is taken. The server suggests
        // them in an order of its own, so each asks the same fee.
        {"clan join fee", "ClanHome",
         {[] {
              OnServer("UPDATE clans SET join_fee = 3000, req_level = 0");
              GoldInapp::UpdateGold(100000 - GoldInapp::gold, CollectGold::Cho);
              DecodeData::Set(GAMESTATE::LEVEL, 30);
              PeyroRequestBehaviour::InitClan();
          },
          [] {},
          [] { TapButton("ClanHome/NoClan/BtnJoin"); },
          [] {}}},
        // The clan ladder of a member whose points reach its first tiers, on offer.
        {"clan ladder reward", "ClanHome",
         {// The first read signs the install in: the server's records name its player.
          [] { PeyroRequestBehaviour::InitClan(); },
          [] {
              OnServer("INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level,"
                       " join_fee, clan_point, clan_gold, max_size) VALUES (70, 'Ladder Wing', 0, 0, 0, 0, 0, '', 0, 0, 5500, 0, 20);"
                       "INSERT INTO clan_members VALUES ('" + BackendIdentity::PlayerId() + "', 70, 'Pilot', 0, 0, 5500, 0, 0, 0);");
              // As the home's clan button does: the membership read, then the clan home again.
              PeyroRequestBehaviour::InitClan();
          },
          [] {},
          [] {},
          [] { if (ClanHomeManager* home = ClanHomeManager::Existing()) home->ShowClanPointReward(); },
          [] {}}},
        // The world boss's lobby with no turn left: a turn for gold on offer.
        {"world boss turn for gold", "BossWorldZurez",
         {[] {
              DecodeData::Set(GAMESTATE::LEVEL, 8);
              engine::Prefs::SetInt(stored_keys::TOTAL_TURN_PLAY_BOSS_MODE, 0);
              GoldInapp::UpdateGold(100000, CollectGold::BossWorld);
              ControlFirebaseDatabase control;
              control.isBossMode = 1;
              FirebaseManager::Instance()->HandleControl(control);
          },
          [] {
              engine::Prefs::SetInt(stored_keys::TOTAL_TURN_PLAY_BOSS_MODE, 0);
              engine::SceneManager::LoadScene("BossWorldZurez");
          },
          [] {}}},
    };
    return states;
}

std::vector<std::string> StateNames() {
    std::vector<std::string> names;
    for (const ScreenState& s : ScreenStates()) names.push_back(s.name);
    for (const ScreenState& s : MoneyStates()) names.push_back(s.name);
    return names;
}

// Every button of a state where money waits, on a server that stalls from the tap and answers
// again: paid as one tap on a server that answers at once.
void CheckStalled(const std::string& name, const ScreenCase& screen, const std::vector<std::function<void()>>& more,
                  bool mustPay) {
    const Outcome survey = Play(screen, more, true, -1, "", false);
    if (!survey.note.empty()) GTEST_SKIP() << name << ": " << survey.note << " (the layout check covers it)";
    size_t compared = 0;
    size_t paying = 0;
    for (size_t i = 0; i < survey.buttons.size(); ++i) {
        const std::string& path = survey.buttons[i];
        const Outcome once = Play(screen, more, true, static_cast<int>(i), path, false);
        const Outcome stalled = Play(screen, more, true, static_cast<int>(i), path, false, true);
        if (!once.note.empty() || !stalled.note.empty()) {
            std::cout << name << ": " << path << " not compared: " << once.note << stalled.note << "\n";
            continue;
        }
        ++compared;
        const bool moves = once.gold != once.goldAtTap || once.crystal != once.crystalAtTap;
        if (moves) ++paying;
        std::cout << name << ": " << path << (moves ? " moves money: " : ": ") << Describe(once) << "\n";
        EXPECT_TRUE(once.gold == stalled.gold && once.crystal == stalled.crystal)
            << name << ": button " << path << "\n  one tap:        " << Describe(once) << "\n  stalled server: " << Describe(stalled);
    }
    std::cout << name << ": " << survey.buttons.size() << " buttons, " << compared << " compared on a stalled server\n";
    // A state where money waits has a button that moves it, or the comparison plays nothing.
    if (mustPay) EXPECT_GT(paying, 0u) << name << ": no button of the state moved money on a server that answers";
}

class EveryButtonOfAStatePaysOnce : public testing::TestWithParam<std::string> {};

TEST_P(EveryButtonOfAStatePaysOnce, TappedTwiceAndDuringItsWaitActsAsOneTap) {
    scenes::RegisterGame();
    for (const auto* list : {&ScreenStates(), &MoneyStates()}) {
        for (const ScreenState& s : *list) {
            if (GetParam() != s.name) continue;
            ScreenCase screen;
            ASSERT_TRUE(FindScreen(s.screen, screen));
            // The duel lobby's states are built from the notice only an offline game gets.
            const std::string name = s.name;
            const bool online = name.rfind("clan duel ", 0) != 0;
            CheckEveryButton(s.name, screen, s.more, online);
        }
    }
    ForgetScreenStates();
}

INSTANTIATE_TEST_SUITE_P(States, EveryButtonOfAStatePaysOnce, testing::ValuesIn(StateNames()), ScreenCaseName);

std::vector<std::string> MoneyStateNames() {
    std::vector<std::string> names;
    for (const ScreenState& s : MoneyStates()) names.push_back(s.name);
    return names;
}

// The money states one of whose buttons pays or takes money on a server that answers.
bool PaysOnATap(const std::string& name) {
    static const std::vector<std::string> paying = {"arena run won",   "arena run lost",    "event rank reward",
                                                    "tournament prize", "gift code typed",  "mail gift",
                                                    "PvP rank reward", "clan join fee",     "clan ladder reward",
                                                    "world boss turn for gold"};
    return std::find(paying.begin(), paying.end(), name) != paying.end();
}

class EveryMoneyButtonOnAStalledServer : public testing::TestWithParam<std::string> {};

TEST_P(EveryMoneyButtonOnAStalledServer, PaysAsOneTapOnceTheServerAnswersAgain) {
    scenes::RegisterGame();
    for (const ScreenState& s : MoneyStates()) {
        if (GetParam() != s.name) continue;
        ScreenCase screen;
        ASSERT_TRUE(FindScreen(s.screen, screen));
        CheckStalled(s.name, screen, s.more, PaysOnATap(s.name));
    }
}

INSTANTIATE_TEST_SUITE_P(Stalled, EveryMoneyButtonOnAStalledServer, testing::ValuesIn(MoneyStateNames()), ScreenCaseName);

}  // namespace
