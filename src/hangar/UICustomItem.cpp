/*
 * Runs the loadout screen before a round: the player takes consumables and a start ship, sets the
 * campaign difficulty, follows the weekly quest and launches. Picks leave the stock as they are
 * made and live in ItemManager's static state, so closing has to give them back while launching
 * keeps them; handBackOnHide decides which of the two Hide does. Start restores the picks of the
 * last launch, then derives the difficulty index, on which the prices, the gold award and the star
 * condition depend. ClickStart leads to LaunchEndless or PlayCampaign, sometimes by way of a
 * dialog or a recommendation, and both record the picks for the next opening.
 */
#include "hangar/UICustomItem.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/RewardRunner.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/GameContext.h"
#include "framework/time/TimeFromToGoogle.h"
#include "hangar/HangarUi.h"
#include "hangar/ShipRecommender.h"
#include "hangar/UIChooseLevel.h"
#include "hangar/UIChooseSpaceship.h"
#include "hangar/WeeklyQuest.h"
#include "round/items/DialogItemManager.h"
#include "liveops/UIRecommnedGun.h"
#include "liveops/WeekyQuestManager.h"
#include "player/Player.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/results/EndGameGoldManager.h"
#include "services/AnalysticManager.h"
#include "services/FBRemoteConfigManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// Both tables are indexed by RecommentItem, so their order must follow that enum. The names are
// also part of the stored hint keys: renaming one would make its hint count as not yet shown.
constexpr const char* kItemNames[6] = {"ItemBullet", "ItemSuper", "ItemHeath", "ItemBomb", "ItemShield", "ItemSpaceShip"};
constexpr const char* kRecordKeys[6] = {stored_keys::RECORD_ITEM_POWER_UP,    stored_keys::RECORD_ITEM_SUPER_POWER,
                                        stored_keys::RECORD_ITEM_LIFE,        stored_keys::RECORD_ITEM_ACTIVE_BOOM,
                                        stored_keys::RECORD_ITEM_ACTIVE_INVI, stored_keys::RECORD_ITEM_START_SHIP};

// A level with nothing stored reads as 1, which PlayCampaign accepts for difficulty 1 but not for
// difficulty 2.
int PassValue(int level) { return DecodeData::Get(GAMESTATE::PASS_CAMPAIGN + std::to_string(level), 1); }
int LevelReached() { return DecodeData::Get(GAMESTATE::LEVEL, 0); }
int NumSpaceship(int ship) { return engine::Prefs::GetInt(stored_keys::NUM_SPACESHIP + std::to_string(ship), 0); }

// These two helpers let a screen leave out a widget: an empty reference is skipped.
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
void SetActive(const engine::Ref<engine::GameObject>& o, bool v) {
    if (o) o->SetActive(v);
}

}  // namespace

// Raises a price by 30 or 60 percent and cuts it down to a multiple of 500; other difficulties
// leave it alone. At difficulty 2 a price of 1000 becomes 1600 and then 1500, while 500 becomes
// 800 and falls back to 500. A scaled value under 500 comes out as 0.
int UICustomItem::ScalePrice(int c, int difficulty) {
    if (difficulty != 1 && difficulty != 2) return c;
    const float m = difficulty == 1 ? 1.3f : 1.6f;
    const float scaled = static_cast<float>(c) * m / 500.0f;
    return static_cast<int>(std::trunc(scaled)) * 500;
}

// Stars needed to play a level at difficulty d, in steps of ten. The integer division makes the
// step shorter as d rises: 8 levels at 0, 6 at 1, 4 at 2. Level 50 at d 2 gives 50 / 4 = 12, plus
// 1 is 13, so 130 + 10, and the late-level extra of 60 makes 200. A d of 4 would divide by zero;
// index is kept within 0..2.
int UICustomItem::ConditionStar(int level, int d) {
    int star = (level / (8 - 2 * d) + d / 2) * 10 + 10;
    if (level >= 100 && d == 1) star += 30;
    else if (level >= 50 && d == 2) star += 60;
    return star;
}

std::string UICustomItem::HintKey(RecommentItem item) { return std::string(stored_keys::IS_USED_PREFIX) + kItemNames[item]; }

// The VIP level from which a start ship needs no stored use; it must agree with
// UIChooseSpaceship::FreeAtVip, or the restored pick and the chooser would follow different rules.
int UICustomItem::FreeShipVip(int ship) { return ship <= 3 ? 3 : ship + 2; }

// Has to run before the first use of picker_, which writes its labels and reports each choice
// through what is bound here. The cast in onChosen relies on Pick and RecommentItem numbering the
// five consumables alike.
void UICustomItem::BindPicker() {
    picker_.owner = this;
    picker_.labels = {txtBullet, txtSuper, txtHealth, txtBomb, txtShield};
    picker_.panelBomb = panelUniqueItemBomb;
    picker_.panelShield = panelUniqueItemShield;
    picker_.onChosen = [this](Pick item, bool chosen) { ShowChosen(static_cast<RecommentItem>(item), chosen); };
}

// Takes the startShip form, not the ship number: 0 gives the picture of ship 1, 4 that of ship 5.
std::string UICustomItem::ShipPicture(int startShip) { return "UI/Ships/Ship" + std::to_string(startShip + 1); }

// A running event overrides the week. Weeks below 1 use the first picture; there is no upper limit
// here.
std::string UICustomItem::QuestPicture(int week, bool event) {
    return event ? std::string("IconQuestEvent") : "IconQuest" + std::to_string(week < 1 ? 1 : week);
}

void UICustomItem::ShowChosen(RecommentItem item, bool chosen) {
    if (engine::Image* frame = imgFrames[static_cast<size_t>(item)].get()) {
        frame->SetSprite(chosen ? kSprSelect : kSprUnSelect);
        // The chosen frame glows warm, so the items taken stand out from the rest at a glance.
        frame->SetColor(chosen ? engine::Color{1.0f, 0.78f, 0.25f, 1.0f} : engine::Color::white());
    }
}

void UICustomItem::StopHint(RecommentItem item) { SetActive(animatorItem[static_cast<size_t>(item)], false); }

// --- opening ---

void UICustomItem::Show(bool endless) {
    isEndless = endless;
    // Stays set until OnDestroy clears it, so hiding the screen alone does not reset it.
    ItemManager::isShowBoosterPopup = true;
    SetActive(botContentCampaign, !endless);
    SetActive(titleCampaign, !endless);
    SetActive(botContentEndless, endless);
    if (btnStart) {
        // Old listeners go first; otherwise a second Show would leave two of them and one click
        // would start twice, perhaps once in each mode.
        btnStart->onClick.RemoveAllListeners();
        engine::Ref<UICustomItem> self(this);
        btnStart->onClick.AddListener([self, endless] { if (self) self->ClickStart(endless); });
    }
    BasePopup::Show(nullptr, true, nullptr);
}

void UICustomItem::Start() {
    // The order matters from here on: the picker is bound before its labels are written, and
    // UpdateValueItem clears the start ship before AutoRecommentItem may pick one. Swapped, the
    // restored ship would be wiped after its use had been spent.
    BindPicker();
    ItemManager::shipRecommend = 0;
    UpdateValueItem();
    AutoRecommentItem();
    CheckRecommentItem();
    SetText(txtLevelCampaign, screenkit::Localize("title_level_with_value", std::to_string(GameManager::levelScene)));
    // The stored pass value doubles as the opening difficulty: 0 and 1 open at that difficulty, 2
    // and above at 2.
    index = PassValue(GameManager::levelScene);
    if (index > 2) index = 2;
    if (index < 0) index = 0;
    UpdateUI();
    // Needs the final index and may run only once per screen, since it writes over the costs it
    // reads.
    ScalePrices();
    // The weekly quest opens at stored level 11; below that the lock covers it and neither quest
    // panel shows.
    if (LevelReached() >= 11) {
        SetActive(lockQuest, false);
        OpenQuestPanel();
    } else {
        SetActive(lockQuest, true);
        SetActive(questEnable, false);
        SetActive(questDisable, false);
    }
    if (btnClaim) {
        engine::Ref<UICustomItem> self(this);
        btnClaim->onClick.RemoveAllListeners();
        btnClaim->onClick.AddListener([self] { if (self) self->ClaimWeekyQuest(); });
    }
}

// --- weekly quest panel ---

void UICustomItem::OpenQuestPanel() {
    ItemManager::Instance()->UpdateTimeWeekyQuest();
    // Sets countWaitting, which both the countdown flag and CheckCurrentQuest read next.
    UpdateTime();
    isCountTime = countWaitting > TimeSpan{};
    CheckCurrentQuest();
}

// The wait is the stored end time minus now, so zero or a negative span means the quest is open.
void UICustomItem::UpdateTime() {
    const DateTime now = ItemManager::Now();
    timeWaittingQuest = ItemManager::ReadTimestamp(stored_keys::TIME_WAITTING_QUEST, now);
    countWaitting = timeWaittingQuest - now;
}

// Fills the panel from two numbers that may differ: the current quest supplies target and rewards,
// the current week the picture and the item's name. Whether the quest shows as open depends on
// countWaitting, so UpdateTime has to come first. A quest without a record leaves the panel in its
// disabled state.
void UICustomItem::CheckCurrentQuest() {
    currentWeek = ItemManager::GetCurrentWeek();
    currentQuest = hangar::WeeklyQuest::Current();
    if (engine::Image* item = imgItemQuest.get()) item->SetSprite(QuestPicture(currentWeek, ItemManager::isCurrentEvent));
    const WeekyQuest* q = hangar::WeeklyQuest::Record(currentQuest);
    if (!q) {
        engine::Log::Warning("Loadout: no weekly quest " + std::to_string(currentQuest));
        SetActive(requireObj, false);
        SetActive(questEnable, false);
        SetActive(questDisable, true);
        return;
    }
    SetText(txtValueTicket, "x" + std::to_string(q->reward1));
    SetText(txtValueCoin, screenkit::Thousands(q->reward2));
    if (engine::Image* coin = imgQuestCoin.get()) coin->SetSprite(RewardPicture(currentQuest));
    if (countWaitting <= TimeSpan{}) {
        SetActive(requireObj, true);
        SetActive(questEnable, true);
        SetActive(questDisable, false);
        // The quest item is named after the week (the seasonal item while its event runs).
        const WeekyQuest* week = hangar::WeeklyQuest::Record(currentWeek);
        // Without a record for the week, the name comes from the quest itself.
        const std::string name = ItemManager::isCurrentEvent ? "txt_lifebuoy" : (week ? week->questName : q->questName);
        SetText(txtDesQuest, screenkit::Localize("txt_collect_weeky") + " <Color=#13FF00FF>" + screenkit::Localize(name) + "</Color>");
        const int progress = hangar::WeeklyQuest::Progress();
        // Progress beyond the target is shown capped: 37 collected of 30 reads 30/30, and the
        // claim button appears.
        if (progress >= q->target) {
            SetText(txtQuestTarget, std::to_string(q->target) + "/" + std::to_string(q->target));
            if (btnClaim) btnClaim->gameObject()->SetActive(true);
        } else {
            SetText(txtQuestTarget, std::to_string(progress) + "/" + std::to_string(q->target));
            if (btnClaim) btnClaim->gameObject()->SetActive(false);
        }
    } else {
        SetActive(requireObj, false);
        SetActive(questEnable, false);
        SetActive(questDisable, true);
        SetText(txtQuestTarget, "0/" + std::to_string(q->target));
    }
}

void UICustomItem::Update() {
    // Only a running countdown needs work per frame; the expired branch below switches it off
    // again, so it runs once per wait.
    if (!isCountTime) return;
    const DateTime now = ItemManager::Now();
    if (countWaitting <= TimeSpan{}) {
        SetActive(questEnable, true);
        SetActive(questDisable, false);
        // Hidden first because CheckCurrentQuest, called next, shows the button again if the
        // target is already met.
        if (btnClaim) btnClaim->gameObject()->SetActive(false);
        CheckCurrentQuest();
        const auto& cooldown = ItemManager::timeCooldownQuest;
        const int q = currentQuest;
        // Quests count from 1 and the table from 0, so quest 3 reads entry 2. A quest outside the
        // table gets 0 seconds.
        const int seconds = q >= 1 && q <= static_cast<int>(cooldown.size()) ? cooldown[static_cast<size_t>(q - 1)] : 0;
        timeWaittingQuest = now + TimeSpan::FromWholeSeconds(seconds);
        // Stored under its own key; UpdateTime reads TIME_WAITTING_QUEST instead.
        ItemManager::WriteTimestamp(stored_keys::COUNT_DOWN_WEEKY_QUEST, timeWaittingQuest);
        isCountTime = false;
        return;
    }
    // If this reaches zero or less, the branch above handles it on the next frame.
    countWaitting = timeWaittingQuest - now;
    // The text changes once a second; rebuilding it every frame would allocate each frame.
    const int64_t second = static_cast<int64_t>(countWaitting.TotalSeconds());
    if (second == shownWaitSecond_) return;
    shownWaitSecond_ = second;
    // Whole days are split off before the rest goes to the clock: 97200 seconds are 1 day plus
    // 10800 seconds, so the clock part covers 3 hours.
    if (countWaitting.Days() >= 1) {
        SetText(txtTimeNextQuest, std::to_string(countWaitting.Days()) + " Days  " +
                                      hangar::WeeklyQuest::Clock(countWaitting - TimeSpan::FromWholeSeconds(countWaitting.Days() * 86400)));
    } else {
        SetText(txtTimeNextQuest, hangar::WeeklyQuest::Clock(countWaitting));
    }
}

void UICustomItem::ClaimWeekyQuest() {
    PlayClickSound();
    // Read before the claim, so the event logged below names the quest that was open at the click,
    // whatever Claim changes.
    const int q = hangar::WeeklyQuest::Current();
    // Hidden before claiming, so a second click cannot claim again.
    if (btnClaim) btnClaim->gameObject()->SetActive(false);
    auto claimed = hangar::WeeklyQuest::Claim("X2WeeklyQuest", [](int quest) {
        // The doubled reward is a second grant of the same reward, a moment after the video; on
        // the surviving runner, so leaving this screen meanwhile keeps the grant.
        ItemManager::SetDailyVideoWatched(1);
        RewardRunner::After(0.1f, [quest] { hangar::WeeklyQuest::ShowRewardWeekyQuest(quest, true); });
    });
    // A result of quest 0 means nothing was claimed: no event is logged and the countdown is left
    // alone.
    if (claimed.quest == 0) return;
    AnalysticManager::Instance()->LogEvent("Quest", {{"quest", std::to_string(q)}});
    if (q == 12) SetActive(requireObj, false);
    auto* levelSelect = UIChooseLevel::instance.get();
    // The level select refreshes its own wait before CheckQuestAvailable fills its widget further
    // down.
    if (claimed.restWaits && levelSelect) levelSelect->UpdateTime();
    UpdateTime();
    // Update takes over from here: it counts the new wait down or, if none is left, opens the
    // quest on its next run.
    isCountTime = true;
    CheckCurrentQuest();
    if (levelSelect) levelSelect->CheckQuestAvailable();
}

void UICustomItem::ScalePrices() {
    costBullet = ScalePrice(costBullet, index);
    costSuper = ScalePrice(costSuper, index);
    costHealth = ScalePrice(costHealth, index);
    costBomb = ScalePrice(costBomb, index);
    costShield = ScalePrice(costShield, index);
}

// Resets the display and the ship pick for a fresh screen. The pick is dropped without returning
// its use; HandBack is the path that returns it.
void UICustomItem::UpdateValueItem() {
    picker_.LabelAll();
    ChangeImageSpaceship(0, false);
    ItemManager::startShip = 0;
}

// Takes again what RecordItemInGame stored at the last launch, as far as the stock or the VIP
// level still allows. From an item's free VIP level the amount passed to Choose is 0 instead of 1:
// VIP 7 for the bomb, 8 for the shield, 9 for super and 10 for life. The bullet has no such level
// and needs stock.
void UICustomItem::AutoRecommentItem() {
    auto recorded = [](int i) { return engine::Prefs::GetInt(kRecordKeys[i], 0); };
    const int vip = ItemManager::vip;
    if (recorded(ItemBullet) != 0 && ItemManager::numPower >= 1) Choose(ItemBullet, 1);
    if (recorded(ItemSuper) != 0 && (ItemManager::numSuper > 0 || vip >= 9)) Choose(ItemSuper, vip >= 9 ? 0 : 1);
    if (recorded(ItemHeath) != 0 && (ItemManager::numLife > 0 || vip >= 10)) Choose(ItemHeath, vip >= 10 ? 0 : 1);
    if (recorded(ItemBomb) != 0) {
        // A special kind re-chosen costs what choosing that kind costs.
        if (ItemManager::typeActiveBomb != 0) {
            // Kind 2 needs 3 bombs. With fewer, no bomb is chosen at all; there is no fallback to
            // the plain one.
            int need = ItemManager::typeActiveBomb + 1;
            if (ItemManager::numBoom >= need) Choose(ItemBomb, need);
        } else if (ItemManager::numBoom > 0 || vip >= 7) {
            Choose(ItemBomb, vip >= 7 ? 0 : 1);
        }
    }
    // A shield of a special kind is not restored here, whatever the stock.
    if (recorded(ItemShield) != 0 && ItemManager::typeActiveInvi == 0 && (ItemManager::numShield > 0 || vip >= 8)) {
        Choose(ItemShield, vip >= 8 ? 0 : 1);
    }
    for (int i = 0; i < 5; ++i) {
        const auto item = static_cast<Pick>(i);
        // Covers the consumables whose flag is set after the choices above and brings the picker's
        // tapped state, the saved stock and the label in line with them.
        if (hangar::ConsumablePicker::Flag(item)) {
            picker_.MarkTapped(item);
            hangar::ConsumablePicker::Save(item);
            picker_.Label(item);
        }
    }
    // The record holds startShip itself, so 1..9 stand for ships 2..10. The use is spent even when
    // VIP makes the ship free, as in the chooser, so its count can drop below 0.
    int r = recorded(ItemSpaceShip);
    if (r >= 1 && r <= 9 && (NumSpaceship(r + 1) >= 1 || vip >= FreeShipVip(r + 1))) {
        ItemManager::AddNumSpaceShip(r + 1, -1);
        ItemManager::startShip = r;
        ChangeImageSpaceship(r, true);
    }
}

// Tells whether a hint for the item would make sense: there is stock, or the VIP level makes it
// free. For the ship, one stored use of any ship from 2 to 10 is enough, or VIP 3, where the first
// ships become free.
bool UICustomItem::CheckHasItem(RecommentItem item) const {
    const int vip = ItemManager::vip;
    switch (item) {
        case ItemBullet: return ItemManager::numPower > 0;
        case ItemSuper: return ItemManager::numSuper > 0 || vip >= 9;
        case ItemHeath: return ItemManager::numLife > 0 || vip >= 10;
        case ItemBomb: return ItemManager::numBoom > 0 || vip >= 7;
        case ItemShield: return ItemManager::numShield > 0 || vip >= 8;
        case ItemSpaceShip:
            for (int s = 2; s <= 10; ++s) if (NumSpaceship(s) > 0) return true;
            return vip >= 3;
    }
    return false;
}

// After a loss, points at one item the player has not tried yet. It needs stored level 5 and the
// same level that was last lost. Items already hinted or clicked are passed over, and the first
// remaining one ends the search either way. If the player has none of it, nothing shows and its
// flag stays unset, so the next opening stops at the same item.
void UICustomItem::CheckRecommentItem() {
    if (LevelReached() < 5 || GameManager::levelScene != GAMESTATE::lastLoseLevel) return;
    for (int i = 0; i <= 5; ++i) {
        auto item = static_cast<RecommentItem>(i);
        if (engine::Prefs::GetInt(HintKey(item), 0) == 1) continue;
        if (CheckHasItem(item)) {
            SetActive(animatorItem[static_cast<size_t>(i)], true);
            engine::Prefs::SetInt(HintKey(item), 1);
        }
        return;
    }
}

// Brings everything that depends on index up to date; call it after each change of index. It also
// publishes the difficulty to GameManager, where the ship chooser reads it to scale its prices,
// and leaves conditionStar for the check in PlayCampaign.
void UICustomItem::UpdateUI() {
    SetActive(btnBack ? engine::Ref<engine::GameObject>(btnBack->gameObject()) : engine::Ref<engine::GameObject>{}, index != 0);
    SetActive(btnNext ? engine::Ref<engine::GameObject>(btnNext->gameObject()) : engine::Ref<engine::GameObject>{}, index != 2);
    for (int i = 0; i < 3; ++i) SetActive(txtMode[static_cast<size_t>(i)], i == index);
    GameManager::difficultLevelCampaign = index;
    const int level = GameManager::levelScene;
    const int award = GoldAward(level, index);
    SetText(txtGoldAward, screenkit::Thousands(award));
    if (engine::Prefs::GetInt(stored_keys::GOLDEN_SUBSCRIPTION, 0) == 1) {
        SetActive(goldBonusSub, true);
        // A subscription displays a fifth on top: an award of 1500 shows +300. Fractions are
        // dropped.
        SetText(txtGoldAwardBonus, "+" + screenkit::Thousands(static_cast<long long>(award * 0.2)));
    } else {
        SetActive(goldBonusSub, false);
        SetText(txtGoldAwardBonus, "");
    }
    conditionStar = ConditionStar(level, index);
    // Difficulty 0 has no star condition, although a figure is computed for it too.
    bool short_ = ItemManager::GetAllCurrentStar() < conditionStar && index != 0;
    SetActive(starRequire, short_);
    if (short_) SetText(txtRequire, std::to_string(conditionStar));
}

int UICustomItem::GoldAward(int level, int difficulty) {
    // A first win at this difficulty pays in full, a replay a tenth: what the round will pay.
    const int ratio = PassValue(level) < difficulty + 1 ? 1 : 10;
    return EndGameGoldManager{}.TotalCampainGoldReward(level, difficulty, ratio, ItemManager::vip);
}

// The number is in startShip form and counts only when isChoose is set; otherwise ship 1 is shown
// with a plain frame.
void UICustomItem::ChangeImageSpaceship(int ship, bool isChoose) {
    if (engine::Image* picture = imgSpaceship.get()) picture->SetSprite(ShipPicture(isChoose ? ship : 0));
    ShowChosen(ItemSpaceShip, isChoose);
}

void UICustomItem::ClickBackMode() {
    PlayClickSound();
    if (index > 0) --index;
    UpdateUI();
}

void UICustomItem::ClickNextMode() {
    PlayClickSound();
    if (index < 2) ++index;
    UpdateUI();
}

// --- items ---

void UICustomItem::ToggleItem(RecommentItem item) {
    StopHint(item);
    // The frame starts out plain; the picker reports a choice through onChosen, which lights it
    // again.
    ShowChosen(item, false);
    engine::Prefs::SetInt(HintKey(item), 1);
    // Has entries for the five consumables only, so the ship must not come through here;
    // ClickSpaceShip handles it.
    const int costs[5] = {costBullet, costSuper, costHealth, costBomb, costShield};
    picker_.Toggle(static_cast<Pick>(item), costs[item]);
}

void UICustomItem::ClickBullet() { ToggleItem(ItemBullet); }
void UICustomItem::ClickSuper() { ToggleItem(ItemSuper); }
void UICustomItem::ClickHealth() { ToggleItem(ItemHeath); }

// A player without the thunder bomb toggles the plain one directly. Otherwise the click goes to
// the picker's bomb kinds, and the price is passed later, in SelectUniqueBomb.
void UICustomItem::ClickBomb() {
    SetActive(panelUniqueItemShield, false);
    if (!hangar::ConsumablePicker::ThunderBombOwned()) return ToggleItem(ItemBomb);
    engine::Prefs::SetInt(HintKey(ItemBomb), 1);
    picker_.ClickBombKinds();
}

// Mirrors ClickBomb, except that the bomb panel is closed on the plain path only and the picker
// gets the price at once.
void UICustomItem::ClickShield() {
    if (!hangar::ConsumablePicker::SpecialShieldOwned()) {
        SetActive(panelUniqueItemBomb, false);
        return ToggleItem(ItemShield);
    }
    engine::Prefs::SetInt(HintKey(ItemShield), 1);
    picker_.ClickShield(costShield);
}

void UICustomItem::SelectUniqueBomb(int kind) { picker_.SelectBombKind(kind, costBomb); }

// Choosing another kind first gives back what the chosen one took.
void UICustomItem::SelectUniqueShield(int kind) { picker_.SelectShieldKind(kind, costShield, false); }

void UICustomItem::ClickSpaceShip() {
    PlayClickSound();
    StopHint(ItemSpaceShip);
    // The frame goes plain before the chooser opens; a pick there lights it again through
    // ChangeImageSpaceship.
    ShowChosen(ItemSpaceShip, false);
    engine::Prefs::SetInt(HintKey(ItemSpaceShip), 1);
    if (auto* chooser = UIChooseSpaceship::Instance()) chooser->Show();
}

// Called just before a launch, while the flags still describe the picks; AutoRecommentItem reads
// the result at the next opening. The ship is stored as its startShip number, the others as 0 or
// 1.
void UICustomItem::RecordItemInGame() {
    engine::Prefs::SetInt(kRecordKeys[ItemBullet], ItemManager::powerUp ? 1 : 0);
    engine::Prefs::SetInt(kRecordKeys[ItemSuper], ItemManager::superPower ? 1 : 0);
    engine::Prefs::SetInt(kRecordKeys[ItemHeath], ItemManager::life ? 1 : 0);
    engine::Prefs::SetInt(kRecordKeys[ItemBomb], ItemManager::activeBoom ? 1 : 0);
    engine::Prefs::SetInt(kRecordKeys[ItemShield], ItemManager::activeInvi ? 1 : 0);
    engine::Prefs::SetInt(kRecordKeys[ItemSpaceShip], ItemManager::startShip);
}

// --- play and close ---

void UICustomItem::ClickStart(bool endless) {
    PlayClickSound();
    auto* ctx = GameContext::Instance();
    if (ctx->isTutorial && FBRemoteConfigManager::Instance()->GetIntValue(RemoteConfigKey::tutorial_control) == 2) {
        ctx->isTutorial = false;
        Player::PassFirstToutorial();
    }
    // Set before the checks below, so it stays set even if they refuse the launch; OnDestroy then
    // leaves activeBoom alone.
    isClickPlay = true;
    ItemManager::isQuestAvaiable = questEnable && questEnable->activeSelf();
    if (endless) {
        if (LevelReached() < 4) {
            hangar::ShowMessage(screenkit::Localize("msg_pass3_level"));
            return;
        }
        // A saved endless run counts only with lives left and its save flag at 1. Both answers in
        // the dialog launch: the first keeps the save, the second clears the flag and the relife
        // count for a new run.
        if (engine::Prefs::GetInt(stored_keys::SAVE_LIFE, 0) > 0 && engine::Prefs::GetInt(stored_keys::SAVE_GAME_NEW, 0) == 1) {
            engine::Ref<UICustomItem> self(this);
            DialogConfirm::Instance()->Show(screenkit::Localize("msg_you_want_continue"),
                [self] {
                    engine::Prefs::SetInt(stored_keys::SAVE_GAME_NEW, 1);
                    if (self) self->LaunchEndless();
                },
                [self] {
                    DialogItemManager::check = true;
                    engine::Prefs::SetInt(stored_keys::SAVE_GAME_NEW, 0);
                    GameManager::relifeInlevel = 0;
                    if (self) self->LaunchEndless();
                },
                "");
            // The dialog's callbacks do the launching, so nothing may start here.
            return;
        }
        DialogItemManager::check = true;
        engine::Prefs::SetInt(stored_keys::SAVE_GAME_NEW, 0);
        GameManager::relifeInlevel = 0;
        GameManager::difficultLevelCampaign = 0;
        LaunchEndless();
        return;
    }
    const int r = engine::Random::Range(0, 101);
    // A roll above the rate goes straight to the round, so a higher rate lets more clicks reach a
    // recommendation.
    if (r > ItemManager::rateRecommendPopup) return PlayCampaign();
    const int level = GameManager::levelScene;
    ShipRecommender* recommender = ShipRecommender::Instance();
    const int s = recommender->GetRecommendShipOnStart(level, GameManager::difficultLevelCampaign, ItemManager::startShip);
    auto* items = ItemManager::Instance();
    if (recommender->IsShouldRecommendCard(level)) {
        if (!items->CheckShowPopupInapp()) return PlayCampaign();
        ItemManager::isRecommendShowFirst = false;
        // A card or a skin is recommended, decided by a coin toss.
        const bool card = engine::Random::Range(0, 100) < 50;
        return Recommend(card ? TypeRecommend::CARD : TypeRecommend::SKIN);
    }
    // -1 stands for no ship to recommend.
    if (s == -1 || !items->CheckShowPopupInapp()) return PlayCampaign();
    ItemManager::isRecommendShowFirst = false;
    // Set before the popup opens; its onClosed handler puts it back to 0.
    ItemManager::shipRecommend = s;
    Recommend(TypeRecommend::SHIP);
}

void UICustomItem::Recommend(TypeRecommend type) {
    auto* gun = UIRecommnedGun::Instance();
    // Without the popup the round starts directly, so a recommendation cannot block play.
    if (!gun) return PlayCampaign();
    engine::Ref<UICustomItem> self(this);
    // Both handlers are attached before Show. Closing the popup goes on to the round unless
    // checkDrop is set or this screen is gone.
    gun->onClosed = [self] {
        ItemManager::shipRecommend = 0;
        if (!ItemManager::checkDrop && self) self->PlayCampaign();
    };
    gun->onUpgrade = [self] {
        // Leaving to upgrade keeps what was taken for this round.
        if (!self) return;
        // With the flag off, and with the base Hide called directly, the picks stay taken.
        self->handBackOnHide = false;
        self->BasePopup::Hide();
    };
    gun->Show(type);
}

void UICustomItem::LaunchEndless() {
    // Cleared before hiding so the picks go into the round instead of back to stock. The scene
    // loads once the popup has hidden, from a callback that does not touch this screen.
    handBackOnHide = false;
    RecordItemInGame();
    BasePopup::Hide([] { WaitScene::Instance()->LoadScene(scene_names::kLoadingEndLess); });
}

// Checks the difficulty before committing to it. Difficulty 2 needs a pass value of at least 2,
// difficulty 1 at least 1, and both need the stars UpdateUI worked out. A refusal only shows a
// message: handBackOnHide is still set, so closing afterwards returns the picks.
void UICustomItem::PlayCampaign() {
    const int level = GameManager::levelScene;
    const int p = PassValue(level);
    const int d = index;
    if (p <= 1 && d == 2) return hangar::ShowMessage(screenkit::Localize("msg_pass_hard_mode_first"));
    if (p < 1 && d == 1) return hangar::ShowMessage(screenkit::Localize("msg_pass_medium"));
    if (ItemManager::GetAllCurrentStar() < conditionStar && d != 0) {
        return hangar::ShowMessage(screenkit::Localize("msg_not_enough_star"));
    }
    DialogItemManager::check = true;
    handBackOnHide = false;
    RecordItemInGame();
    // The level is captured by value, so the callback does not depend on this screen still
    // existing.
    BasePopup::Hide([level] {
        GAMESTATE::recordlevelPlay = level;
        GAMESTATE::scrollLevelFirstTime = false;
        AnalysticManager::Instance()->LogEvent(
            "PlayCampaignType", {{"Level", std::to_string(level)}, {"Type", std::to_string(GameManager::difficultLevelCampaign)}});
        WaitScene::Instance()->LoadScene(scene_names::kLoading);
    });
}

void UICustomItem::ClickClose() {
    PlayClickSound();
    Hide();
}

// Undoes the picks: startShip 3 gives one use back to ship 4. Clearing it right after keeps a
// second call from returning the same use again; the picker does its part for the consumables.
void UICustomItem::HandBack(bool inRound) {
    if (ItemManager::startShip != 0) ItemManager::AddNumSpaceShip(ItemManager::startShip + 1, 1);
    ItemManager::startShip = 0;
    ChangeImageSpaceship(0, false);
    picker_.HandBack(inRound);
}

void UICustomItem::Hide() {
    if (IsShowed() && handBackOnHide) {
        // Cleared first, so a repeated Hide cannot return the picks twice.
        handBackOnHide = false;
        // An existing gameplay screen means the loadout was opened from a round; closing it then
        // leads to the home scene instead of just hiding.
        const bool inRound = static_cast<bool>(UIGameplay::instance);
        HandBack(inRound);
        if (inRound) {
            BasePopup::Hide([] { WaitScene::Instance()->LoadScene(scene_names::kHome); });
            return;
        }
    }
    BasePopup::Hide();
}

void UICustomItem::OnDestroy() {
    ItemManager::isShowBoosterPopup = false;
    // Without a click on start, the bomb pick must not leak into a later round.
    if (!isClickPlay) ItemManager::activeBoom = false;
}
