#include "round/endscreens/UIEndlessManager.h"

#include <string>

#include "enemies/endless/EndlessLevelGenerator.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "profile/GoldInapp.h"

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

}  // namespace

void UIEndlessManager::OnEnable() {
    CheckProgress();
    if (EndlessLevelGenerator::IsResetFinalMilstone()) {
        InvokeRepeating("CheckProgress", kRecheckDelay, kRecheckRate, [this] { CheckProgress(); });
        Invoke("StopCheck", kRecheckFor, [this] { StopCheck(); });
    }
}

void UIEndlessManager::StopCheck() { CancelInvoke("CheckProgress"); }

void UIEndlessManager::CheckProgress() {
    EndlessLevelGenerator* gen = EndlessLevelGenerator::Instance();
    int m = EndlessLevelGenerator::GetSaveMileStone();
    const bool rewound = EndlessLevelGenerator::IsResetFinalMilstone();
    if (gen->IsReachAllMileStone()) {
        EndlessLevelGenerator::ResetFinalMileStone();
        EndlessLevelGenerator::ResetWaveIndex();
        EndlessLevelGenerator::ResetHighestWave();
        gen->SaveEndless();
        m = EndlessLevelGenerator::GetSaveMileStone();
    }
    if (engine::GameObject* done = endlessComplete.get()) done->SetActive(false);
    if (engine::Image* bar = progress.get()) bar->SetFillAmount(gen->GetStageProgress(m));
    SetText(startPoint, "0");
    SetText(targetPoint, std::to_string(gen->GetTargetMileStone(m)));
    SetText(stateButtonText, rewound ? screenkit::Localize(std::string_view("pvp_button_replay"))
                                     : screenkit::Localize(LocalizationKey::msg_stage) + " " + std::to_string(m));
    const EndlessRewardInfo info = gen->GetRewardInfo(m - 1);
    const std::string amount = GoldInapp::FormatBalance(info.quality);
    for (size_t i = 0; i < rewardQualityTexts.size(); ++i) {
        if (engine::Text* t = rewardQualityTexts[i].get()) {
            t->gameObject()->SetActive(false);
            t->SetText(info.quality <= 999 ? "x" + amount : amount);
        }
        if (engine::GameObject* g = groupReward[i].get()) g->SetActive(false);
    }
    const auto type = static_cast<size_t>(info.type);
    if (type < groupReward.size()) {
        if (engine::GameObject* g = groupReward[type].get()) g->SetActive(true);
        if (engine::Text* t = rewardQualityTexts[type].get()) t->gameObject()->SetActive(true);
    }
    SetText(endlessPoint,
            screenkit::Localize(LocalizationKey::txt_endless_points) + ": " + std::to_string(gen->GetTotalPoints(m)));
}
