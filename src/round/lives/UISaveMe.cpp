/*
 * Decides which revive offers a lost ship gets, prices them, and turns the ways of closing the
 * popup into one outcome for the round. Being enabled resets the decision flags, lays out the
 * buttons from the state of the live round and may start a count-down. After that a revive action
 * sets reviveTaken from outside, or skip, time-out and an undecided hide run through Decline,
 * which closes the popup and then starts the result. The flags declined, reviveTaken and closed_
 * keep these paths from running twice, so each path sets its flag before it calls the next step.
 */
#include "round/lives/UISaveMe.h"

#include <algorithm>
#include <string>

#include "enemies/banners/WaveDisplay.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "enemies/spawners/SpawnBombLucky.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/debug/MGDebug.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/CountDownNumber.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/RoundScreens.h"
#include "round/lives/ReviveGold.h"
#include "round/lives/RevivePurchase.h"
#include "services/RewardedVideo.h"
#include "services/AnalysticManager.h"
#include "services/CrossAdsManager.h"
#include "framework/popups/SingletonPopup.h"
#include "framework/screenkit/ScreenKit.h"
#include "services/VideoStateAutoCheck.h"

namespace {

// The three helpers skip an empty or dead reference, so a popup lacking a widget still lays out
// the rest.
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

void SetShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (engine::GameObject* g = obj.get()) g->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

// Tests that a show function is installed, which says nothing about a video being ready to play.
bool VideoAvailable() { return static_cast<bool>(RewardedVideo::show); }

int CurrentWave() {
    LevelManager* lm = LevelManager::Existing();
    return lm ? lm->GetWave() : 0;
}

// The gold price of a first revive in this round's mode.
int FirstReviveGold(const GameManager& gm) {
    const ReviveGold calc;
    if (gm.endless) {
        const int stagePrice = calc.EndlessReviveGold(EndlessLevelGenerator::GetSaveMileStone());
        if (gm.GetGameMode() != GamePlayMode::Tournament) return stagePrice;
        std::optional<int> required;
        if (ReviveGold::tournamentRequirement) required = ReviveGold::tournamentRequirement();
        if (required && *required > 0) return *required;
        // Without the tournament's own figure the run's endless price stands in; a revive
        // that should cost is never offered for nothing.
        engine::Log::Warning("UISaveMe: tournament entry requirement unknown; endless price used");
        return stagePrice;
    }
    if (gm.isEvent) return calc.EventReviveGold(GameManager::levelScene);
    // The boss difficulty is lowered by one before the lookup, the campaign one is passed as it
    // is: boss difficulty 3 asks for index 2, campaign difficulty 2 asks for the same index.
    const int d = gm.bossCampaign ? GameManager::difficultLevelBoss - 1 : GameManager::difficultLevelCampaign;
    return calc.CampainReviveGold(GameManager::levelScene, d);
}

}  // namespace

void UISaveMe::OnCreate() {
    SingletonPopup<UISaveMe>::OnCreate();
    instance = this;
}

void UISaveMe::Open() { BasePopup::Show(nullptr, true, nullptr); }

// The two flags are needed beside isShowed because they are set before the popup hides, so a
// second tap on a revive button during the closing finds nothing on offer.
bool UISaveMe::IsOffering() const {
    return isShowed && !declined && !reviveTaken && gameObject()->activeInHierarchy();
}

void UISaveMe::OnEnable() {
    // The same popup object can be enabled again for a later game over, so the previous decision
    // must be wiped before anything below can run Decline or Close.
    declined = reviveTaken = closed_ = false;
    // The bomb spawners stop while the player decides; PauseActions::ResumeAfterRevive starts them
    // again under the same isSpecialSkin test, so the two must change together.
    if (ItemManager::isSpecialSkin) {
        for (SpawnEnemyBomb* spawner : engine::FindObjectsOfType<SpawnEnemyBomb>()) spawner->StopAction();
    }
    AnalysticManager::Instance()->LogEvent("ShowSaveMe");
    const auto& cross = VASKPlugins::CrossAdsManager::config;
    // Without a loaded config the count-down is off. The caption and the count display exclude
    // each other, so exactly one of them is switched on.
    const bool showCount = cross && !cross->offCountSaveMe;
    SetShown(txtResurrect, !showCount);
    SetShown(obCountSave, showCount);
    GameManager* gm = GameManager::Instance.get();
    if (!gm) {
        engine::Log::Warning("UISaveMe: opened outside a round; nothing to offer");
        return;
    }
    Layout(*gm, RevivePurchase::Hud());
    if (showCount) StartCountDown();
}

// Close hides the gold, crystal and video buttons but not the free one, so each path here sets the
// free button itself. A paid button that a path does not mention stays hidden from the template or
// the last Close.
void UISaveMe::Layout(GameManager& gm, UIGameplay* hud) {
    const int countRelife = hud ? hud->countRelife : 0;
    // A ship already revived in this level gets no free or first-revive offer. A campaign boss
    // sells for crystal or gold by its table price; elsewhere crystal is on sale, with a video as
    // a possible extra.
    if (GameManager::relifeInlevel != 0) {
        SetShown(btnRelifeFree, false);
        if (gm.dieByBossCampaign != 0) {
            // This text sits on the caption object, which OnEnable hides while the count-down
            // shows, so it is seen when the count-down is off.
            if (engine::GameObject* caption = txtResurrect.get()) {
                if (auto* t = caption->GetComponentInChildren<engine::Text>(true)) {
                    t->SetText(screenkit::Localize(LocalizationKey::txt_saveme_boss_campaign));
                }
            }
            SetShown(btnRelifeCrystal, true);
            SetShown(btnRelifeGold, true);
            MGDebug::Log(DevId::Lumis, "DieByBossCampaign:" + std::to_string(gm.dieByBossCampaign));
            SetText(txtCrystal, std::to_string(RevivePurchase::BossCrystalPrice(gm.dieByBossCampaign)));
            SetText(txtGold, GoldInapp::FormatBalance(RevivePurchase::BossGoldPrice(gm.dieByBossCampaign)));
            return;
        }
        SetShown(btnRelifeCrystal, true);
        SetText(txtCrystal, std::to_string(RevivePurchase::GetCrystalRelife()));
        // showVideoTurn2Rivive works as a percentage: at 30 a roll of 29 passes and 30 fails, and
        // 0 lets no roll pass. The video also needs a campaign level from 3 up and a round screen
        // count of 0, which a missing round screen reads as too.
        const bool rolled = engine::Random::Range(0, 100) < ItemManager::showVideoTurn2Rivive;
        SetShown(btnRelifeVideo, rolled && gm.isCampaign && GameManager::levelScene >= 3 && countRelife == 0);
        return;
    }
    if (DecodeData::Get(GAMESTATE::LEVEL, 0) > 2) {
        LayoutFirstRevive(gm);
        return;
    }
    // A new player's first revive is free, and nothing else is offered.
    SetShown(btnRelifeFree, true);
    SetShown(btnRelifeGold, false);
    SetShown(btnRelifeCrystal, false);
    SetShown(btnRelifeVideo, false);
}

// Gold against video, without crystal. The price is kept in GoldCost as well as shown, so the
// amount charged later is the one the player saw, even if the inputs to the price have changed
// since.
void UISaveMe::LayoutFirstRevive(GameManager& gm) {
    SetShown(btnRelifeFree, false);
    SetShown(btnRelifeCrystal, false);
    GoldCost = FirstReviveGold(gm);
    SetText(txtGold, GoldInapp::FormatBalance(GoldCost));
    // Gold shows unless the roll, a campaign round and an installed video function all come
    // together; then a second roll decides. The video button is switched on either way, so losing
    // the second roll does not leave the popup without a revive.
    bool showGold = true;
    const bool rolled = engine::Random::Range(0, 100) < ItemManager::showLogicReviveGold;
    if (rolled && gm.isCampaign && VideoAvailable()) {
        // The video revive competes with gold: the later the wave, the rarer the gold button.
        const int chance = ReviveGold::GoldButtonChance(CurrentWave(), DecodeData::Get(GAMESTATE::GOLD, 0));
        showGold = engine::Random::Range(0, 100) <= chance;
    }
    SetShown(btnRelifeGold, showGold);
    SetShown(btnRelifeVideo, true);
    AnalysticManager::Instance()->LogEvent("Video_Popup_Show", {{"Where", "Relife"}});
}

// Two clocks run side by side: timeRun moves the ring each frame, while CountDownNumber supplies
// the whole seconds and ends the offer. The ring is display alone and decides nothing.
void UISaveMe::StartCountDown() {
    timeRun = static_cast<float>(totalSecond);
    isActiveAround = true;
    if (engine::Image* ring = imgAround.get()) ring->SetFillAmount(1.0f);
    CountDownNumber* count = countDownNumber.get();
    if (!count) return;
    count->lastTimeTick = -1e300;
    // The callback may outlive the popup, so it holds a reference that turns empty instead of a
    // bare this.
    engine::Ref<UISaveMe> self(this);
    count->StartCount(1.0f, totalSecond, [self](int left) {
        UISaveMe* popup = self.get();
        if (!popup) return;
        SetText(popup->txtCountdown, std::to_string(std::max(left, 0)));
        if (left <= 0) popup->Decline(false);
    });
}

void UISaveMe::Update() {
    if (!isActiveAround) return;
    // Unscaled time keeps the ring moving while the game is frozen at time scale 0. With
    // totalSecond 5, two seconds in leave timeRun 3 and a fill of 3 / 5 = 0.6.
    timeRun = std::max(0.0f, timeRun - engine::Time::unscaledDeltaTime());
    if (engine::Image* ring = imgAround.get()) {
        ring->SetFillAmount(totalSecond > 0 ? timeRun / static_cast<float>(totalSecond) : 0.0f);
    }
}

// Clearing isActiveAround freezes timeRun where it is, so ResumeCountDown lets the ring go on from
// the same point.
void UISaveMe::StopCountDown() {
    if (CountDownNumber* count = countDownNumber.get()) count->StopCount();
    isActiveAround = false;
}

void UISaveMe::ResumeCountDown() {
    // Only a count-down that is still running down comes back, and only while the popup decides.
    if (!IsOffering()) return;
    CountDownNumber* count = countDownNumber.get();
    if (!count || count->seconds < 0 || !count->callbackEvent) return;
    count->ResumeCount();
    isActiveAround = true;
}

void UISaveMe::ClickSkip() { Decline(true); }

void UISaveMe::Dismiss() {
    // Marked decided first, so that hiding does not decline into a result.
    if (!reviveTaken) declined = true;
    Hide();
}

void UISaveMe::Decline(bool clicked) {
    if (declined || reviveTaken || closed_) return;
    // Must come before Hide below: Hide calls Decline for an undecided popup, and the two would
    // otherwise call each other without end.
    declined = true;
    engine::Time::SetTimeScale(1.0f);
    if (clicked) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundUI(GAMESTATE::SOUND_CLICK);
    }
    Hide();
    // The popup is closed before the result chain starts. An endless run goes straight to its
    // result, other rounds may see a purchase offer first; with no live round the popup just
    // closes.
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (gm->endless) {
        RevivePurchase::CheckShowPopupAfterSale(RevivePurchase::kEndless);
    } else {
        MGDebug::Log(DevId::Lumis, "CallShowInapp");
        RevivePurchase::ShowInappPopup(RevivePurchase::kLose);
    }
}

void UISaveMe::Hide() {
    if (!isShowed) return;
    // Closed while still undecided (the back key closes the top popup, say): that declines the
    // revive, or the round would wait for ever with its ship gone.
    if (!declined && !reviveTaken) {
        // Decline marks the popup decided and calls Hide again; that inner call passes this test
        // and does the real closing, so this outer one has nothing left to do.
        Decline(false);
        return;
    }
    Close(true);
    BasePopup::Hide();
}

// Covers the object being disabled without Hide. After a normal Hide, closed_ is already set and
// this does nothing.
void UISaveMe::OnDisable() { Close(true); }

void UISaveMe::Close(bool restoreTime) {
    if (closed_) return;
    // One closing per opening. Without the guard, the OnDisable that follows a Hide would set the
    // time scale to 1 again, undoing a pause that a later screen had made.
    closed_ = true;
    if (restoreTime) engine::Time::SetTimeScale(1.0f);
    StopCountDown();
    if (engine::Image* ring = imgAround.get()) ring->SetFillAmount(1.0f);
    SetShown(btnRelifeGold, false);
    SetShown(btnRelifeVideo, false);
    SetShown(btnRelifeCrystal, false);
}

void UISaveMe::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<UISaveMe>([](engine::GameObject& root, UISaveMe& p) {
        using VASKPlugins::AddButton;
        using VASKPlugins::AddText;
        using VASKPlugins::AddUiChild;
        engine::Ref<UISaveMe> self(&p);
        engine::GameObject* frame = AddUiChild(root, "Frame", {800, 900});
        p.txtResurrect = AddText(*frame, "TxtResurrect")->gameObject();
        engine::GameObject* count = AddUiChild(*frame, "CountSave", {300, 300});
        p.obCountSave = count;
        // The count-down lives on its display: hidden, it never runs out.
        p.countDownNumber = count->AddComponent<CountDownNumber>();
        p.imgAround = VASKPlugins::AddImage(*count, "ImgAround", {300, 300});
        p.imgAround->SetType(engine::Image::Type::Filled);
        p.imgAround->SetFillMethod(engine::Image::FillMethod::Radial360);
        // The pie runs out in the game's accent colour, the seconds left in white over it.
        p.imgAround->SetColor({0.12f, 0.45f, 0.75f, 0.9f});
        p.txtCountdown = AddText(*count, "TxtCountdown");
        p.txtCountdown->SetFontSize(96);
        p.txtCountdown->SetColor(engine::Color::white());
        screenkit::CentreText(p.txtCountdown.get());
        p.btnRelifeFree = AddButton(*frame, "BtnRelifeFree", [] { RevivePurchase::ClickRelifeFree(); });
        p.btnRelifeGold = AddButton(*frame, "BtnRelifeGold", [] { RevivePurchase::ClickRelifeGold(); });
        // The price is a child of its button, so hiding the button hides the price too; the
        // crystal price is built the same way.
        p.txtGold = AddText(*p.btnRelifeGold->gameObject(), "TxtGold");
        p.btnRelifeCrystal = AddButton(*frame, "BtnRelifeCrystal", [] { RevivePurchase::ClickRelifeCrystal(); });
        p.txtCrystal = AddText(*p.btnRelifeCrystal->gameObject(), "TxtCrystal");
        p.btnRelifeVideo = AddButton(*frame, "BtnRelifeVideo", [] { RevivePurchase::ClickRelifeVideo(); });
        VideoStateAutoCheck::AddTo(*p.btnRelifeVideo, VideoPlace::Rivive);
        // Skip goes through a reference because the button's action needs this popup; the revive
        // buttons call static actions that look the popup up themselves.
        p.btnSkip = AddButton(*frame, "BtnSkip", [self] {
            if (UISaveMe* popup = self.get()) popup->ClickSkip();
        });
        // Every revive stays hidden until the opening decides which ones this game over offers.
        for (engine::Button* b : {p.btnRelifeFree.get(), p.btnRelifeGold.get(), p.btnRelifeCrystal.get(),
                                  p.btnRelifeVideo.get()}) {
            b->gameObject()->SetActive(false);
        }
        // Rows find their objects by path, so the names given above and the paths here and in the
        // labels must match. Gold and crystal share a row: 360 wide at -200 and 200, they span
        // -380 to -20 and 20 to 380.
        static constexpr screenkit::Spot kLayout[] = {
            // Skip in the top right corner, wide enough for its word in every language.
            {"Frame/TxtResurrect", 0, 320, 700, 80},
            {"Frame/BtnSkip", 280, 420, 230, 90},
            {"Frame/CountSave", 0, 130, 300, 300},
            {"Frame/CountSave/ImgAround", 0, 0, 300, 300},
            {"Frame/CountSave/TxtCountdown", 0, 0, 200, 100},
            {"Frame/BtnRelifeFree", 0, -140, 500, 110},
            {"Frame/BtnRelifeGold", -200, -270, 360, 110},
            {"Frame/BtnRelifeCrystal", 200, -270, 360, 110},
            {"Frame/BtnRelifeVideo", 0, -390, 500, 100},
        };
        screenkit::LayOut(root, kLayout);
        screenkit::AddLabel("btn_skip", root, "Frame/BtnSkip");
        screenkit::AddLabel("btn_revive_free", root, "Frame/BtnRelifeFree");
        screenkit::AddLabel("btn_revive_video", root, "Frame/BtnRelifeVideo");
    });
}
