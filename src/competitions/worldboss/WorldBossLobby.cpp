/*
 * Brings the player from the home screen into the world-boss lobby, builds that lobby's scene and
 * runs the lucky-player banner in it. The home button polls the boss record in GAMESTATE every
 * frame, and a click reads the boss from the backend before the scene is loaded. BuildLobby
 * creates the widget tree in code, fills the fields of GameManagerBossWord and the banner, then
 * positions and labels the widgets by their path names. GAMESTATE::isBossWorld is the shared
 * switch: a failed read clears it, and the button then hides itself on its next update.
 */
#include "competitions/worldboss/WorldBossLobby.h"

#include <cmath>
#include <cstdio>

#include "backend/PeyroRequestBehaviour.h"
#include "competitions/GameManagerBossWord.h"
#include "competitions/boards/BoardText.h"
#include "competitions/boards/UiLeadeboardEndLess.h"
#include "backend/WorldBossRequests.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/dialogs/UIWating.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/time/NetworkReachability.h"
#include "framework/time/TimeFromToGoogle.h"
#include "hangar/HangarPrompts.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/UIRewardAll.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/VideoStateAutoCheck.h"
#include "services/FBManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using boards::Active;
using boards::Set;

using screenkit::Localize;

// Single time source for the button: Update compares one reading of it with both the end and the
// start of the fight, so the two checks cannot disagree within a frame.
DateTime TrustedUtc() { return TimeFromToGoogle::Instance()->TimeGoogle(); }

}  // namespace

// --- the home button ---

void BossWorldHomeController::Awake() { instance = this; }

// bound_ makes a second call do nothing, so one refresh loop runs per controller and a pending
// jump into the lobby is handled once.
void BossWorldHomeController::Start() {
    if (bound_) return;
    bound_ = true;
    // Converted here as well as in the loop, because the loop waits a second before its first
    // conversion and Update needs endTime before that.
    ConvertTime();
    StartCoroutine(RefreshEndTime());
    // A jump requested elsewhere is honoured only once the fight is marked as going. The request
    // is cleared before AddActionBtn, so it is used up even if that call stops at the internet or
    // login check. If the fight is not going yet, the request stays set for a later controller's
    // Start.
    if (GAMESTATE::isBossWorld && DailyQuestManager::isGoBossWorld && GAMESTATE::isBossWorldGoing) {
        DailyQuestManager::isGoBossWorld = false;
        AddActionBtn();
    }
}

// endTime is a converted copy of the timestamp in the boss record, so it goes stale when the
// record is replaced; hence the repeated calls.
void BossWorldHomeController::ConvertTime() { endTime = ItemManager::ConvertTimestampToUTCtime(GAMESTATE::bossWorld.endTime); }

// Runs without end; a new end time in GAMESTATE::bossWorld reaches the button within about a
// second.
engine::Routine BossWorldHomeController::RefreshEndTime() {
    for (;;) {
        co_await engine::WaitForSeconds{1.0f};
        ConvertTime();
    }
}

// Picks one of three states each frame: hidden (switched off or over), counting down, or open. The
// end is tested before the start, so a finished fight never shows a countdown.
void BossWorldHomeController::Update() {
    if (!GAMESTATE::isBossWorld) {
        Active(button, false);
        return;
    }
    const DateTime now = TrustedUtc();
    // The end itself is already outside the window: at now == endTime the button is hidden.
    if (now.ticks >= endTime.ticks) {
        Active(button, false);
        return;
    }
    Active(button, true);
    if (now.ticks < GAMESTATE::timeStartBossWorld.ticks) {
        // Ticks are cut down to whole seconds, then split: 3725 seconds gives 3725 / 3600 = 1,
        // 3725 / 60 % 60 = 2 and 3725 % 60 = 5, shown as 01:02:05.
        const int64_t s = (GAMESTATE::timeStartBossWorld - now).ticks / engine::Clock::TicksPerSecond;
        char clock[48];
        std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", static_cast<int>(s / 3600 % 24), static_cast<int>(s / 60 % 60),
                      static_cast<int>(s % 60));
        Set(text, clock);
        return;
    }
    // The step from countdown to open is done once per controller. The click listener is attached
    // only here, so during the countdown this code gives the button no action.
    if (started) return;
    started = true;
    if (engine::Image* i = image.get()) i->SetSprite(active);
    Set(text, "");
    // The listener keeps a Ref and tests it on each click, so a click that arrives after the
    // controller is gone does nothing.
    engine::Ref<BossWorldHomeController> self(this);
    if (engine::Button* b = button.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (self) self->AddActionBtn();
        });
    }
    // Static state, unlike started: it outlives this controller and is what Start checks before it
    // follows a requested jump.
    GAMESTATE::isBossWorldGoing = true;
}

// The two checks come first and return before any state is touched, so a refused click leaves the
// item flags as they were and sends no request.
void BossWorldHomeController::AddActionBtn() {
    if (!NetworkReachability::IsReachable()) {
        if (DialogConfirm* dialog = DialogConfirm::Instance()) dialog->Show(Localize("msg_check_internet"));
        return;
    }
    FBManager* fb = FBManager::Existing();
    if (!fb || !fb->isLogin) {
        if (PopupLoginFB* login = PopupLoginFB::Instance()) login->Show();
        return;
    }
    // The item flags are reset before the request is sent, so they stay cleared even if the read
    // fails.
    ItemManager::powerUp = false;
    ItemManager::superPower = false;
    ItemManager::life = false;
    ItemManager::isHome = false;
    ItemManager::activeBoom = false;
    PlayClickSound();
    if (UIWating* waiting = UIWating::Instance()) waiting->Show();
    // Ready() is asked before the request object is touched; a backend that is not ready is
    // treated like a missing reader.
    ReadDataBossWorld* read = PeyroRequestBehaviour::Ready() ? PeyroRequestBehaviour::mReadDataBossWorld.get() : nullptr;
    // Shared exit for each failure below. Clearing isBossWorld makes Update hide the button, and
    // the waiting panel is closed with the error text if there is one, otherwise without a
    // message.
    const auto fail = [](const std::string& error) {
        GAMESTATE::isBossWorld = false;
        PlayClickSound();
        if (UIWating* waiting = UIWating::Instance()) {
            if (error.empty()) {
                waiting->Hide(nullptr, "");
            } else {
                waiting->Hide(error, nullptr, "");
            }
        }
    };
    // The waiting panel is already up at this point, so leaving without fail would keep it on
    // screen.
    if (!read) return fail("");
    // Both callbacks may run for one failed send (the error text, then false): the first wins.
    auto failed = std::make_shared<bool>(false);
    read->RequestDataBoss(
        [fail, failed](bool ok) {
            // On success the lobby is loaded from the panel's Hide callback, or directly when
            // there is no panel to close. The failure flag is not consulted on this path.
            if (ok) {
                if (UIWating* waiting = UIWating::Instance()) {
                    waiting->Hide([] { WaitScene::Instance()->LoadScene(scene_names::kBossWorldZurez); }, "");
                } else {
                    WaitScene::Instance()->LoadScene(scene_names::kBossWorldZurez);
                }
                return;
            }
            // exchange returns the old value and sets the flag in one step. If an error text came
            // first, the flag is already true here and the empty message cannot replace that text.
            // The flag is shared through a pointer because each callback holds its own copy of the
            // captures.
            if (!std::exchange(*failed, true)) fail("");
        },
        [fail, failed](const std::string& error) {
            if (!std::exchange(*failed, true)) fail(error);
        });
}

// The controller sits on the holder and not on the button, so hiding the button does not stop the
// Update that has to show it again.
BossWorldHomeController* BossWorldHomeController::AddTo(engine::GameObject& homeRoot) {
    auto* holder = VASKPlugins::AddUiChild(homeRoot, "BossWorldButton", {220, 220});
    auto* controller = holder->AddComponent<BossWorldHomeController>();
    engine::Button* b = VASKPlugins::AddButton(*holder, "BtnBossWorld", nullptr);
    controller->button = b;
    controller->image = b->gameObject()->AddComponent<engine::Image>();
    controller->text = VASKPlugins::AddText(*b->gameObject(), "Clock", {200, 60});
    // Starts hidden; Update shows it once the boss record says the fight is on or coming.
    b->gameObject()->SetActive(false);
    return controller;
}

// --- the lucky-player banner ---

void notification::Start() { CheckIsUserLucky(); }

// Sorts the lucky-player record into four cases: none or unreadable, already handled on this
// device, somebody else's win, and the player's own win. The id kept in Prefs is what separates a
// new record from a handled one.
void notification::CheckIsUserLucky() {
    const std::string& text = GAMESTATE::bossWorld.luckyUser;
    if (text.empty()) {
        Active(Notification, false);
        return;
    }
    const std::optional<UserLucky> lucky = UserLucky::Parse(text);
    if (!lucky) {
        Active(Notification, false);
        return;
    }
    // Only the last handled id is stored, so a player is announced again if another one was
    // handled in between. A missing entry reads as empty.
    const std::string handled = engine::Prefs::GetString(stored_keys::ID_USER_LUCKY, "");
    if (lucky->id == handled) {
        Active(Notification, false);
    } else if (lucky->id != GAMESTATE::user_id) {
        // Stored as soon as the notice is shown, so the next check finds the id handled and does
        // not announce it again.
        engine::Prefs::SetString(stored_keys::ID_USER_LUCKY, lucky->id);
        Active(Notification, true);
        Set(txtNotification, Localization::LocalizationManager::Format(Localize("title_bossworld2"), lucky->name, ""));
        StartCoroutine(CloseLater());
    } else {
        // The player's own win opens the reward panel and grants one piece. Storing the id
        // afterwards is what keeps the next check from granting it a second time.
        Active(MyReward, true);
        ItemManager::AddPiece(1);
        engine::Prefs::SetString(stored_keys::ID_USER_LUCKY, lucky->id);
    }
    // Reached only with a record that parsed. Each pass queues exactly one follow-up, so the
    // checks form a single chain.
    StartCoroutine(CheckAgain());
}

// Waits three minutes and ends after one check; it is the check that starts the next wait.
engine::Routine notification::CheckAgain() {
    co_await engine::WaitForSeconds{180.0f};
    CheckIsUserLucky();
}

// The 30 seconds are well inside the 180 between checks, so a notice is closed before the next
// check can open another.
engine::Routine notification::CloseLater() {
    co_await engine::WaitForSeconds{30.0f};
    CloseNoti();
}

void notification::Ok() { Active(MyReward, false); }
void notification::CloseNoti() { Active(Notification, false); }

// --- the active players ---

// --- the lobby scene ---

namespace {

using VASKPlugins::AddButton;
using VASKPlugins::AddImage;
using VASKPlugins::AddText;
using VASKPlugins::AddUiChild;

// The reward track's targets, one picture each.
constexpr int kRewardTargets = 10;

// Object names given here are also the paths used by kLayout and the labels at the end; renaming a
// widget means changing it in each of those places.
void BuildLobby() {
    auto* root = engine::GameObject::Create("BossWorldZurez");
    // Kept inactive until the last line, so the components added below do not start while their
    // fields are still empty.
    root->SetActive(false);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* lobby = root->AddComponent<GameManagerBossWord>();
    engine::Ref<GameManagerBossWord> self(lobby);
    // Turns a member function into a click handler that first checks the lobby still exists, as
    // the buttons could otherwise call into a destroyed object.
    const auto bind = [self](void (GameManagerBossWord::*click)()) {
        return [self, click] {
            if (self) (self.get()->*click)();
        };
    };
    lobby->txtNameBoss = AddText(*root, "NameBoss", {500, 80});
    lobby->boss1 = AddUiChild(*root, "boss1", {600, 600});
    lobby->boss2 = AddUiChild(*root, "boss2", {600, 600});
    lobby->effectBoss = AddUiChild(*root, "EffectBoss", {700, 700});
    lobby->frameHpBoss = AddImage(*root, "FrameHp", {800, 40});
    lobby->txtHpBoss = AddText(*root, "Hp", {600, 60});
    lobby->txtUserActive = AddText(*root, "UserActive", {300, 60});
    lobby->txtTotalScore = AddText(*root, "TotalScore", {300, 60});
    lobby->txtTotalScore1 = AddText(*root, "TotalScore1", {300, 60});
    lobby->txtDefeat = AddUiChild(*root, "Defeat", {600, 100});
    lobby->txtDefeat->SetActive(false);
    lobby->comingSoon = AddUiChild(*root, "ComingSoon", {600, 100});
    lobby->comingSoon->SetActive(false);
    auto* target = AddUiChild(*root, "Target", {900, 200});
    lobby->frameReward = AddImage(*target, "FrameReward", {800, 30});
    lobby->txtCurentTarget = AddText(*target, "Current", {200, 50});
    lobby->txtNextTarget = AddText(*target, "Next", {200, 50});
    lobby->txtValueAward = AddText(*target, "Value", {200, 50});
    lobby->txtValueAward->SetAlignment(engine::TextAnchor::MiddleLeft);
    // The icon is a child of the amount's text, so it moves with the text and is addressed as
    // Target/Value/Icon.
    lobby->imgValueAward = screenkit::AddPicture(*lobby->txtValueAward->gameObject(), "Icon", "IconGold", {50, 50});
    lobby->imgValueAward->SetPreserveAspect(true);
    lobby->reward = AddImage(*target, "Reward", {100, 100});
    lobby->claim = AddButton(*target, "BtnClaim", bind(&GameManagerBossWord::ClaimReward))->gameObject();
    lobby->play = AddButton(*root, "BtnPlay", bind(&GameManagerBossWord::PlayBossWorld))->gameObject();
    lobby->playNow = AddButton(*root, "BtnPlayNow", bind(&GameManagerBossWord::PlayNow))->gameObject();
    // An empty node that gives the words a place of their own above the price; the btn_play_now
    // label is put on it below.
    AddUiChild(*lobby->playNow, "Caption");
    lobby->txtPricePlayNow = AddText(*lobby->playNow, "Price", {200, 50});
    engine::Button* freeTurn = AddButton(*root, "BtnFreeTurn", bind(&GameManagerBossWord::FreeTurnByVideo));
    // Usable only while a video can be shown.
    VideoStateAutoCheck::AddTo(*freeTurn, VideoPlace::WorldBoss);
    lobby->btnFreeTurn = freeTurn->gameObject();
    lobby->countTime = AddUiChild(*root, "CountTime", {300, 80});
    lobby->Time = AddText(*lobby->countTime, "Time", {200, 60});
    lobby->totalTurn = AddText(*root, "TotalTurn", {100, 60});
    AddButton(*root, "BtnListReward", bind(&GameManagerBossWord::OpenListReward));
    lobby->listReward = AddUiChild(*root, "ListReward", {900, 1200});
    lobby->listReward->SetActive(false);
    // Targets are numbered from 1 while both lists start at 0, so target 1 is entry 0 and target
    // 10 is entry 9. The two lists are filled together and must stay in step.
    for (int i = 1; i <= kRewardTargets; ++i) {
        lobby->listTargetAward.emplace_back(AddImage(*lobby->listReward, "Target" + std::to_string(i), {120, 120}));
        // Each target's picture is what it pays (the coin, the crystal, the chest).
        lobby->listAvatarReward.push_back(UIRewardAll::KindSprite(GameManagerBossWord::TargetRewardKind(i)));
    }
    AddButton(*lobby->listReward, "BtnClose", bind(&GameManagerBossWord::CloseListReward));
    lobby->leaderBoard = AddButton(*root, "BtnLeaderBoard", bind(&GameManagerBossWord::ShowLeadBoard))->gameObject();
    auto* banner = AddUiChild(*root, "Banner", {900, 160});
    // The component lives on the banner, which stays active, while the two panels under it are
    // switched on and off. Its timers therefore do not depend on either panel being shown.
    auto* lucky = banner->AddComponent<notification>();
    lucky->Notification = AddUiChild(*banner, "Notification", {900, 120});
    lucky->Notification->SetActive(false);
    lucky->txtNotification = AddText(*lucky->Notification, "Text", {800, 80});
    engine::Ref<notification> n(lucky);
    AddButton(*lucky->Notification, "BtnClose", [n] {
        if (n) n->CloseNoti();
    });
    lucky->MyReward = AddUiChild(*banner, "MyReward", {700, 400});
    lucky->MyReward->SetActive(false);
    AddButton(*lucky->MyReward, "BtnOk", [n] {
        if (n) n->Ok();
    });
    AddButton(*root, "BtnHome", [] {
        PlayClickSound();
        WaitScene::Instance()->LoadScene(scene_names::kHome);
    });
    // The lobby: home, the boss's name and the players at the top; the boss, its life and the
    // scores; the reward track with its list beside it; play with the free turn and the turns left
    // at the bottom, the lucky-draw notice under them.
    static constexpr screenkit::Spot kLayout[] = {
        {"BtnHome", -450, 860, 120, 120},
        {"NameBoss", -70, 760, 460, 80},
        {"UserActive", 350, 760, 300, 60},
        {"BtnLeaderBoard", 380, 600, 280, 110},
        {"boss1", 0, 350, 600, 600},
        {"boss2", 0, 350, 600, 600},
        {"EffectBoss", 0, 350, 700, 700},
        {"Defeat", 0, 350, 600, 100},
        {"ComingSoon", 0, 350, 600, 100},
        {"FrameHp", 0, 20, 800, 40},
        {"Hp", 0, -40, 600, 60},
        {"TotalScore", -300, -140, 300, 60},
        {"TotalScore1", 300, -140, 300, 60},
        {"Target", 0, -300, 900, 200},
        {"Target/FrameReward", -60, 50, 680, 30},
        {"Target/Reward", 380, 50, 90, 90},
        {"Target/Current", -300, -10, 200, 50},
        {"Target/Value", -10, -10, 160, 50},
        {"Target/Value/Icon", -110, 0, 50, 50},
        {"Target/Next", 180, -10, 200, 50},
        {"Target/BtnClaim", 360, -60, 180, 80},
        {"BtnListReward", -380, -450, 240, 120},
        {"TotalTurn", -330, -620, 100, 60},
        {"BtnPlay", 0, -620, 420, 150},
        {"BtnPlayNow", 0, -620, 420, 150},
        {"BtnPlayNow/Caption", 0, 30, 400, 60},
        {"BtnPlayNow/Price", 0, -40, 300, 50},
        {"BtnFreeTurn", 345, -620, 230, 150},
        {"CountTime", 0, -760, 300, 80},
        {"CountTime/Time", 0, 0, 200, 60},
        {"ListReward", 0, 0, 900, 1200},
        {"ListReward/BtnClose", 390, 540, 110, 110},
        screenkit::Grid("ListReward/Target{}", -200, 400, 120, 120, kRewardTargets, 2, 400, 200, 1),
        {"Banner", 0, -880, 900, 120},
        {"Banner/Notification", 0, 0, 900, 120},
        {"Banner/Notification/Text", -50, 0, 780, 80},
        {"Banner/Notification/BtnClose", 400, 0, 90, 90},
        {"Banner/MyReward", 0, 880, 700, 400},
        {"Banner/MyReward/BtnOk", 0, -120, 300, 110},
    };
    // Has to follow the creation of every widget named in the table, since the spots are matched
    // by path.
    screenkit::LayOut(*root, kLayout);
    // Each figure under or over the word for what it counts: the pilots in the fight, the
    // player's damage, and the reward track's two targets (their words under them, clear of the
    // track's bar).
    screenkit::AddFigureCaption(*lobby->txtUserActive->gameObject(), "txt_boss_pilots");
    screenkit::AddFigureCaption(*lobby->txtTotalScore->gameObject(), "txt_boss_my_damage");
    screenkit::AddFigureCaption(*lobby->txtTotalScore1->gameObject(), "txt_boss_my_damage");
    // These captions are created after the layout has run and have no row in the table, so their
    // spot is set by hand.
    for (const auto& [figure, key] : {std::pair{lobby->txtCurentTarget.get(), "txt_boss_target_reached"},
                                      std::pair{lobby->txtNextTarget.get(), "txt_boss_target_next"}}) {
        engine::Text* caption = screenkit::AddFigureCaption(*figure->gameObject(), key);
        screenkit::Place(caption->gameObject(), {0, -45}, {200, 40});
    }
    screenkit::AddLabel("title_leaderboard", *root, "BtnLeaderBoard");
    screenkit::AddLabel("title_rewards", *root, "BtnListReward");
    screenkit::AddLabel("btn_play", *root, "BtnPlay");
    screenkit::AddLabel("btn_play_now", *root, "BtnPlayNow/Caption");
    screenkit::AddLabel("btn_free_turn", *root, "BtnFreeTurn");
    screenkit::AddLabel("btn_claim", *root, "Target/BtnClaim");
    screenkit::AddLabel("btn_ok", *root, "Banner/MyReward/BtnOk");
    // Everything is wired, placed and labelled by now, so the components can start.
    root->SetActive(true);
}

}  // namespace

// Hands over the build function itself, so the scene is built when it is asked for. The name must
// be the one AddActionBtn and the result screens pass to LoadScene.
void RegisterWorldBossLobby(Registrar& registrar) {
    registrar.Scene(scene_names::kBossWorldZurez, BuildLobby, BackKey::WorldBossHome);
}
