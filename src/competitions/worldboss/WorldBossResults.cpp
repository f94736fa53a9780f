/*
 * Settles a finished world-boss turn: works out its damage, adds it to the player's stored total,
 * reports it to the server and leads back to the lobby or home. The live label and both result
 * screens take the figure from WorldTurnDamage, so they agree on where it comes from. Each result
 * screen reads the damage first, shows it, passes it to MoveTurnIntoTotal and only then clears
 * ItemManager::totalDameInTurn. A refusal from the server may come later and takes the same amount
 * out again.
 */
#include "competitions/worldboss/WorldBossResults.h"

#include <algorithm>
#include <cmath>

#include "backend/PeyroRequestBehaviour.h"
#include "bosses/MGBossController.h"
#include "engine/Prefs.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/WaitScene.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/time/NetworkReachability.h"
#include "framework/time/TimeFromToGoogle.h"
#include "liveops/AchivermentManager.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/TimeController.h"
#include "round/GameManager.h"

namespace {

// Stores a moment in the future, not a duration: with 15 the stamp lies 900 seconds after now.
void RestartTurnClockIn(double minutes) {
    TimeFromToGoogle::WriteTimeStamp(stored_keys::INTERVAL_TIME,
                                     TimeFromToGoogle::Instance()->Now().AddSeconds(minutes * 60.0));
}

// The panel is held as a Ref and looked up again after the wait, since the screen may have been
// closed in the meantime.
engine::Routine RevealAfter(engine::Ref<engine::GameObject> panel, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (engine::GameObject* go = panel.get()) go->SetActive(true);
}

// The modular boss's damage, summed over its parts.
int64_t PartsDamage(const MGBossController& boss) {
    const auto taken = boss.Multi_GetDamageTaken();
    return PeyroRequestBehaviour::SumLongArray(std::vector<int64_t>(taken.begin(), taken.end()));
}

// A type 1 boss keeps its damage per part, so the parts are summed; without a boss object, or for
// other types, the running figure in ItemManager is used.
double WorldTurnDamage(const MGBossController* boss) {
    if (GAMESTATE::bossWorld.bossType == 1 && boss) return static_cast<double>(PartsDamage(*boss));
    return ItemManager::totalDameInTurn;
}

}  // namespace

// The clan boss is looked up through GameManager on each call, so the label shows 0 until one
// exists. World damage loses its fraction: 12.9 is shown as 12.
int64_t DameInTurn::Shown() const {
    if (isClanBoss) {
        GameManager* gm = GameManager::Instance.get();
        const MGBossController* boss = gm ? gm->clanBossController.get() : nullptr;
        return boss ? PartsDamage(*boss) : 0;
    }
    return static_cast<int64_t>(WorldTurnDamage(mgBossController.get()));
}

// shown_ starts at -1, which no ordinary damage figure equals, so a turn that begins at 0 still
// gets its text written.
void DameInTurn::Update() {
    const int64_t value = Shown();
    if (value == shown_) return;
    shown_ = value;
    if (engine::Text* text = txtTotalDame.get()) {
        const std::string figure = GoldInapp::FormatBalance(value);
        text->SetText(captionKey.empty() ? figure : screenkit::Localize(captionKey) + ": " + figure);
    }
}

double WorldBossResult::TurnDamage() const { return WorldTurnDamage(mgBossController.get()); }

void WorldBossResult::ShowTotalDame() {
    if (engine::Text* text = txtTotalDame.get()) text->SetText(GoldInapp::FormatBalance(static_cast<int64_t>(TurnDamage())));
}

void WorldBossResult::ShowTotalTime() {
    if (engine::Text* text = txtTime.get()) text->SetText(std::to_string(time ? time->timebonus : 0));
}

// Static, and given the amount by value, so it works even if the result screen is gone when the
// refusal arrives. The total stops at zero: 500 less a refused 800 leaves 0. The stored value is
// rewritten because the turn was already saved.
void WorldBossResult::TakeBackRefusedTurn(double damage) {
    ItemManager::totalDameBossWorld = std::max(0.0f, ItemManager::totalDameBossWorld - static_cast<float>(damage));
    engine::Prefs::SetFloat(stored_keys::DAMGE_IN_BOS_WOLRD, ItemManager::totalDameBossWorld);
    if (DialogConfirm* dialog = DialogConfirm::Instance()) {
        dialog->Show(screenkit::Localize("msg_bossworld_no_turn"));
    }
}

// The turn is added before the report is built, because the report carries both figures: a total
// of 1000 and a turn of 250 are sent as 250 and 1250. Without a user id or a request object the
// turn is still counted and stored, only not reported.
void WorldBossResult::MoveTurnIntoTotal(double damage) {
    ItemManager::totalDameBossWorld += static_cast<float>(damage);
    if (!GAMESTATE::user_id.empty()) {
        PushDameUser* report = PeyroRequestBehaviour::mPushDameUser.get();
        if (report) {
            // The server counts turns too: a turn it does not know of is not counted, so it
            // leaves the total (and the damage targets it opens) and the player is told.
            report->RequestDataBoss(WorldBossUser{GAMESTATE::user_id, GAMESTATE::name, GAMESTATE::bossWorld.id,
                                                  static_cast<int64_t>(damage),
                                                  static_cast<int64_t>(ItemManager::totalDameBossWorld)},
                                    {},
                                    [damage] { TakeBackRefusedTurn(damage); });
        }
    }
    engine::Prefs::SetFloat(stored_keys::DAMGE_IN_BOS_WOLRD, ItemManager::totalDameBossWorld);
}

void UiWinBossWorld::Awake() {
    if (engine::Button* button = Home.get()) button->onClick.AddListener([this] { HomeBossWorld(); });
}

// The damage is read and shown before totalDameInTurn is cleared at the end; clearing it earlier
// would report and display 0 for bosses that use the running figure.
void UiWinBossWorld::Start() {
    const double damage = TurnDamage();
    ShowTotalDame();
    ShowTotalTime();
    GAMESTATE::isBossWorld = false;  // the boss is gone
    if (GAMESTATE::bossWorld.bossType == 1) ItemManager::totalDameInTurn = static_cast<float>(damage);
    MoveTurnIntoTotal(damage);
    // A missing count reads as 0 and so restarts the clock too.
    if (engine::Prefs::GetInt(stored_keys::TOTAL_TURN_PLAY_BOSS_MODE, 0) <= 2) RestartTurnClockIn(GAMESTATE::timeWaitForOneTurn);
    ItemManager::totalDameInTurn = 0.0f;
}

// The lobby is loaded whichever way the read answers; a negative answer only switches the world
// boss off first. With no request object the lobby is loaded straight away.
void UiWinBossWorld::HomeBossWorld() {
    const auto lobby = [] { WaitScene::Instance()->LoadScene(scene_names::kBossWorldZurez); };
    ReadDataBossWorld* read = PeyroRequestBehaviour::mReadDataBossWorld.get();
    if (!read) return lobby();
    read->RequestDataBoss(
        [lobby](bool ok) {
            if (!ok) GAMESTATE::isBossWorld = false;
            lobby();
        },
        [](const std::string&) {});
}

void UiLoseBossWorld::Awake() {
    if (engine::Button* button = Home.get()) button->onClick.AddListener([this] { HomeBossWorld(); });
}

void UiLoseBossWorld::Start() {
    ++AchivermentManager::playWorldBoss;
    AchivermentManager::UpdateData();
    const double damage = TurnDamage();
    ShowTotalDame();
    ShowTotalTime();
    StartCoroutine(RevealAfter(Ui, 0.4f));
    GAMESTATE::isMaxTurnInBossWorld = false;  // the lobby's turn clock runs again
    // Clan points are whole hundreds of damage: 12,450 gives 124 and anything under 100 gives
    // none.
    PeyroRequestBehaviour::ContributeClanPoint(ClanPointSupply::BossWorld, static_cast<int>(damage) / 100);
    MoveTurnIntoTotal(damage);
    const int turns = engine::Prefs::GetInt(stored_keys::TOTAL_TURN_PLAY_BOSS_MODE, 0);
    // The clock restarts at one exact count per VIP tier, 4 turns from level 11 up and 2 below it.
    // At any other count the stamp stays as it is, so a wait already running is not prolonged.
    if (ItemManager::vip >= 11 && turns == 4) RestartTurnClockIn(15);
    else if (ItemManager::vip < 11 && turns == 2) RestartTurnClockIn(30);
    ItemManager::totalDameInTurn = 0.0f;
}

void UiLoseBossWorld::CheckShowAdClickHome() { WaitScene::Instance()->LoadScene(scene_names::kBossWorldZurez); }

// The lobby load is started first, and the outcome then confirms or replaces it: a good read asks
// for the lobby again, while a refused read, no connection or no request object goes home and
// switches the world boss off.
void UiLoseBossWorld::HomeBossWorld() {
    CheckShowAdClickHome();
    const auto home = [] {
        GAMESTATE::isBossWorld = false;
        WaitScene::Instance()->LoadScene(scene_names::kHome);
    };
    ReadDataBossWorld* read = PeyroRequestBehaviour::mReadDataBossWorld.get();
    if (!NetworkReachability::IsReachable() || !read) return home();
    // The scene load asked for last is the one that stays.
    read->RequestDataBoss(
        [home](bool ok) {
            if (ok) WaitScene::Instance()->LoadScene(scene_names::kBossWorldZurez);
            else home();
        },
        [](const std::string&) {});
}
