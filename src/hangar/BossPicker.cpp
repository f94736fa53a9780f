/*
 * Builds and runs the boss tab: a carousel of boss views with stars, a first-win reward, crystal
 * counts and three difficulty buttons. BuildBossPicker creates the objects and links them. Arrows,
 * swipes and the wheel end in ChangeBossView, which shows one slot and refreshes its texts, or has
 * LoadPreviews fill an empty slot and call it again. Progress comes from Prefs and
 * ItemManager::lvBossSee, with slot n counted as campaign level 4 * n + 4. Play checks that
 * progress and sets the level and difficulty in GameManager before it loads the scene.
 */
#include "hangar/BossPicker.h"

#include <algorithm>
#include <string>

#include "enemies/banners/WaveDisplay.h"
#include "enemies/bundles/MGLoadBundle.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "hangar/HangarUi.h"
#include "hangar/UIChooseLevel.h"
#include "liveops/UIRewardAll.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "profile/SyncDataUtil.h"
#include "round/GameManager.h"
#include "services/AnalysticManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using engine::Prefs;

// Reward kinds of the shared reward popup for chests.
constexpr int kRewardNormalChest = 24, kRewardEpicChest = 25;
// How far a boss view starts beside the centre when it slides in.
constexpr float kSlideFrom = 4.0f;
constexpr float kSlideSeconds = 0.5f;

// The stars won against a boss, stored under its campaign level and not its slot: slot 2 is read
// with level 12. A boss with no stored result gives 0.
int StarBoss(int level) { return Prefs::GetInt(stored_keys::STAR_BOSS + std::to_string(level), 0); }

// An empty reference is skipped, so callers can pass optional parts of a view without checking
// them first.
void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}

// The drop chances shown per difficulty, without and with the crystal subscription.
constexpr std::array<int, 3> kDropChance = {20, 30, 40};
// Indexed by difficulty minus one, as above. UIChooseBoss::Start turns the chosen row into the
// button texts.
constexpr std::array<int, 3> kDropChanceSubscribed = {30, 45, 60};

}  // namespace

// --- one boss ---

bool CheckBoss::HasBoss() const {
    // For lvBoss 8 this looks for "DataBossCampaign/LevelBoss8-1". OnEnable uses the answer for
    // the coming-soon text, and Play uses it to refuse a round.
    return engine::Resources::HasTemplate("DataBossCampaign/LevelBoss" + std::to_string(lvBoss) + "-1");
}

void CheckBoss::OnEnable() {
    // Progress is read again here, so a view shown after a campaign win compares against the new
    // level.
    ItemManager::lvBossSee = DecodeData::Get(GAMESTATE::LEVEL_BOSS, 0);
    if (UIChooseBoss* picker = UIChooseBoss::instance.get()) {
        // lvBoss is four times the boss number, so the division gives the number back: 12 / 4 is
        // boss 3.
        SetText(picker->txtNameBoss, WaveDisplay::BossName(lvBoss / 4));
    }
    const bool empty = !HasBoss();
    SetActive(emptyObj, empty);
    if (empty) SetText(txtEmpty, screenkit::Localize("msg_coming_soon"));
    if (ItemManager::lvBossSee < lvBoss) {
        // Not met yet: the level that brings this boss.
        if (engine::GameObject* locked = activeObj.get()) {
            // Found by name, so the child must keep the name that BuildBossView gives it.
            if (engine::Transform* t = locked->transform()->Find("TxtNeeds")) {
                if (auto* needs = t->gameObject()->GetComponent<engine::Text>()) {
                    needs->SetText(screenkit::Localize("msg_pass_x_lv_campaign_first", std::to_string(lvBoss)));
                }
            }
        }
        // Leaves the lock and the dark tint as they were built. The comparison is strict: with
        // lvBossSee 7 the boss of level 8 stays locked, with 8 it is shown.
        return;
    }
    SetActive(activeObj, false);
    if (auto* v = viewObj.get()) v->SetColor(engine::Color::white());
    for (auto& other : listOtherView) {
        if (auto* v = other.get()) v->SetColor(engine::Color::white());
    }
}

// --- the first-win reward ---

UIRewardBoss::TypeRewardBoss UIRewardBoss::KindOf(int k) {
    // This key stands for slot 17 and is not used as an index; its amount is kept at reward[29].
    // It has to be tested before the range checks below.
    if (k == kSlot17Key) return CRYSTAL;
    // Index 29 is taken by slot 17's amount, so it has no kind of its own. RewardIndex never
    // yields it: slot 29 gives 28 and slot 30 gives 30.
    if (k < 0 || k >= static_cast<int>(reward.size()) || k == 29) return NONE;
    switch (k) {
        case 0: case 4: case 8: case 12: case 16: case 19: return GOLD;
        case 1: case 5: case 9: case 13: case 17: case 20: return NORMAL;
        case 2: case 6: case 10: case 14: case 21: return CRYSTAL;
        // Takes in 3, 7, 11, 15, 18 and everything from 22 up, apart from 29, which was turned
        // away above.
        default: return EPIC;
    }
}

// Takes a key from RewardIndex, not a slot. A key outside the array pays 0 instead of reading past
// it.
int UIRewardBoss::AmountOf(int k) {
    if (k == kSlot17Key) return reward[29];
    if (k < 0 || k >= static_cast<int>(reward.size())) return 0;
    return k > 31 ? reward[31] : reward[static_cast<size_t>(k)];
}

// indexBoss is the key from RewardIndex, the same one the claim flag is stored under. One star at
// any difficulty is enough to make the reward claimable. All four icons are hidden first, so the
// previous slot's kind does not stay beside the new one.
void UIRewardBoss::CheckRewardBoss(int indexBoss, int starBoss) {
    const bool claimed = Prefs::GetInt(stored_keys::CLAIM_CHEST_BOSS + std::to_string(indexBoss), 0) != 0;
    const bool claimable = starBoss >= 1 && !claimed;
    if (auto* b = btnClaimReward.get()) b->SetInteractable(claimable);
    SetActive(objAttention, claimable);
    SetActive(gold, false);
    SetActive(crystal, false);
    SetActive(chestNormal, false);
    SetActive(chestEpic, false);
    const TypeRewardBoss kind = KindOf(indexBoss);
    const int amount = AmountOf(indexBoss);
    switch (kind) {
        case GOLD: SetActive(gold, true); SetText(txtGold, std::to_string(amount)); break;
        case CRYSTAL: SetActive(crystal, true); SetText(txtCrystal, "x" + std::to_string(amount)); break;
        case NORMAL: SetActive(chestNormal, true); SetText(txtNormal, "x" + std::to_string(amount)); break;
        case EPIC: SetActive(chestEpic, true); SetText(txtEpic, "x" + std::to_string(amount)); break;
        case NONE: return;
    }
    // Remembered for ClickClaimReward, which pays by this field and does not work the kind out
    // again. The panel must therefore have been refreshed for the slot in view before a claim.
    typeRewardBoss = kind;
}

void UIRewardBoss::ClickClaimReward() {
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_DAILYTASK_SUCCESS);
    OnlyBossTypeManager* picker = OnlyBossTypeManager::instance.get();
    if (!picker) return;
    int k = OnlyBossTypeManager::RewardIndex(picker->indexBossView);
    // From here k is an index into reward, where slot 17's amount sits at 29. The claim key below
    // maps 29 back to kSlot17Key, because CheckRewardBoss and ShowStarsAndReward look for the flag
    // under that key.
    if (k == kSlot17Key) k = 29;
    // The button is only live while the reward can be claimed; a second press pays nothing.
    const std::string claimKey = stored_keys::CLAIM_CHEST_BOSS + std::to_string(k == 29 ? kSlot17Key : k);
    if (Prefs::GetInt(claimKey, 0) != 0) return;
    const int amount = reward[static_cast<size_t>(k)];
    int shown = -1;
    switch (typeRewardBoss) {
        case GOLD: GoldInapp::UpdateGold(amount, CollectGold::BossReward); shown = reward_kind::GOLD; break;
        case CRYSTAL: GoldInapp::UpdateCrystal(amount, CollectCrystal::BossReward); shown = reward_kind::CRYSTAL; break;
        case NORMAL: ItemManager::AddNormalChest(amount, "Boss"); shown = kRewardNormalChest; break;
        case EPIC: ItemManager::AddEpicChest(amount, "Boss"); shown = kRewardEpicChest; break;
        case NONE: break;
    }
    if (shown >= 0) {
        // The popup just displays what was already paid above, so a scene without it still gives
        // the reward.
        if (auto* popup = UIRewardAll::instance.get()) popup->ShowItem({shown}, {amount});
    }
    // This flag is what keeps the reward from being paid again; ShowStarsAndReward also reads it
    // to keep the panel hidden on later visits.
    Prefs::SetInt(claimKey, 1);
    SetActive(objReward, false);
}

// --- the carousel ---

void BossSwipe::OnBeginDrag(engine::PointerEventData&) { travelled_ = 0.0f; }
// The sum is signed, so a finger that goes 80 pixels left and 80 back ends at 0 and turns nothing.
void BossSwipe::OnDrag(engine::PointerEventData& data) { travelled_ += data.delta.x; }
void BossSwipe::OnEndDrag(engine::PointerEventData&) {
    // Dragging left brings the next boss, dragging right the one before. The turn is decided at
    // release, so one drag moves at most one slot however long it is.
    if (travelled_ <= -kSwipePixels) Turn(1);
    else if (travelled_ >= kSwipePixels) Turn(-1);
    travelled_ = 0.0f;
}
void BossSwipe::OnScroll(engine::Vector2 notches) {
    // Both wheel axes are folded into one direction: notches of (0, -1) give 1 and go forward, (0,
    // 1) gives -1 and goes back.
    const float turn = notches.x - notches.y;
    if (turn > 0.0f) Turn(1);
    else if (turn < 0.0f) Turn(-1);
}
void BossSwipe::Turn(int way) {
    OnlyBossTypeManager* p = picker.get();
    engine::Button* arrow = p ? (way > 0 ? p->next : p->back).get() : nullptr;
    // Goes through the arrow button, so a swipe runs the same listener as a press, click sound
    // included.
    if (arrow) arrow->Press();
}

// Maps a carousel slot to its reward key. Slot 17 has a key of its own, and the twelve slots after
// it move down by one to close the gap: 16 stays 16, 18 gives 17, 29 gives 28, and 30 is 30 again.
int OnlyBossTypeManager::RewardIndex(int slot) {
    if (slot == 17) return UIRewardBoss::kSlot17Key;
    if (slot >= 18 && slot <= 29) return slot - 1;
    return slot;
}

// The last pack whose first slot is not past this one, which relies on bundleStartBoss being in
// ascending order. If the starts were 10 and 20, slot 15 would give 0 and slot 9 would give -1,
// meaning no pack.
int OnlyBossTypeManager::GetBundleIndexByBoss(int slot) {
    int b = -1;
    for (size_t i = 0; i < bundleStartBoss.size(); ++i) {
        if (slot >= bundleStartBoss[i]) b = static_cast<int>(i);
    }
    return b;
}

void OnlyBossTypeManager::Awake() { instance = this; }

void OnlyBossTypeManager::OnDestroy() {
    // Clears the pointer only while it still names this object, so a newer picker that has already
    // registered itself is kept.
    if (instance.get() == this) instance = nullptr;
}

void OnlyBossTypeManager::Start() {
    if (!wired_) {
        // Keeps a repeated Start from adding a second pair of listeners. The opening view below is
        // still set up each time.
        wired_ = true;
        engine::Ref<OnlyBossTypeManager> self(this);
        if (auto* b = next.get()) b->onClick.AddListener([self] {
            PlayClickSound();
            if (self) self->ChangeBossView(1, true, false);
        });
        if (auto* b = back.get()) b->onClick.AddListener([self] {
            PlayClickSound();
            if (self) self->ChangeBossView(-1, false, false);
        });
    }
    ChangeBossView(0, true, true);
}

CheckBoss* OnlyBossTypeManager::Current() const {
    if (indexBossView < 0 || indexBossView >= static_cast<int>(bossListView.size())) return nullptr;
    return bossListView[static_cast<size_t>(indexBossView)].get();
}

void OnlyBossTypeManager::ChangeBossView(int change, bool isNext, bool isStart) {
    // checkClick is the carousel's lock: a call made while a change is under way is dropped, not
    // queued. Every way out of this method has to release it, or the arrows would stop answering.
    if (checkClick) return;
    checkClick = true;
    const int last = static_cast<int>(bossListView.size()) - 1;
    if (last < 0) {
        checkClick = false;
        return;
    }
    auto view = [this](int slot) -> CheckBoss* {
        if (slot < 0 || slot >= static_cast<int>(bossListView.size())) return nullptr;
        return bossListView[static_cast<size_t>(slot)].get();
    };
    if (isStart) {
        for (auto& v : bossListView) {
            if (v) v->gameObject()->SetActive(false);
        }
        ItemManager::lvBossSee = DecodeData::Get(GAMESTATE::LEVEL_BOSS, 0);
        // Opens on the latest boss met. With lvBossSee 10, 10 / 4 - 1 gives slot 1, the boss of
        // level 8; below 4 no boss has been met and slot 0 is used.
        indexBossView = ItemManager::lvBossSee < 4 ? 0 : ItemManager::lvBossSee / 4 - 1;
    }
    const int target = indexBossView + change;
    const int b = GetBundleIndexByBoss(target);
    // An empty slot that belongs to a pack is loaded before anything changes. indexBossView is
    // left alone, so the repeated call with the same change arrives at the same target.
    if (b >= 0 && target <= last && !view(target)) {
        // Released before the load, because the load's callback calls this method again and would
        // be turned away by a closed lock.
        checkClick = false;
        LoadPreviews(b, change);
        return;
    }
    indexBossView = target;
    // Both ends are clamped: an arrow pressed past either end stays on the end slot.
    indexBossView = std::clamp(indexBossView, 0, last);
    SetText(txtLevelBoss, screenkit::Localize("btn_boss") + " " + std::to_string(indexBossView + 1));
    if (next) next->gameObject()->SetActive(indexBossView != last);
    if (back) back->gameObject()->SetActive(indexBossView != 0);

    CheckBoss* current = view(indexBossView);
    if (!current) {
        // A slot with no view and no pack has nothing to slide, so the lock is opened at once. The
        // number, stars and reward are still refreshed below.
        checkClick = false;
    } else if (isStart) {
        auto* t = current->transform();
        auto p = t->localPosition();
        p.x = 0.0f;
        t->SetLocalPosition(p);
        current->gameObject()->SetActive(true);
        checkClick = false;
    } else {
        auto* t = current->transform();
        auto p = t->localPosition();
        // The new view enters from the side the player is heading to: from the right for the next
        // boss, from the left for the one before.
        p.x = isNext ? kSlideFrom : -kSlideFrom;
        t->SetLocalPosition(p);
        current->gameObject()->SetActive(true);
        engine::tween::DOLocalMoveX(t, 0.0f, kSlideSeconds);
        // The view being left is worked out from the direction. It can be missing, for instance at
        // slot 0, and then the lock is released directly.
        CheckBoss* previous = view(isNext ? indexBossView - 1 : indexBossView + 1);
        if (previous && previous != current) {
            engine::Ref<OnlyBossTypeManager> self(this);
            engine::Ref<CheckBoss> prev(previous);
            // The zero-length move is there for its completion, which hides the old view and opens
            // the lock. The half-second slide of the new view does not hold the lock.
            engine::tween::DOLocalMoveX(previous->transform(), 0.0f, 0.0f).OnComplete([self, prev] {
                if (prev) prev->gameObject()->SetActive(false);
                if (self) self->checkClick = false;
            });
        } else {
            checkClick = false;
        }
    }
    ShowStarsAndReward();
    // The crystal counts are stored under the boss's level, which is taken from the view, so an
    // empty slot stops here.
    if (!current) return;
    // Slots past the end of the cap table share its last cap.
    const size_t capIndex = static_cast<size_t>(std::min<int>(indexBossView, static_cast<int>(SyncDataUtil::maxValueCr.size()) - 1));
    for (int d = 1; d <= 3; ++d) {
        // The key joins difficulty and level without a separator. Difficulty is a single digit, so
        // the result stays unambiguous: difficulty 1 and level 24 end in "124".
        const int dropped =
            Prefs::GetInt(stored_keys::CRYSTAL_DROP + std::to_string(d) + std::to_string(current->lvBoss), 0);
        SetText(txtCurrentCrystal[static_cast<size_t>(d - 1)],
                std::to_string(dropped) + "/" + std::to_string(SyncDataUtil::maxValueCr[capIndex]));
    }
}

void OnlyBossTypeManager::ShowStarsAndReward() {
    // The level comes from the slot and not from the view, so this also works for a slot with no
    // view. Slot 0 reads level 4. A result of 2 lights stars 0 and 1.
    const int s = StarBoss(4 * indexBossView + 4);
    for (int i = 0; i < 3; ++i) SetActive(stars[static_cast<size_t>(i)], i < s);
    UIRewardBoss* rewardPanel = uiRewardBoss.get();
    if (!rewardPanel) return;
    const int k = RewardIndex(indexBossView);
    if (Prefs::GetInt(stored_keys::CLAIM_CHEST_BOSS + std::to_string(k), 0) != 0) {
        SetActive(rewardPanel->objReward, false);
    } else {
        SetActive(rewardPanel->objReward, true);
        rewardPanel->CheckRewardBoss(k, s);
    }
}

// Fills one pack's slots with the views of a downloaded template, then repeats the move that asked
// for it.
void OnlyBossTypeManager::LoadPreviews(int bundle, int change) {
    engine::Ref<OnlyBossTypeManager> self(this);
    MGLoadBundle::instance().GetPrefab(
        "pack" + std::to_string(bundle), "BundledBossPreview" + std::to_string(bundle),
        [self, bundle, change](const engine::Template* tpl) {
            // The picker may be destroyed before the download answers, so the callback goes
            // through a checked reference.
            OnlyBossTypeManager* me = self.get();
            if (!me) return;
            CheckBoss* first = me->bossListView.empty() ? nullptr : me->bossListView[0].get();
            // The first view is needed as well as the template, because its parent is where the
            // pack's copy is attached.
            if (!tpl || !first) {
                me->FallBack();
                return;
            }
            const size_t nb = static_cast<size_t>(bundle);
            const int slots = static_cast<int>(me->bossListView.size());
            // One past the pack's last slot: the start of the next pack, or the end of the list
            // for the last one. With starts of 10 and 20 and 25 slots, pack 0 would fill 10 to 19
            // and pack 1 would fill 20 to 24.
            const int end = std::min(nb + 1 < bundleStartBoss.size() ? bundleStartBoss[nb + 1] : slots, slots);
            // A second press answered by the same download finds the pack's slots filled.
            if (bundleStartBoss[nb] < slots && me->bossListView[static_cast<size_t>(bundleStartBoss[nb])]) {
                me->ChangeBossView(change, true, false);
                return;
            }
            engine::GameObject* copy = engine::Instantiate(*tpl, first->transform()->parent());
            copy->transform()->SetLocalPosition({0, 0, 0});
            copy->transform()->SetLocalRotation(engine::Quaternion::identity());
            copy->transform()->SetLocalScale({1, 1, 1});
            for (int i = bundleStartBoss[nb]; i < end; ++i) {
                // Slots count from 0 and names from 1, so slot 10 is filled from the child
                // "Boss11". A child that is not found leaves its slot empty.
                engine::Transform* child = copy->transform()->Find("Boss" + std::to_string(i + 1));
                me->bossListView[static_cast<size_t>(i)] = child ? child->gameObject()->GetComponent<CheckBoss>() : nullptr;
            }
            // Hides every view, the new ones and the one on screen, so that the repeated change
            // starts with nothing showing.
            for (auto& v : me->bossListView) {
                if (v) v->gameObject()->SetActive(false);
            }
            me->ChangeBossView(change, true, false);
        },
        false);
}

// Used when a pack cannot be had: returns to the latest boss met, held to the filled slots before
// the first gap. With slots 0 to 9 filled and lvBossSee 60, 60 / 4 - 1 is 14 and the carousel
// settles on slot 9.
void OnlyBossTypeManager::FallBack() {
    const int slots = static_cast<int>(bossListView.size());
    int a = slots - 1;
    for (int i = 0; i < slots; ++i) {
        if (!bossListView[static_cast<size_t>(i)]) {
            a = i == 0 ? 0 : i - 1;
            break;
        }
    }
    // The upper bound is raised to 0 because an empty list leaves a at -1, and std::clamp needs a
    // range that is not reversed.
    indexBossView = std::clamp(ItemManager::lvBossSee / 4 - 1, 0, std::max(a, 0));
    ChangeBossView(0, true, false);
}

void OnlyBossTypeManager::HandleEventManagerOnClickEasy() { Play(1); }
void OnlyBossTypeManager::HandleEventManagerOnClickMedium() { Play(2); }
void OnlyBossTypeManager::HandleEventManagerOnClickHard() { Play(3); }

// Each difficulty has its own condition, and a refused press shows a message and leaves
// GameManager untouched. Easy needs the boss met in the campaign, medium also needs one star, and
// hard needs two stars.
void OnlyBossTypeManager::Play(int difficulty) {
    PlayClickSound();
    if (UIChooseLevel* screen = UIChooseLevel::instance.get()) {
        // True when the quest object is visible and its timer text is empty. It is set before the
        // checks below, so a refused press updates it too.
        ItemManager::isQuestAvaiable = screen->questObject && screen->questObject->activeInHierarchy() &&
                                       screen->txtTimeQuest && screen->txtTimeQuest->text().empty();
    }
    CheckBoss* v = Current();
    if (!v) return;
    const std::string number = std::to_string(indexBossView + 1);
    const int beaten = StarBoss(v->lvBoss);
    const bool met = ItemManager::lvBossSee >= v->lvBoss;
    if (difficulty == 1 && !met) return hangar::ShowMessage(screenkit::Localize("msg_boss_not_discovered"));
    if (difficulty == 2 && !(met && beaten > 0)) return hangar::ShowMessage(screenkit::Localize("msg_defeat_boss_easy", number));
    if (difficulty == 3 && beaten < 2) return hangar::ShowMessage(screenkit::Localize("msg_defeat_boss_medium", number));
    // A slot whose boss the game does not ship says so instead of starting a round with nothing
    // to fight.
    if (!v->HasBoss()) return hangar::ShowMessage(screenkit::Localize("msg_coming_soon"));
    // Level and difficulty are stored before the scene change, since the round is started through
    // a scene load that is given just the scene's name.
    GameManager::levelScene = v->lvBoss;
    GameManager::difficultLevelBoss = difficulty;
    // Difficulty is reported counting from 0, so easy is sent as 0 and hard as 2.
    AnalysticManager::Instance()->BossMode(difficulty - 1, v->lvBoss);
    WaitScene::Instance()->LoadScene(scene_names::kLoadingBoss);
}

// --- buttons and drop texts ---

void UIChooseBoss::Awake() { instance = this; }

void UIChooseBoss::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void UIChooseBoss::Start() {
    engine::Ref<UIChooseBoss> self(this);
    // Links a button to one of the picker's methods. The listener copies the checked reference and
    // looks up onlyBoss at press time, so it does nothing once either object is gone.
    auto wire = [&self](const engine::Ref<engine::Button>& b, void (OnlyBossTypeManager::*fn)()) {
        if (!b) return;
        b->onClick.AddListener([self, fn] {
            if (self && self->onlyBoss) (self->onlyBoss.get()->*fn)();
        });
    };
    wire(btnEasy, &OnlyBossTypeManager::HandleEventManagerOnClickEasy);
    wire(btnMedium, &OnlyBossTypeManager::HandleEventManagerOnClickMedium);
    wire(btnHard, &OnlyBossTypeManager::HandleEventManagerOnClickHard);
    if (auto* b = btnHelpBoss.get()) b->onClick.AddListener([self] { if (self) self->ClickShowHelp(); });
    // Read once at Start, so the percentages and their red colour do not follow a subscription
    // that begins while this tab exists.
    const bool subscribed = Prefs::GetInt(stored_keys::CRYSTAL_SUBCRIPTION, 0) == 1;
    const auto& chance = subscribed ? kDropChanceSubscribed : kDropChance;
    const std::array<engine::Text*, 3> texts = {txtEasyPercentDrop.get(), txtMediumPercentDrop.get(),
                                                txtHardPercentDrop.get()};
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i]) continue;
        texts[i]->SetText(screenkit::Localize("msg_drop", std::to_string(chance[i])));
        if (subscribed) texts[i]->SetColor(engine::Color::red());
    }
}

void UIChooseBoss::ClickShowHelp() {
    if (auto* help = UIHelpBoss::Instance()) help->Show();
}

void UIHelpBoss::Show() { BasePopup::Show(nullptr, true, nullptr); }

void UIHelpBoss::ClickClose() {
    PlayClickSound();
    Hide();
}

void UIHelpBoss::RegisterTemplate() {
    // The builder fills an empty root. The close button holds a checked reference to the popup,
    // because the button's callback can be kept apart from it.
    VASKPlugins::RegisterPopupTemplate<UIHelpBoss>([](engine::GameObject& root, UIHelpBoss& p) {
        engine::Ref<UIHelpBoss> self(&p);
        screenkit::AddBackdrop(root, "Panel", {0, 0}, {900, 1100});
        p.btnClose = VASKPlugins::AddButton(root, "BtnClose", [self] { if (self) self->ClickClose(); });
        // How boss mode works: which bosses can be fought, in what order, and what they give.
        screenkit::AddCaption(root, "Title", "btn_boss", {600, 90}, 48);
        engine::Text* text = screenkit::AddCaption(root, "TxtHelp", "txt_help_boss", {780, 760}, 34);
        text->SetAlignment(engine::TextAnchor::UpperLeft);
        static constexpr screenkit::Spot kLayout[] = {
            {"BtnClose", 380, 480, 110, 110},
            {"Title", 0, 460, 600, 90},
            {"TxtHelp", 0, -40, 780, 820},
        };
        // Rows are matched to children by name, so this comes after the children have been added.
        screenkit::LayOut(root, kLayout);
        screenkit::AddLabel("btn_close", root, "BtnClose");
    });
}

// --- the scene ---

namespace hangar {

constexpr engine::Color kUnmetBossColor{0.3f, 0.33f, 0.42f, 1.0f};

// Builds the view of one boss, numbered from 1, and returns it hidden. It is built as not yet met;
// CheckBoss::OnEnable lifts the lock and the tint when progress allows.
CheckBoss* BuildBossView(engine::GameObject& parent, int number) {
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* go = AddUiChild(parent, "Boss" + std::to_string(number), {800, 800});
    auto* view = go->AddComponent<CheckBoss>();
    // Boss n belongs to campaign level 4 * n: boss 3 to level 12. The star lookup by slot and the
    // name lookup by lvBoss / 4 both depend on this factor.
    view->lvBoss = 4 * number;
    view->viewObj = AddImage(*go, "View", {600, 600});
    // The boss's drawing: a dark shape until the campaign has met it, light enough to stand out
    // from the dark panel, with a lock and the level that brings the boss.
    view->viewObj->SetSprite("UI/Bosses/Boss" + std::to_string(number));
    view->viewObj->SetPreserveAspect(true);
    view->viewObj->SetColor(kUnmetBossColor);
    view->activeObj = AddUiChild(*go, "Locked", {600, 200});
    screenkit::Place(view->activeObj.get(), {0, -220}, {600, 200});
    screenkit::Place(screenkit::AddPicture(*view->activeObj, "Icon", "IconLock", {90, 90})->gameObject(), {0, 40}, {90, 90});
    engine::Text* needs = AddText(*view->activeObj, "TxtNeeds", {600, 60});
    screenkit::Place(needs->gameObject(), {0, -40}, {600, 60});
    screenkit::CentreText(needs);
    needs->SetFontSize(30);
    view->txtEmpty = AddText(*go, "NoBoss");
    // The text's own object is the one switched on and off, so hiding it needs no wrapper.
    view->emptyObj = view->txtEmpty->gameObject();
    view->emptyObj->SetActive(false);
    go->SetActive(false);
    return view;
}

// The boss tab: the boss's name, number and stars over its picture between the arrows, its
// first-win reward under it, then one button per difficulty with its drop chance and, under each,
// the crystals that boss has dropped there against its cap.
constexpr screenkit::Spot kBossPickerLayout[] = {
    {"TxtNameBoss", 0, 630, 700, 80},
    {"BtnHelp", 440, 630, 100, 100},
    {"TxtLevelBoss", 0, 550, 400, 60},
    screenkit::Grid("Star{}", -80, 480, 60, 60, 3, 3, 80, 0),
    {"Bosses", 0, 130, 640, 640},
    {"BtnBack", -430, 130, 120, 120},
    {"BtnNext", 430, 130, 120, 120},
    {"RewardBoss", 0, -250, 900, 120},
    {"RewardBoss/Reward", 0, 0, 900, 120},
    {"RewardBoss/Reward/Gold", -200, 0, 90, 90},
    {"RewardBoss/Reward/Gold/TxtValue", 150, 0, 200, 60},
    {"RewardBoss/Reward/Crystal", -200, 0, 90, 90},
    {"RewardBoss/Reward/Crystal/TxtValue", 150, 0, 200, 60},
    {"RewardBoss/Reward/ChestNormal", -200, 0, 90, 90},
    {"RewardBoss/Reward/ChestNormal/TxtValue", 150, 0, 200, 60},
    {"RewardBoss/Reward/ChestEpic", -200, 0, 90, 90},
    {"RewardBoss/Reward/ChestEpic/TxtValue", 150, 0, 200, 60},
    {"RewardBoss/Reward/BtnClaim", 250, 0, 240, 100},
    {"BtnEasy", -320, -440, 300, 170},
    {"BtnMedium", 0, -440, 300, 170},
    {"BtnHard", 320, -440, 300, 170},
    {"BtnEasy/Name", 0, 35, 280, 60},
    {"BtnMedium/Name", 0, 35, 280, 60},
    {"BtnHard/Name", 0, 35, 280, 60},
    {"BtnEasy/TxtDrop", 0, -40, 280, 50},
    {"BtnMedium/TxtDrop", 0, -40, 280, 50},
    {"BtnHard/TxtDrop", 0, -40, 280, 50},
    screenkit::Grid("CrystalIcon{}", -380, -580, 50, 50, 3, 3, 320, 0, 1),
    screenkit::Grid("TxtCrystal{}", -270, -580, 160, 60, 3, 3, 320, 0, 1),
};

// Creates the tab under groupBoss and fills in the references that the components use. The names
// given here are also the paths used by kBossPickerLayout and by the Find calls below, so a
// renamed child has to be changed in all of them.
void BuildBossPicker(engine::GameObject& groupBoss) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = AddUiChild(groupBoss, "BossPicker", {1000, 1400});
    auto* picker = root->AddComponent<OnlyBossTypeManager>();
    auto* choose = root->AddComponent<UIChooseBoss>();
    choose->onlyBoss = picker;
    auto* views = AddUiChild(*root, "Bosses", {800, 800});
    // The views' area takes swipes and the wheel, between the bosses' pictures too.
    views->AddComponent<engine::Image>()->SetColor(engine::Color::clear());
    views->AddComponent<BossSwipe>()->picker = picker;
    // Slots beyond the views built here are still added, as empty ones. The list's length sets
    // where the carousel ends, and an empty slot is what makes ChangeBossView ask for its pack.
    for (int n = 0; n < OnlyBossTypeManager::kSlots; ++n)
        picker->bossListView.push_back(n < kShippedBossViews ? BuildBossView(*views, n + 1) : nullptr);
    picker->txtLevelBoss = AddText(*root, "TxtLevelBoss");
    for (int i = 0; i < 3; ++i) {
        picker->stars[static_cast<size_t>(i)] = AddUiChild(*root, "Star" + std::to_string(i));
        screenkit::AddPicture(*picker->stars[static_cast<size_t>(i)], "Icon", "IconStar", {60, 60});
        picker->txtCurrentCrystal[static_cast<size_t>(i)] = AddText(*root, "TxtCrystal" + std::to_string(i + 1));
    }
    // The arrows and difficulty buttons get no callback here; the Start methods of the picker and
    // of UIChooseBoss add their listeners.
    picker->next = AddButton(*root, "BtnNext", nullptr);
    picker->back = AddButton(*root, "BtnBack", nullptr);
    choose->btnEasy = AddButton(*root, "BtnEasy", nullptr);
    choose->btnMedium = AddButton(*root, "BtnMedium", nullptr);
    choose->btnHard = AddButton(*root, "BtnHard", nullptr);
    choose->btnHelpBoss = AddButton(*root, "BtnHelp", nullptr);
    choose->txtNameBoss = AddText(*root, "TxtNameBoss");
    choose->txtEasyPercentDrop = AddText(*choose->btnEasy->gameObject(), "TxtDrop");
    choose->txtMediumPercentDrop = AddText(*choose->btnMedium->gameObject(), "TxtDrop");
    choose->txtHardPercentDrop = AddText(*choose->btnHard->gameObject(), "TxtDrop");

    auto* rewardRoot = AddUiChild(*root, "RewardBoss");
    auto* reward = rewardRoot->AddComponent<UIRewardBoss>();
    reward->objReward = AddUiChild(*rewardRoot, "Reward");
    // Makes one reward icon with its amount and stores both in the panel's fields. Each begins
    // hidden, and CheckRewardBoss shows the one that fits the slot.
    auto kind = [&](const char* name, engine::Ref<engine::GameObject>& icon, engine::Ref<engine::Text>& txt) {
        icon = AddUiChild(*reward->objReward, name);
        txt = AddText(*icon, "TxtValue");
        icon->SetActive(false);
    };
    kind("Gold", reward->gold, reward->txtGold);
    kind("Crystal", reward->crystal, reward->txtCrystal);
    kind("ChestNormal", reward->chestNormal, reward->txtNormal);
    kind("ChestEpic", reward->chestEpic, reward->txtEpic);
    engine::Ref<UIRewardBoss> rewardRef(reward);
    reward->btnClaimReward = AddButton(*reward->objReward, "BtnClaim", [rewardRef] {
        if (rewardRef) rewardRef->ClickClaimReward();
    });
    {
        engine::Image* glow = screenkit::AddPicture(*reward->btnClaimReward->gameObject(), "Attention", "UI/Fx/ClaimGlow", {60, 60});
        screenkit::Place(glow->gameObject(), {0, 0}, {60, 60});
        // Moved to the front of the child order, ahead of the children the button already has, so
        // the glow lies behind them.
        glow->transform()->SetAsFirstSibling();
        reward->objAttention = glow->gameObject();
        reward->objAttention->SetActive(false);
    }
    picker->uiRewardBoss = reward;
    // Each reward kind shows its own picture beside its amount.
    for (const auto& [kindName, sprite] : {std::pair{"Gold", "IconGold"}, std::pair{"Crystal", "IconCrystal"},
                                           std::pair{"ChestNormal", "IconLucky1"}, std::pair{"ChestEpic", "IconLucky3"}}) {
        // The result of Find is used unchecked, so these names must match the ones passed to kind
        // above.
        engine::GameObject& icon = *reward->objReward->transform()->Find(kindName)->gameObject();
        screenkit::AddPicture(icon, "Picture", sprite, {90, 90})->transform()->SetAsFirstSibling();
    }
    for (int d = 1; d <= 3; ++d) screenkit::AddPicture(*root, "CrystalIcon" + std::to_string(d), "IconCrystal", {50, 50});
    for (const auto& [button, key] : {std::pair{choose->btnEasy.get(), "btn_easy"}, std::pair{choose->btnMedium.get(), "btn_medium"},
                                      std::pair{choose->btnHard.get(), "btn_hard"}}) {
        screenkit::AddCaption(*button->gameObject(), "Name", key, {280, 60}, 36);
        screenkit::CentreText(button->gameObject()->transform()->Find("TxtDrop")->gameObject()->GetComponent<engine::Text>());
    }
    for (engine::Text* t : {choose->txtNameBoss.get(), picker->txtLevelBoss.get()}) screenkit::CentreText(t);
    screenkit::AddLabel("btn_claim", *root, "RewardBoss/Reward/BtnClaim");
    screenkit::AddLabel("btn_next_page", *root, "BtnNext");
    screenkit::AddLabel("btn_back", *root, "BtnBack");
    // Runs last, once every path in the table exists, and sets the final places and sizes; the
    // boss area, for one, is created at 800 and laid out at 640.
    screenkit::LayOut(*root, kBossPickerLayout);
}

}  // namespace hangar
