/*
 * Sets the clan boss up inside the shared round, follows its damage while it is fought and sends
 * that damage off once the round is over. BuildScene hangs ClanBossFight on the game manager's
 * object and puts two hidden result panels where the campaign's were. ClanBossFight copies the
 * boss's damage each frame and moves the round to its win; the result screen's Start then reads
 * that copy, limits it through DamageToPush and pushes it. GAMESTATE::clanBoss has to be filled
 * before the scene is built, as it gives both the boss's type and the hit points used as limits.
 */
#include "clans/ClanBossRound.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "backend/PeyroRequestBehaviour.h"
#include "bosses/MGBossController.h"
#include "clans/ClanOperations.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "round/TimeController.h"
#include "round/GameManager.h"
#include "round/LevelScene.h"
#include "round/RoundScreens.h"
#include "services/AdmobManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace clan_boss_round {

// Adding the roster size before the second modulo keeps a negative type in range: with 5 bosses,
// type 7 gives index 2 and type -1 gives index 4. The empty check has to come first, since the
// size is the divisor.
std::string BossTemplateFor(int32_t bossType) {
    const std::vector<std::string> roster = authoredBossTemplates();
    if (roster.empty()) return {};
    const size_t n = roster.size();
    const size_t index = static_cast<size_t>(((bossType % static_cast<int64_t>(n)) + static_cast<int64_t>(n)) % static_cast<int64_t>(n));
    return roster[index];
}

// `room` is what remains of the cap, so earlier parts use it up first. With 50000, 80000 and 60000
// taken, 60000, 70000 and 90000 left and a cap of 150000, the result is 50000, 70000 and 30000.
// Record parts without a damage figure stay 0.
std::vector<int64_t> DamageToPush(const std::vector<long long>& taken, const std::vector<int64_t>& currHp, int64_t cap) {
    std::vector<int64_t> out(currHp.size(), 0);
    int64_t room = std::max<int64_t>(cap, 0);
    for (size_t i = 0; i < out.size() && i < taken.size(); ++i) {
        const int64_t left = std::max<int64_t>(currHp[i], 0);
        out[i] = std::min({static_cast<int64_t>(std::max(taken[i], 0LL)), left, room});
        room -= out[i];
    }
    return out;
}

namespace {

using VASKPlugins::AddButton;
using VASKPlugins::AddText;
using VASKPlugins::AddUiChild;

template <class Screen>
void BuildResultPanel(engine::GameObject& root, const char* name, GameManager& gm) {
    engine::GameObject* panel = AddUiChild(root, name, {1080, 1920});
    auto* screen = panel->AddComponent<Screen>();
    screen->time = gm.timeController;
    screen->txtTotalDame = AddText(*panel, "TxtTotalDame");
    screen->Ui = AddUiChild(*panel, "Ui", {1000, 900});
    // Stays hidden until ShowUi turns it on, so the total damage is seen alone first and Home
    // cannot be pressed at once.
    screen->Ui->SetActive(false);
    screen->txtTime = AddText(*screen->Ui, "TxtTime");
    screen->Home = AddButton(*screen->Ui, "BtnHome", nullptr);
    screenkit::AddLabel("btn_home", *screen->Ui, "BtnHome");
    static constexpr screenkit::Spot kLayout[] = {
        {"TxtTotalDame", 0, 300, 800, 100},
        {"Ui", 0, -200, 1000, 900},
        {"Ui/TxtTime", 0, 300, 800, 80},
        {"Ui/BtnHome", 0, -300, 320, 150},
    };
    screenkit::LayOut(*panel, kLayout);
    // The fight's two figures, each under the word for what it counts.
    screenkit::AddFigureCaption(*screen->txtTotalDame->gameObject(), "txt_result_damage", 60, 36);
    screenkit::AddFigureCaption(*screen->txtTime->gameObject(), "txt_result_time", 60, 36);
    panel->SetActive(false);
    if (UIGameplay* ui = gm.uiGameplayController.get()) {
        if constexpr (std::is_same_v<Screen, UiWinClanBoss>) ui->dialogWin = panel;
        else ui->dialogLose = panel;
    }
}

}  // namespace

// A missing wave template does not stop the build: clanBossController is then left unset, and
// ClanBossFight aborts the round on its first Update.
void BuildScene() {
    GameManager* gm = game_round::BuildClanBossRoundScene();
    if (!gm) return;
    const std::string path = BossTemplateFor(GAMESTATE::clanBoss.bossType);
    if (engine::GameObject* wave = engine::Resources::HasTemplate(path) ? engine::Instantiate(path) : nullptr) {
        // Asleep until the round loads it with the server's hit points.
        wave->SetActive(false);
        gm->clanBoss = wave;
        // The wave is already inactive here, so the search has to include inactive objects
        // (`true`).
        const auto controllers = wave->GetComponentsInChildren<MGBossController>(true);
        if (!controllers.empty()) gm->clanBossController = controllers.front();
    }
    // Must sit on the game manager's own object: ClanBossResult::Start looks for it there.
    gm->gameObject()->AddComponent<ClanBossFight>();
    // The campaign's result panels give way to the fight's own two.
    engine::GameObject* screens = engine::GameObject::Find("UIGameplay/EndScreens");
    if (!screens) return;
    for (const char* campaign : {"DialogWin", "DialogLose"}) {
        if (engine::Transform* t = screens->transform()->Find(campaign)) engine::DestroyImmediate(t->gameObject());
    }
    BuildResultPanel<UiWinClanBoss>(*screens, "UiWinClanBoss", *gm);
    BuildResultPanel<UiLoseClanBoss>(*screens, "UiLoseClanBoss", *gm);
}

}  // namespace clan_boss_round

// --- the fight ---

void ClanBossFight::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || defeated) return;
    if (MGBossController* boss = gm->clanBossController.get()) {
        const auto& parts = boss->childModules;
        // Sized once; every later frame only overwrites it.
        if (!seenBoss) damage.assign(parts.size(), 0);
        seenBoss = true;
        for (size_t i = 0; i < parts.size() && i < damage.size(); ++i) {
            // Fractions are dropped, so 12.9 counts as 12. A part whose module is gone keeps the
            // last figure copied.
            if (const MGBaseModule* m = parts[i].get()) damage[i] = static_cast<long long>(std::trunc(m->damageTaken));
        }
        defeated = boss->isDead;
    } else if (seenBoss) {
        // The boss's object can go before a frame sees isDead set, so a boss once seen and now
        // missing counts as defeated too.
        defeated = true;
    } else {
        gm->AbortRound("The clan boss is not available");
        seenBoss = true;
        return;
    }
    // Moves on only from Playing, so a round that has already left that state is not turned into a
    // win.
    if (defeated && GameManager::state == GameManager::State::Playing) GameManager::state = GameManager::State::WaitWin;
}

std::vector<long long> ClanBossFight::Damage() const {
    GameManager* gm = GameManager::Instance.get();
    const MGBossController* boss = gm ? gm->clanBossController.get() : nullptr;
    // After the defeat the copy is used, and it may lack the last blow. Each part is therefore
    // raised to what it had left: 900 copied with 1000 left gives 1000.
    std::vector<long long> out = boss && !defeated ? boss->Multi_GetDamageTaken() : damage;
    if (defeated) {
        const auto& left = GAMESTATE::clanBoss.currHp;
        for (size_t i = 0; i < out.size() && i < left.size(); ++i) out[i] = std::max<long long>(out[i], left[i]);
    }
    return out;
}

// --- the result screens ---

void ClanBossResult::Awake() {
    if (engine::Button* button = Home.get()) {
        engine::Ref<ClanBossResult> self(this);
        button->onClick.AddListener([self] {
            if (self) self->HomeAction();
        });
    }
}

void ClanBossResult::Start() {
    GameManager* gm = GameManager::Instance.get();
    const ClanBossFight* fight = gm ? gm->GetComponent<ClanBossFight>() : nullptr;
    std::vector<long long> taken;
    if (fight) taken = fight->Damage();
    else if (gm && gm->clanBossController) taken = gm->clanBossController->Multi_GetDamageTaken();
    pushed = clan_boss_round::DamageToPush(taken, GAMESTATE::clanBoss.currHp, clan_boss_round::kMaxDamagePerFight);
    // Shows the damage before the limits, so the figure can be larger than the sum pushed.
    if (engine::Text* text = txtTotalDame.get()) text->SetText(GoldInapp::FormatBalance(PeyroRequestBehaviour::SumLongArray(std::vector<int64_t>(taken.begin(), taken.end()))));
    if (engine::Text* text = txtTime.get()) text->SetText(std::to_string(time ? time->timebonus : 0));
    // Runs apart from the push: the panel opens after its 0.4 seconds whether or not the server
    // has answered.
    StartCoroutine(ShowUi());
    hasPushed = true;
    if (auto& push = PeyroRequestBehaviour::mDameClanBosss) push->Request(pushed);
}

engine::Routine ClanBossResult::ShowUi() {
    co_await engine::WaitForSeconds{0.4f};
    if (engine::GameObject* ui = Ui.get()) ui->SetActive(true);
}

void ClanBossResult::HomeAction() {
    // Once: a second press while the boss is read again does nothing more.
    if (homePresses++ > 0) return;
    if (auto* ads = AdmobManager::Instance()) ads->handler.GetNextAdShowAction();
    PeyroRequestBehaviour::InitClanBoss();
}
