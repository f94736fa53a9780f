/*
 * Keeps the endless tab's progress panel in step with the generator's saved milestone. Build
 * creates the widgets in code and stores references to them in the component, and CheckProgress
 * later fills them. Each check reads the generator afresh, rewinds the saved run once the last
 * milestone is passed, then writes the bar, texts and reward pictures for one milestone number.
 * OnEnable runs a check at once and, while the generator reports a reset final milestone, repeats
 * it for a few seconds.
 */
#include "round/endscreens/UIEndlessManager.h"

#include <string>

#include "enemies/endless/EndlessLevelGenerator.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"
#include "profile/GoldInapp.h"

namespace {

// A reference that is empty or whose text is gone is skipped, so a missing widget doesn't stop the
// rest of the panel from being filled.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

}  // namespace

void UIEndlessManager::OnEnable() {
    CheckProgress();
    // Asked after the first check, so a rewind made by that check is taken into account here.
    if (EndlessLevelGenerator::IsResetFinalMilstone()) {
        // Rechecks start at 0.1 s and follow every 0.2 s until StopCheck at 3 s, about fifteen in
        // all. The name given here is the key StopCheck cancels by, so the two strings must stay
        // equal.
        InvokeRepeating("CheckProgress", kRecheckDelay, kRecheckRate, [this] { CheckProgress(); });
        Invoke("StopCheck", kRecheckFor, [this] { StopCheck(); });
    }
}

void UIEndlessManager::StopCheck() { CancelInvoke("CheckProgress"); }

void UIEndlessManager::CheckProgress() {
    EndlessLevelGenerator* gen = EndlessLevelGenerator::Instance();
    int m = EndlessLevelGenerator::GetSaveMileStone();
    // Read before the rewind below, so the button caption of this pass follows the state found on
    // entry; what the rewind changes can show in the next check.
    const bool rewound = EndlessLevelGenerator::IsResetFinalMilstone();
    // The save comes after the three resets so that it runs on the values they leave. The
    // milestone is then read again, because the number fetched above dates from before the rewind.
    if (gen->IsReachAllMileStone()) {
        EndlessLevelGenerator::ResetFinalMileStone();
        EndlessLevelGenerator::ResetWaveIndex();
        EndlessLevelGenerator::ResetHighestWave();
        gen->SaveEndless();
        m = EndlessLevelGenerator::GetSaveMileStone();
    }
    if (engine::GameObject* done = endlessComplete.get()) done->SetActive(false);
    // The bar, its end label, the reward and the points take the same m, so they describe one
    // milestone.
    if (engine::Image* bar = progress.get()) bar->SetFillAmount(gen->GetStageProgress(m));
    SetText(startPoint, "0");
    // The bar runs to the milestone's wave: its end says so.
    SetText(targetPoint, screenkit::Localize(std::string_view("msg_wave"), std::to_string(gen->GetTargetMileStone(m))));
    SetText(stateButtonText, rewound ? screenkit::Localize(std::string_view("pvp_button_replay"))
                                     : screenkit::Localize(LocalizationKey::msg_stage, std::to_string(m)));
    // Rewards are looked up one below the milestone number: with milestone 3 saved, the caption
    // names stage 3 and the reward asked for is number 2.
    const EndlessRewardInfo info = gen->GetRewardInfo(m - 1);
    const std::string amount = GoldInapp::FormatBalance(info.quality);
    // Everything is hidden first because the previous check may have shown another kind of reward.
    // Each text gets the amount, with an "x" in front up to 999 and without it from 1000 on.
    for (size_t i = 0; i < rewardQualityTexts.size(); ++i) {
        if (engine::Text* t = rewardQualityTexts[i].get()) {
            t->gameObject()->SetActive(false);
            t->SetText(info.quality <= 999 ? "x" + amount : amount);
        }
        if (engine::GameObject* g = groupReward[i].get()) g->SetActive(false);
    }
    // The reward kind is the index into both arrays. A value outside the four slots, a negative
    // one included since the cast makes it huge, leaves no reward showing.
    const auto type = static_cast<size_t>(info.type);
    if (type < groupReward.size()) {
        if (engine::GameObject* g = groupReward[type].get()) g->SetActive(true);
        if (engine::Text* t = rewardQualityTexts[type].get()) t->gameObject()->SetActive(true);
    }
    SetText(endlessPoint,
            screenkit::Localize(LocalizationKey::txt_endless_points) + ": " + std::to_string(gen->GetTotalPoints(m)));
}

namespace {

// The panel above the tab's play button: the milestone's reward at the top, the bar from 0 to
// the milestone's wave target, and the points the run has made so far.
constexpr screenkit::Spot kProgressLayout[] = {
    {"StageProgress", 0, 420, 900, 340},
    screenkit::Rows("StageProgress/Reward{}", -90, 100, 110, 110, 4),
    screenkit::Rows("StageProgress/TxtReward{}", 90, 100, 220, 70, 4),
    {"StageProgress/EndlessComplete", 0, 100, 700, 70},
    {"StageProgress/BarTrack", 0, 0, 640, 44},
    {"StageProgress/Bar", 0, 0, 640, 44},
    {"StageProgress/TxtStart", -380, 0, 90, 60},
    {"StageProgress/TxtTarget", 385, 0, 120, 60},
    {"StageProgress/RewardTitle", 0, 190, 600, 60},
    {"StageProgress/TxtPoints", 0, -100, 800, 70},
};

// Indexed by reward kind, as groupReward is: reordering the pictures without the kinds would show
// the wrong one.
constexpr const char* kRewardPictures[4] = {"IconGold", "IconCrystal", "CardNormal", "CardEpic"};

}  // namespace

// The child names given here must match the paths in kProgressLayout, which places them by name.
// Picture i and amount text i belong to the same reward kind.
UIEndlessManager* UIEndlessManager::Build(engine::GameObject& tab, engine::GameObject& playButton) {
    engine::GameObject* panel = VASKPlugins::AddUiChild(tab, "StageProgress");
    auto* manager = panel->AddComponent<UIEndlessManager>();
    for (size_t i = 0; i < manager->groupReward.size(); ++i) {
        manager->groupReward[i] =
            screenkit::AddPicture(*panel, "Reward" + std::to_string(i), kRewardPictures[i], {110, 110})->gameObject();
        engine::Text* amount = VASKPlugins::AddText(*panel, "TxtReward" + std::to_string(i));
        amount->SetAlignment(engine::TextAnchor::MiddleLeft);
        manager->rewardQualityTexts[i] = amount;
    }
    // What the milestone's reward is for, over it.
    screenkit::AddCaption(*panel, "RewardTitle", "title_reward", {600, 60}, 32);
    manager->endlessComplete = VASKPlugins::AddText(*panel, "EndlessComplete")->gameObject();
    manager->endlessComplete->SetActive(false);
    // The bar's track, so that an empty bar still reads as a bar between its two ends.
    VASKPlugins::AddImage(*panel, "BarTrack")->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.18f));
    engine::Image* bar = VASKPlugins::AddImage(*panel, "Bar");
    // As a filled image the bar draws just the share CheckProgress sets: a quarter covers 160 of
    // its 640 units.
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillOrigin(0);
    manager->progress = bar;
    manager->startPoint = VASKPlugins::AddText(*panel, "TxtStart");
    manager->targetPoint = VASKPlugins::AddText(*panel, "TxtTarget");
    manager->endlessPoint = VASKPlugins::AddText(*panel, "TxtPoints");
    for (const auto& text : {manager->startPoint, manager->targetPoint, manager->endlessPoint}) {
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
    engine::Text* caption = VASKPlugins::AddText(playButton, "TxtStage");
    auto* rect = engine::RectTransform::Of(caption->gameObject());
    // Anchored to the button's corners with no extra size, the caption covers the button exactly
    // and follows its size. It hangs under the button, not the panel, so the layout table has no
    // entry for it.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    caption->SetAlignment(engine::TextAnchor::MiddleCenter);
    manager->stateButtonText = caption;
    // Comes last, once the children named in the table exist.
    screenkit::LayOut(tab, kProgressLayout);
    return manager;
}
