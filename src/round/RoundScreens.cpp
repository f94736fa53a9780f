/*
 * Runs the screen layer of a round: it wires the buttons, starts the music and decides what pause,
 * back key and help do. Button clicks, the back key and the app going to the background all depend
 * on GameManager's shared state, which tells whether the round may be paused. Pausing goes through
 * UIPause, and an endless round is saved first when the pause button is used. Most scene
 * references may be empty, so they are tested before use.
 */
#include "round/RoundScreens.h"
#include "round/hud/UIPause.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "framework/popups/PopupManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/GameContext.h"
#include "round/hud/UIQuestProgress.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/actions/ButtonActions.h"
#include "round/pause/PauseActions.h"

namespace {

// The listener keeps a Ref and looks it up at each click, so a click that comes after the screen
// is gone does nothing. An unassigned button is skipped.
void Wire(const engine::Ref<engine::Button>& button, UIGameplay* self, void (UIGameplay::*action)()) {
    engine::Button* b = button.get();
    if (!b) return;
    engine::Ref<UIGameplay> ref(self);
    b->onClick.AddListener([ref, action] {
        if (UIGameplay* ui = ref.get()) (ui->*action)();
    });
}

bool Shows(const engine::Ref<engine::GameObject>& obj) {
    const engine::GameObject* g = obj.get();
    return g && g->activeSelf();
}

bool InPvP(const GameManager* gm) { return gm && (gm->multiPlayer || gm->fourPvP); }

// The ship has finished its entry flight.
bool ShipInPlay(const GameManager* gm) { return gm && gm->countMove >= 2; }

}  // namespace

void UIGameplay::Awake() {
    // Set in Awake, so a newer round screen replaces the older one.
    instance = this;
    ItemManager::dropRateQuest = DecodeData::Get(GAMESTATE::CARD_QUEST_DROP, 0);
}

void UIGameplay::Start() {
    ItemManager::checkWatchVideoBonus = 0;
    Wire(btnPause, this, &UIGameplay::ClickPause);
    PlayMusicBackground();
    Wire(btnHomeWin, this, &UIGameplay::ClickHomeWin);
    Wire(btnHome, this, &UIGameplay::ClickHome);
    Wire(btnReplayWin, this, &UIGameplay::ClickReplayWin);
    Wire(btnNext, this, &UIGameplay::ClickNextLevel);
    Wire(btnUpgrade, this, &UIGameplay::ClickUpgrade);
    Wire(btnHomeLose, this, &UIGameplay::ClickHomeLose);
    Wire(btnHomeTournament, this, &UIGameplay::ClickHomeTournament);
    Wire(btnReplayLose, this, &UIGameplay::ClickReplayLose);
    Wire(btnReplayPVPWin, this, &UIGameplay::ClickReplay);
    Wire(btnReplayPVPLose, this, &UIGameplay::ClickReplay);
    Wire(btnRefindWin, this, &UIGameplay::ClickRefind);
    Wire(btnRefindLose, this, &UIGameplay::ClickRefind);
    Wire(btnHelp, this, &UIGameplay::ClickHelp);
    // ClickPause and HandleBackKey refuse the tutorial as well; hiding the button only keeps it
    // from looking usable.
    if (GameContext::Instance()->isTutorial) {
        if (engine::Button* b = btnPause.get()) b->gameObject()->SetActive(false);
    }
    // Level 10 itself is not enough: the quest display starts from a stored level of 11.
    if (DecodeData::Get(GAMESTATE::LEVEL, 0) > 10 && ItemManager::isQuestAvaiable) {
        if (engine::GameObject* q = uiQuest.get()) {
            q->SetActive(true);
            if (UIQuestProgress* progress = q->GetComponent<UIQuestProgress>()) progress->UpdateText();
        }
    }
}

void UIGameplay::PlayMusicBackground() {
    static const std::string* const tracks[] = {&GAMESTATE::MUSIC_GAMEPLAY1, &GAMESTATE::MUSIC_GAMEPLAY2,
                                                &GAMESTATE::MUSIC_GAMEPLAY3, &GAMESTATE::MUSIC_GAMEPLAY4};
    const GameManager* gm = GameManager::Instance.get();
    // The upper bound is exclusive, so the index runs from 0 to 3. A fifth track needs both a new
    // entry in the table and a 5 here.
    const std::string& track = gm && gm->isBossWorld ? GAMESTATE::MUSIC_BOSS_WORLD : *tracks[engine::Random::Range(0, 4)];
    currentMusic = track;
    ++musicChanges;
    SoundManager::Instance()->PlayMusic(track, true);
}

void UIGameplay::ClickPause() {
    const GameManager* gm = GameManager::Instance.get();
    if (!ShipInPlay(gm) || GameManager::state == GameManager::State::WaitWin) return;
    if (GameContext::Instance()->isTutorial) return;
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_CLICK);
    // The save comes before the Playing test below, so an endless round is stored even when no
    // popup opens. Either flag, the screen's or the round's, is enough.
    if (GameManager* round = GameManager::Instance.get(); round && (endless || round->endless)) round->SaveEndless();
    // The popup itself pauses only while the round is Playing; do not make one for nothing.
    if (GameManager::state != GameManager::State::Playing) return;
    if (UIPause* pause = UIPause::Instance()) pause->PauseActive();
}

// Acts only when the app leaves the foreground; coming back does not resume, the player does that
// from the popup. A PvP match is not paused, as the back key does not pause it either.
void UIGameplay::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (InPvP(GameManager::Instance.get())) return;
    if (GameManager::state == GameManager::State::Playing) ClickPause();
}

void UIGameplay::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) HandleBackKey();
    // The walkthrough button shows once there is a walkthrough to open: the links arrive after
    // the first lost campaign round asks for them.
    if (engine::Button* help = btnHelp.get()) {
        // Looked up every frame because the links can arrive late; SetActive is called only when
        // the visibility has to change.
        const bool has = !HelpLink().empty();
        if (help->gameObject()->activeSelf() != has) help->gameObject()->SetActive(has);
    }
}

// Goes from the topmost thing down and handles one per key press: revive dialog, endless dialog,
// finished round, stopped time, and only then a new pause. The order matters: the dialogs must be
// met before the time test, or the key would resume the round beneath them.
void UIGameplay::HandleBackKey() {
    GameManager* gm = GameManager::Instance.get();
    if (ItemManager::isShowRate || GameContext::Instance()->isTutorial || InPvP(gm)) return;
    // The resume dialog after a paid revive is the back-key router's to close (it resumes); the
    // revive popup may still be animating out under it, and hiding the dialog from here would
    // leave the round frozen with its revive paid.
    if (GAMESTATE::isPauseAds) return;
    if (Shows(dialogSaveMe)) {
        VASKPlugins::PopupManager* popups = VASKPlugins::PopupManager::Instance();
        VASKPlugins::BasePopup* top = popups ? popups->TopPopup() : nullptr;
        // The revive dialog is itself a popup on the stack: only a popup over it is closed, and
        // with none the revive is declined (not merely hidden).
        if (top && top->gameObject() != dialogSaveMe.get()) top->Hide();
        else if (UISaveMe* saveMe = UISaveMe::instance.get()) saveMe->ClickSkip();
        return;
    }
    if (Shows(dialogEndless)) {
        dialogEndless->SetActive(false);
        return;
    }
    // In these states the key does nothing here, so a finished or waiting round is neither resumed
    // nor paused.
    switch (GameManager::state) {
        case GameManager::State::GameOver:
        case GameManager::State::WaitWin:
        case GameManager::State::Win:
        case GameManager::State::WinMulti:
        case GameManager::State::LoseMulti: return;
        default: break;
    }
    if (engine::Time::timeScale() == 0.0f) {
        // Time may have been stopped without the popup (a sprite pause button): resume anyway.
        if (UIPause* pause = UIPause::Current()) pause->ClickResume();
        else PauseActions::Resume(nullptr);
        return;
    }
    if (ShipInPlay(gm) && GameManager::state == GameManager::State::Playing) {
        if (UIPause* pause = UIPause::Instance()) pause->PauseActive();
    }
}

void UIGameplay::HideUiObj() {
    if (engine::GameObject* bot = BotContent.get()) bot->SetActive(false);
    if (engine::Button* b = btnPause.get()) b->gameObject()->SetActive(false);
}

void UIGameplay::ShowUiObj() {
    if (engine::GameObject* bot = BotContent.get()) bot->SetActive(true);
    if (engine::Button* b = btnPause.get()) b->gameObject()->SetActive(true);
}

void UIGameplay::ShowEvolveStone(int typeStone) {
    // Stone types count from 1: type 1 takes sprStone[0]. Type 0 or one past the list is refused
    // before the object is shown, so no stone appears with a wrong picture.
    const int index = typeStone - 1;
    if (index < 0 || index >= static_cast<int>(sprStone.size())) {
        engine::Log::Warning("UIGameplay: no evolve-stone picture for type " + std::to_string(typeStone));
        return;
    }
    if (engine::GameObject* o = objEvolveStone.get()) o->SetActive(true);
    if (engine::Image* img = imgStone.get()) img->SetSprite(sprStone[static_cast<size_t>(index)]);
}

// Swaps the two backgrounds. The video is looked at first, and when neither shows, nothing
// changes.
void UIGameplay::ClickChangeBG() {
    if (Shows(bgVideo)) {
        bgVideo->SetActive(false);
        if (engine::GameObject* g = bgGame.get()) g->SetActive(true);
    } else if (Shows(bgGame)) {
        bgGame->SetActive(false);
        if (engine::GameObject* v = bgVideo.get()) v->SetActive(true);
    }
}

void UIGameplay::BoxEnable() {
    // The flag flips even when no player is found, and the collider is set to the flag rather than
    // reversed, so the two agree again at the next call that finds it.
    isEnable = !isEnable;
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    if (auto* box = player ? player->GetComponent<engine::BoxCollider2D>() : nullptr) box->SetEnabled(isEnable);
}

std::string UIGameplay::HelpLink() const {
    // An indexShow of 161 selects the endless link; otherwise level 5 reads links[4]. An index
    // outside the list gives an empty text, which hides the button in Update and makes ClickHelp
    // stop.
    const int index = indexShow == 161 ? ButtonActions::kEndlessLinkIndex : GameManager::levelScene - 1;
    const auto& links = GAMESTATE::Url;
    if (index < 0 || index >= static_cast<int>(links.size())) return {};
    return links[static_cast<size_t>(index)];
}

void UIGameplay::ClickHelp() {
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_CLICK);
    const std::string link = HelpLink();
    if (link.empty()) return;
    // The link comes from a list filled at run time, so it must pass IsAllowedLink before it is
    // opened; a refused one is only logged.
    if (!ButtonActions::IsAllowedLink(link)) {
        engine::Log::Warning("UIGameplay: walkthrough link refused: " + link);
        return;
    }
    ButtonActions::OpenUrl(link);
}
