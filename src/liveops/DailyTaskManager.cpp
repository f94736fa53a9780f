/*
 * Counts the gold earned per mode for one task day, pays four claim steps from the sum and draws
 * both on a panel. The counters are statics mirrored in preferences, and they mean nothing until
 * StartCheck has either reset or reloaded them, so the entry points that need them run it first
 * when dayChecked is false. A click goes through ClickStep to Claim, and the panel is redrawn only
 * if something was paid.
 */
#include "liveops/DailyTaskManager.h"

#include <algorithm>
#include <string>

#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/DateTime.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"

namespace {

namespace k = stored_keys;

// The four claim steps; from VIP 10 each pays its reward a second time.
struct Step {
    int sum;
    int gold;
    int crystal;
    const char* flag;
};
constexpr Step kClaimSteps[DailyTaskManager::kSteps] = {
    {1000, 500, 0, k::CLICK_ONE},
    {2000, 1000, 0, k::CLICK_TWO},
    {3000, 2000, 0, k::CLICK_THREE},
    {4000, 3000, 1, k::CLICK_FOUR},
};
constexpr int kVipDouble = 10;

// Clamping the amount before adding keeps the sum at 2000 or less, so it cannot overflow: 700 plus
// 450 is stored as 1000. It writes even when the amount is 0, which StartNew relies on.
void Add(int& counter, int amount, const char* key) {
    counter = std::min(counter + std::clamp(amount, 0, DailyTaskManager::kCap), DailyTaskManager::kCap);
    engine::Prefs::SetInt(key, counter);
}

}  // namespace

void DailyTaskManager::UpdateData(int gCampaign, int gEndless, int gBoss, int gPVP) {
    // A round's gold lands on today's task day: the day is looked at before the first add.
    if (!dayChecked) StartCheck();
    Add(goldCampaign, gCampaign, k::DT_CAMPAIGN);
    Add(goldEndless, gEndless, k::DT_ENDLESS);
    Add(goldBoss, gBoss, k::DT_BOSS);
    Add(goldPVP, gPVP, k::DT_PVP);
}

void DailyTaskManager::StartCheck() {
    // Set before anything else because StartNew calls UpdateData, which would otherwise come back
    // here without end.
    dayChecked = true;
    const DateTime now = DateTime::DeviceNow();
    const int today = now.Parts().dayOfYear;
    const int year = now.Year();
    const int day = engine::Prefs::GetInt(k::DAY, 0);
    // The year decides before the day, as the day of the year starts over: a stored day 365 is
    // still older than day 2 of the next year.
    const int storedYear = engine::Prefs::GetInt(k::YEAR, 0);
    // The task day is stored when it starts, so a later day resets and the same day reloads (an
    // unset day starts one now rather than never resetting).
    if (day == 0 || storedYear < year || (storedYear == year && day < today)) {
        StartNew();
        return;
    }
    // The same day reloads; a stored day ahead of the clock (set back) keeps what is stored.
    UpdateValue();
}

void DailyTaskManager::StartNew() {
    const DateTime now = DateTime::DeviceNow();
    goldCampaign = goldEndless = goldBoss = goldPVP = 0;
    dayChecked = true;
    // Adds nothing, but stores the four counters just set to zero.
    UpdateData(0, 0, 0, 0);
    coutMake = 0;
    for (const Step& s : kClaimSteps) engine::Prefs::SetInt(s.flag, 0);
    engine::Prefs::SetInt(k::COUT_MAKE, 0);
    engine::Prefs::SetInt(k::DAY, now.Parts().dayOfYear);
    engine::Prefs::SetInt(k::YEAR, now.Year());
}

void DailyTaskManager::UpdateValue() {
    // Clamped on reading so that Add can count on a counter between 0 and kCap.
    goldCampaign = std::clamp(engine::Prefs::GetInt(k::DT_CAMPAIGN, 0), 0, kCap);
    goldEndless = std::clamp(engine::Prefs::GetInt(k::DT_ENDLESS, 0), 0, kCap);
    goldBoss = std::clamp(engine::Prefs::GetInt(k::DT_BOSS, 0), 0, kCap);
    goldPVP = std::clamp(engine::Prefs::GetInt(k::DT_PVP, 0), 0, kCap);
    coutMake = std::clamp(engine::Prefs::GetInt(k::COUT_MAKE, 0), 0, kSteps);
}

bool DailyTaskManager::GetNotifiCation() {
    if (!dayChecked) StartCheck();
    // True when the sum reaches 1000 times the claims made plus one. A sum of 2300 gives true
    // after one claim and false after two; after four claims even the full 4000 gives false.
    return GetAllGoldMake() - 1000 >= coutMake * 1000;
}

bool DailyTaskManager::Claimed(int step) {
    if (step < 1 || step > kSteps) return false;
    return engine::Prefs::GetInt(kClaimSteps[step - 1].flag, 0) == 1;
}

int DailyTaskManager::Claim(int step) {
    if (!dayChecked) StartCheck();
    if (step < 1 || step > kSteps || Claimed(step)) return 0;
    const Step& s = kClaimSteps[step - 1];
    if (GetAllGoldMake() < s.sum) return 0;
    engine::Prefs::SetInt(s.flag, 1);
    // From VIP 10 step 4 pays 3000 gold and 1 crystal twice, and the method returns 6000, the gold
    // alone. Every step pays some gold, so a result of 0 can only mean that nothing was paid.
    const int payments = ItemManager::vip >= kVipDouble ? 2 : 1;
    for (int i = 0; i < payments; ++i) {
        GoldInapp::UpdateGold(s.gold, CollectGold::DailyQuest);
        if (s.crystal > 0) GoldInapp::UpdateCrystal(s.crystal, CollectCrystal::DailyQuest);
    }
    coutMake = std::min(coutMake + 1, kSteps);
    engine::Prefs::SetInt(k::COUT_MAKE, coutMake);
    AnalysticManager::Instance()->LogEvent("DailyTask", {{"Value", std::to_string(step)}});
    return s.gold * payments;
}

void DailyTaskView::Start() { Refresh(); }

void DailyTaskView::Refresh() {
    using D = DailyTaskManager;
    if (!D::dayChecked) D::StartCheck();
    // In the order of views, with boss before endless, unlike the parameters of UpdateData.
    const int counters[4] = {D::goldCampaign, D::goldBoss, D::goldEndless, D::goldPVP};
    for (size_t i = 0; i < 4; ++i) {
        if (engine::Image* v = views[i].get()) v->SetFillAmount(static_cast<float>(counters[i]) / D::kCap);
    }
    if (engine::Image* v = views[4].get()) v->SetFillAmount(static_cast<float>(D::GetAllGoldMake()) / (4.0f * D::kCap));
    const int sum = D::GetAllGoldMake();
    if (engine::Text* t = txtTotal.get())
        t->SetText(screenkit::Localize("txt_daily_gold_total", screenkit::Thousands(sum), screenkit::Thousands(4 * D::kCap)));
    // The same VIP rule as in Claim, so the amounts shown match what is paid; a change to one
    // needs the other.
    const int payments = ItemManager::vip >= kVipDouble ? 2 : 1;
    for (int step = 1; step <= D::kSteps; ++step) {
        const size_t i = static_cast<size_t>(step - 1);
        if (engine::Text* t = txtGold[i].get()) t->SetText(screenkit::Thousands(kClaimSteps[i].gold * payments));
        if (engine::Text* t = txtCrystal[i].get()) {
            t->SetText(screenkit::Thousands(kClaimSteps[i].crystal * payments));
            t->gameObject()->SetActive(kClaimSteps[i].crystal > 0);
        }
        // Each step depends only on the sum and its own flag, so step 2 can be claimed before step
        // 1.
        const bool reached = sum >= kClaimSteps[i].sum;
        const bool claimed = D::Claimed(step);
        if (engine::Text* t = txtClaim[i].get())
            t->SetText(screenkit::Localize(std::string_view(claimed ? "btn_done" : "btn_claim")));
        if (engine::Button* b = buttons[i].get()) b->SetInteractable(reached && !claimed);
    }
}

void DailyTaskView::ClickStep(int step) {
    const int gold = DailyTaskManager::Claim(step);
    if (gold == 0) return;
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_CLICK_GETCOINDAILY);
    Refresh();
}
