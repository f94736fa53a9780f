#include "round/hud/UIPause.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/hooks/TournamentRun.h"
#include "round/pause/PauseActions.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

void Wire(const engine::Ref<engine::Button>& button, UIPause* self, void (UIPause::*action)()) {
    engine::Button* b = button.get();
    if (!b) return;
    engine::Ref<UIPause> ref(self);
    b->onClick.AddListener([ref, action] {
        if (UIPause* p = ref.get()) (p->*action)();
    });
}

engine::Image* ImageOf(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.get();
    return b ? b->gameObject()->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void UIPause::Start() {
    if (wired_) return;
    wired_ = true;
    Wire(btnResume, this, &UIPause::ClickResume);
    Wire(btnMenu, this, &UIPause::ClickMenu);
    Wire(btnSound, this, &UIPause::ClickSound);
    Wire(btnMusic, this, &UIPause::ClickMusic);
    Wire(btnVibrate, this, &UIPause::ClickVibrate);
    if (!imgSound) imgSound = ImageOf(btnSound);
    if (!imgMusic) imgMusic = ImageOf(btnMusic);
    if (!imgVibrate) imgVibrate = ImageOf(btnVibrate);
    soundSetting = PauseActions::SoundOn() ? 1 : 0;
    musicSetting = PauseActions::MusicOn() ? 1 : 0;
    vibrateSetting = ItemManager::GetVibrate() != 0 ? 1 : 0;
    ShowSwitch(imgSound, soundSetting == 1);
    ShowSwitch(imgMusic, musicSetting == 1);
    ShowSwitch(imgVibrate, vibrateSetting == 1);
}

void UIPause::ShowSwitch(const engine::Ref<engine::Image>& image, bool on) const {
    if (engine::Image* i = image.get()) i->SetSprite(on ? sprEnable : sprDisable);
}

void UIPause::Show() {
    // A popup opened and used in the same frame is wired before its first frame.
    Start();
    BasePopup::Show(nullptr, true, nullptr);
}

void UIPause::PauseActive() {
    engine::Ref<UIPause> self(this);
    PauseActions::PauseActive([self] {
        if (UIPause* p = self.get()) p->Show();
    });
}

void UIPause::ClickResume() { PauseActions::Resume(this); }

void UIPause::ClickMenu() {
    const GameManager* round = GameManager::Instance.get();
    const int fee = tournament_run::entryFee();
    DialogConfirm* confirm = round && round->isTournament && fee > 0 ? DialogConfirm::Instance() : nullptr;
    if (!confirm) return LeaveRound();
    // The fee was taken when the run started and is not given back; the player learns that
    // before the run is thrown away, and No keeps the pause menu.
    PauseActions::PlayClick();
    const char* key = tournament_run::feeInCrystals() ? "msg_leave_tournament_crystal"
                                                                                : "msg_leave_tournament_gold";
    engine::Ref<UIPause> self(this);
    confirm->Show(screenkit::Localize(key, screenkit::Thousands(fee)), [self] {
        if (UIPause* p = self.get()) p->LeaveRound();
    });
}

void UIPause::LeaveRound() {
    // The tournament detail refresh of endless boss scenes belongs to the tournament handler,
    // which this build does not have; leaving is the same without it.
    if (endless && bossLevel) engine::Log::Info("UIPause: tournament detail not refreshed (no tournament handler)");
    PauseActions::LeaveRound(this, GameManager::Instance.get());
}

void UIPause::ClickSound() {
    soundSetting = PauseActions::ToggleSound();
    ShowSwitch(imgSound, soundSetting == 1);
}

void UIPause::ClickMusic() {
    musicSetting = PauseActions::ToggleMusic();
    ShowSwitch(imgMusic, musicSetting == 1);
}

void UIPause::ClickVibrate() {
    vibrateSetting = PauseActions::ToggleVibrate();
    ShowSwitch(imgVibrate, vibrateSetting == 1);
}

void UIPause::ClickQuit() {
    PauseActions::PlayClick();
    ItemManager::activeBoom = ItemManager::activeInvi = ItemManager::life = false;
    ItemManager::startShip = 0;
    GameManager::difficultLevelCampaign = 0;
    engine::Application::Quit();
}

void UIPause::RegisterTemplate() {
    using VASKPlugins::AddButton;
    VASKPlugins::RegisterPopupTemplate<UIPause>([](engine::GameObject& root, UIPause& p) {
        p.btnResume = AddButton(root, "BtnResume", nullptr);
        p.btnMenu = AddButton(root, "BtnMenu", nullptr);
        p.btnSound = AddButton(root, "BtnSound", nullptr);
        p.btnMusic = AddButton(root, "BtnMusic", nullptr);
        p.btnVibrate = AddButton(root, "BtnVibrate", nullptr);
        // Resume and the way out in the middle, the three switches in a row under them.
        static constexpr screenkit::Spot kLayout[] = {
            {"BtnResume", 0, 220, 520, 160},
            {"BtnMenu", 0, 20, 520, 160},
            {"BtnSound", -300, -220, 220, 150},
            {"BtnMusic", 0, -220, 220, 150},
            {"BtnVibrate", 300, -220, 220, 150},
        };
        screenkit::LayOut(root, kLayout);
        screenkit::AddLabel("btn_resume", root, "BtnResume");
        screenkit::AddLabel("btn_menu", root, "BtnMenu");
        // The switches say what they switch; their faces show whether it is on.
        screenkit::AddLabel("setting_sound", root, "BtnSound");
        screenkit::AddLabel("setting_music", root, "BtnMusic");
        screenkit::AddLabel("setting_vibrate", root, "BtnVibrate");
    });
}
