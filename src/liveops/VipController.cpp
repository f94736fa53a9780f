/*
 * Runs the VIP screen, pays the one-time level rewards, fills two VIP popups and refreshes VIP
 * decorations elsewhere. Level and points come from DecodeData, claim states from Prefs, and
 * ItemManager carries the level and scene flags between screens. BuildScene assembles the objects
 * while inactive, Start picks the first page, and the arrows then move index through Show. An
 * unclaimed reward for the current level holds paging back until CollectVip::ClickClaim records
 * the claim, pays it and returns the arrows.
 */
#include "liveops/VipController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "framework/ImageChange.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "liveops/DialogInapp.h"
#include "liveops/InAppManager.h"
#include "liveops/UIRewardAll.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using screenkit::Localize;

void Activate(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Grades only go up: with 4 stored, a reward of grade 1 writes nothing; with nothing stored, the
// default 0 lets it in.
void RaiseCard(const char* key, int grade) {
    if (DecodeData::Get(key, 0) < grade) DecodeData::Set(key, grade);
}

}  // namespace

// ---------------------------------------------------------------- the VIP screen

int VipController::Threshold(int n) {
    // Entry n holds the points that lift level n to n + 1, so level 3 reads entry 3 for VIP 4. The
    // clamp keeps level 12 on entry 11.
    const auto& table = InAppManager::_pointVipMax;
    return table[static_cast<size_t>(std::clamp(n, 0, kLevels - 1))];
}

// One key per level, the prefix followed by its number. A key never written reads as kNotReached,
// so a level is claimable only once kClaimable has been stored.
int VipController::ClaimState(int level) {
    return engine::Prefs::GetInt(stored_keys::COLLECT_VIP + std::to_string(level), kNotReached);
}

void VipController::SetShown(const engine::Ref<engine::Button>& b, bool shown) {
    if (engine::Button* button = b.get()) button->gameObject()->SetActive(shown);
}

void VipController::Awake() { instance = this; }

void VipController::OnDestroy() {
    ItemManager::isVipShow = false;
    // A newer screen may already have taken instance in its Awake; the check keeps this one from
    // clearing that reference.
    if (instance.get() == this) instance = nullptr;
}

// Tests the level held, not the page shown. While it is true, Next and Previous only play the
// click.
bool VipController::CurrentLevelClaimable() const { return ClaimState(vip) == kClaimable; }

// The stored level and points are read before the page, arrows and bar are chosen from them. With
// vip 3 the screen opens on page 4, the next goal; with vip 12 it stays on page 12.
void VipController::Start() {
    if (ItemManager::on_off_Vip1_LastUpgrade == 0) Activate(contentVip1.get(), false);
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayMenuMusicBg();
    ItemManager::isVipShow = true;

    ItemManager::vip = std::clamp(DecodeData::Get(GAMESTATE::VIP, 0), 0, kLevels);
    vip = ItemManager::vip;
    vipPoint = DecodeData::Get(GAMESTATE::VIP_POINT, 0);

    const int firstPage = vip < kLevels ? vip + 1 : kLevels;
    for (auto& page : contentVip) Activate(page.get(), false);
    ShowPage(firstPage);
    if (engine::Text* t = txtVipNumber.get()) t->SetText("VIP " + std::to_string(vip));

    // At level 12 this is briefly 13. Show clamps it, and the check further down does the same
    // when a pending reward skips Show.
    index = vip + 1;
    if (CurrentLevelClaimable()) {
        CheckCollectVip(vip);
        SetShown(next, false);
        SetShown(previous, false);
    } else {
        Show();
    }
    if (index == 1) SetShown(previous, false);
    if (index >= kLevels) {
        index = kLevels;
        SetShown(next, false);
    }
    // Runs once index is final, because the marker line depends on it: at level 12 it compares 12
    // with 13 and stays off.
    UpdateVip();
}

// Only a change in points triggers the refresh, which also reads the level again. index is left
// alone, so the player stays on the page being viewed.
void VipController::Update() {
    // A purchase made over the screen moves the bar at once.
    if (DecodeData::Get(GAMESTATE::VIP_POINT, 0) != vipPoint) {
        vipPoint = DecodeData::Get(GAMESTATE::VIP_POINT, 0);
        vip = std::clamp(DecodeData::Get(GAMESTATE::VIP, 0), 0, kLevels);
        UpdateVip();
    }
}

// Turns one page on without hiding the others, so callers switch all pages off first. Without a
// title sprite the previous picture stays, while the text still changes.
void VipController::ShowPage(int page) {
    page = std::clamp(page, 1, kLevels);
    const size_t p = static_cast<size_t>(page);
    if (engine::Image* title = titleVip.get()) {
        if (listSprVip[p]) {
            title->SetSprite(listSprVip[p]);
            title->SetNativeSize();
        }
    }
    Activate(contentVip[p].get(), true);
    if (engine::Text* t = txtTitleVip.get()) t->SetText("VIP " + std::to_string(page));
}

// Activating a panel runs CollectVip::OnEnable, which redraws its claim button from the stored
// state.
void VipController::CheckCollectVip(int indexVip) {
    for (size_t n = 0; n < listReward.size(); ++n) Activate(listReward[n].get(), static_cast<int>(n) == indexVip);
}

// The arrows are set before index is clamped, so the 13 Start can pass gives Previous without
// Next, just as 12 does. Page 1 gets Next alone.
void VipController::Show() {
    SetShown(next, index <= kLevels - 1);
    SetShown(previous, index > kLevels - 1 || index > 1);
    for (auto& page : contentVip) Activate(page.get(), false);
    index = std::min(index, kLevels);
    ShowPage(index);
    CheckCollectVip(index);
    Activate(lineVip.get(), index == vip + 1);
}

// With 30 points and a threshold of 120, the texts say 90 more and 30 / 120, and the bar fills to
// 0.25. Level 12 has no next level, so the bar is full and the help button goes.
void VipController::UpdateVip() {
    if (vip < kLevels) {
        const int need = Threshold(vip);
        if (engine::Text* t = requied.get()) {
            t->SetText(Localize("msg_you_need_more_vip_point", std::to_string(std::max(0, need - vipPoint)),
                           std::to_string(vip + 1)));
        }
        if (engine::Text* t = txtProgress.get()) t->SetText(std::to_string(vipPoint) + " / " + std::to_string(need));
        if (engine::Image* bar = progressVip.get()) {
            // With points at 0 or more, a threshold of 0 fills the bar instead of becoming a
            // divisor. The casts keep 30 / 120 from being cut to 0.
            bar->SetFillAmount(vipPoint >= need ? 1.0f : static_cast<float>(vipPoint) / static_cast<float>(need));
        }
    } else {
        if (engine::Text* t = requied.get()) t->SetText("");
        if (engine::Image* bar = progressVip.get()) bar->SetFillAmount(1.0f);
        if (engine::Text* t = txtProgress.get()) t->SetText(Localize("title_max"));
        SetShown(helpBtn, false);
    }
    Activate(lineVip.get(), index == vip + 1);
}

// From page 11 index becomes 12 and Next disappears. Show sets both arrows again, so its rules
// have the last word.
void VipController::Next() {
    PlayClickSound();
    if (CurrentLevelClaimable()) return;
    ++index;
    SetShown(previous, true);
    if (index > kLevels - 1) SetShown(next, false);
    Show();
}

void VipController::Previous() {
    PlayClickSound();
    if (CurrentLevelClaimable()) return;
    // Stops at 1, since slot 0 of the page arrays is empty.
    index = std::max(1, index - 1);
    SetShown(next, true);
    if (index <= 1) SetShown(previous, false);
    Show();
}

void VipController::ClickHelp() {
    PlayClickSound();
    if (UIDialogHelpVip* help = UIDialogHelpVip::Instance()) help->Show();
}

void VipController::ClickForDetail() {
    PlayClickSound();
    if (DialogInapp* shop = DialogInapp::Instance()) shop->Show(DialogInapp::Crystal, true);
}

void VipController::ClickClose() {
    PlayClickSound();
    WaitScene::Instance()->LoadScene(scene_names::kHome);
}

// ---------------------------------------------------------------- claim buttons

void CollectVip::Awake() {
    // BuildScene creates the button without a handler, so btnClaim must be set before this runs.
    // The captured Ref is tested on each press, so a listener that outlives its component does
    // nothing.
    if (engine::Button* b = btnClaim.get()) {
        engine::Ref<CollectVip> self(this);
        b->onClick.AddListener([self] {
            if (self) self->ClickClaim();
        });
    }
}

void CollectVip::OnEnable() { ChangeStatusButton(VipController::ClaimState(vipIndex)); }

// States 0 and 1 share the claim label and differ in sprite, glow and whether presses count. The
// clamp keeps a stray stored number inside the three entries of sprClaim. One fxClaim serves all
// the panels, so the panel drawn last decides whether it shows.
void CollectVip::ChangeStatusButton(int state) {
    state = std::clamp(state, 0, 2);
    VipController* screen = VipController::Instance();
    if (engine::Image* img = imgClaim.get()) {
        if (screen && screen->sprClaim[static_cast<size_t>(state)]) img->SetSprite(screen->sprClaim[static_cast<size_t>(state)]);
    }
    if (screen) Activate(screen->fxClaim.get(), state == VipController::kClaimable);
    if (engine::Text* t = txtClaim.get()) t->SetText(Localize(state == VipController::kClaimed ? "btn_done" : "btn_claim"));
    // A level not reached yet, or already paid, has nothing to claim: its button takes no press.
    if (engine::Button* b = btnClaim.get()) b->SetInteractable(state == VipController::kClaimable);
}

// Pays at once and fills two parallel lists for the popup, kinds[i] going with amounts[i]; cards
// carry amount 0. Level 9 adds 100000 gold, lifts CARD_SUPER_TIME to at least 4 and returns
// amounts 100000 and 0. It has no guard of its own against a repeat, so callers must check the
// claim state first, as ClickClaim does.
void CollectVip::GrantReward(int level, std::vector<int>& kinds, std::vector<int>& amounts) {
    using namespace reward_kind;
    auto gold = [](int n) { GoldInapp::UpdateGold(n, CollectGold::VIPreward); };
    auto crystal = [](int n) { GoldInapp::UpdateCrystal(n, CollectCrystal::VIPreward); };
    switch (level) {
        case 1: gold(1000); RaiseCard(stored_keys::CARD_SHEILD_TIME, 1); kinds = {GOLD, CARD_SHIELD}; amounts = {1000, 0}; break;
        case 2: crystal(2); ItemManager::numPower += 2; ItemManager::UpdateNumPower(false);
            kinds = {CRYSTAL, ITEM_POWER}; amounts = {2, 2}; break;
        case 3: gold(4000); ItemManager::numSuper += 2; ItemManager::UpdateNumSuper(false);
            kinds = {GOLD, ITEM_SUPER}; amounts = {4000, 2}; break;
        case 4: crystal(5); ItemManager::numLife += 5; ItemManager::UpdateNumLife(false);
            kinds = {CRYSTAL, ITEM_LIFE}; amounts = {5, 5}; break;
        case 5: gold(10000); crystal(10); kinds = {GOLD, CRYSTAL}; amounts = {10000, 10}; break;
        case 6: ItemManager::numShield += 5; ItemManager::UpdateNumShield(false); RaiseCard(stored_keys::CARD_SLOW_BULLET, 1);
            kinds = {ITEM_SHIELD, CARD_SLOW_BULLET}; amounts = {5, 0}; break;
        case 7: crystal(30); ItemManager::numShield += 10; ItemManager::UpdateNumShield(false);
            kinds = {CRYSTAL, ITEM_SHIELD}; amounts = {30, 10}; break;
        case 8: gold(50000); crystal(50); kinds = {GOLD, CRYSTAL}; amounts = {50000, 50}; break;
        case 9: gold(100000); RaiseCard(stored_keys::CARD_SUPER_TIME, 4); kinds = {GOLD, CARD_TIME_SUPER_4}; amounts = {100000, 0}; break;
        case 10: crystal(100); RaiseCard(stored_keys::CARD_POWER, 4); kinds = {CRYSTAL, CARD_POWER_4}; amounts = {100, 0}; break;
        case 11: ItemManager::AddNormalChest(30); RaiseCard(stored_keys::CARD_QUEST_DROP, 4);
            kinds = {NORMAL_CHEST, CARD_QUEST_DROP}; amounts = {30, 0}; break;
        case 12: ItemManager::AddEpicChest(30); RaiseCard(stored_keys::CARD_DRONE_TIME, 4);
            kinds = {EPIC_CHEST, CARD_DRONE_TIME}; amounts = {30, 0}; break;
        // A level outside 1..12 pays nothing and empties both lists, dropping whatever the caller
        // left in them.
        default: kinds.clear(); amounts.clear(); break;
    }
}

void CollectVip::ClickClaim() {
    if (vipIndex < 1 || vipIndex > VipController::kLevels) return;
    if (VipController::ClaimState(vipIndex) != VipController::kClaimable) return;
    // The claim is recorded before anything is paid, so a second press or a restart never pays
    // twice.
    engine::Prefs::SetInt(stored_keys::COLLECT_VIP + std::to_string(vipIndex), VipController::kClaimed);
    ChangeStatusButton(VipController::kClaimed);
    // Start hid the arrows while this reward was pending; they return by the limits Show uses.
    // Claiming level 4 on page 5 brings back both, claiming level 12 only Previous.
    if (VipController* screen = VipController::Instance()) {
        screen->CheckCollectVip(vipIndex);
        if (screen->index <= VipController::kLevels - 1 && screen->next) screen->next->gameObject()->SetActive(true);
        if (screen->index > 1 && screen->previous) screen->previous->gameObject()->SetActive(true);
    }
    AnalysticManager::Instance()->VipGet(vipIndex);
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySoundUI(GAMESTATE::SOUND_DAILYTASK_SUCCESS);
    std::vector<int> kinds, amounts;
    GrantReward(vipIndex, kinds, amounts);
    // The reward is already in the profile here, so without a popup only the display is lost.
    if (UIRewardAll* popup = UIRewardAll::instance.get()) popup->ShowItem(kinds, amounts);
}

void CollectVip::ClickGoCard(int indexCard) {
    // The return scene and the chosen card go into ItemManager's static fields before the load,
    // because they must outlast this component's scene.
    ItemManager::sceneAfterBack = engine::SceneManager::GetActiveScene().name;
    ItemManager::isHome = false;
    ItemManager::cardRecommend = indexCard;
    PlayClickSound();
    engine::SceneManager::LoadScene(scene_names::kCard);
}

// ---------------------------------------------------------------- popups

void DialogGetVipPoint::Show(int points) {
    if (engine::Text* t = txtGetPoint.get()) t->SetText(Localize("title_you_got_vip", std::to_string(points)));
    // The level is read from the profile at this moment, so a purchase must be booked before Show
    // for a new level to appear.
    if (engine::Text* t = txtVip.get()) t->SetText("Vip " + std::to_string(DecodeData::Get(GAMESTATE::VIP, 0)));
    BasePopup::Show(nullptr, true, nullptr);
}

void DialogGetVipPoint::ClickOk() {
    PlayClickSound();
    Hide();
}

void DialogGetVipPoint::ClickDetail() {
    PlayClickSound();
    auto goVip = [] {
        ItemManager::isHome = false;
        engine::SceneManager::LoadScene(scene_names::kVip);
    };
    // The closings are chained: this popup, then the shop if it is open, then the VIP scene loads.
    // goVip captures nothing and is copied into the callback, so it stays valid after this
    // function returns.
    Hide([goVip] {
        DialogInapp* shop = ItemManager::isDialogInappShow ? DialogInapp::Current() : nullptr;
        if (shop) shop->Hide(goVip);
        else goVip();
    });
}

void UIDialogHelpVip::Start() {
    // The store price is optional. Without it the first text quotes 1$ and the second adds a
    // dollar sign, so 40 missing points read 40$ instead of 40.
    const std::optional<std::string> price = InAppManager::GetPrice(skuInapp);
    if (engine::Text* t = txtContent1.get()) t->SetText(Localize("msg_you_will_gain_VP", price.value_or("1$")));
    // These values stand when no VIP screen exists: 0 points needed, level 1 next.
    int need = 0, next = 1;
    if (VipController* screen = VipController::Instance()) {
        need = std::max(0, VipController::Threshold(screen->vip) - screen->vipPoint);
        next = screen->vip + 1;
    }
    if (engine::Text* t = txtContent2.get()) {
        t->SetText(Localize("msg_need_x_vip_point_for_vip", std::to_string(need) + (price ? "" : "$"), std::to_string(next)));
    }
}

void UIDialogHelpVip::ClickOk() {
    PlayClickSound();
    Hide();
}

// ---------------------------------------------------------------- decorations and rows

void VipShow::Start() {
    // Badge and panels are alternatives: with isLocalVip set, the panels are left untouched.
    // Otherwise they add up, so level 5 shows those of levels 1 and 4 and hides those of level 9.
    if (isLocalVip) {
        x = ItemManager::vip;
        if (ImageChange* change = showVip.get()) change->ChangeImageUI(x, false);
        return;
    }
    Activate(contentV1.get(), ItemManager::vip >= 1);
    Activate(contentV4.get(), ItemManager::vip >= 4);
    for (auto& o : contentV9) Activate(o.get(), ItemManager::vip >= 9);
}

// Only the badge follows later level changes, redrawn when x differs; the panels keep what Start
// gave them.
void VipShow::Update() {
    if (!isLocalVip || x == ItemManager::vip) return;
    x = ItemManager::vip;
    if (ImageChange* change = showVip.get()) change->ChangeImageUI(x, false);
}

void ViewUserActive::Show(const std::string& name, int64_t score) {
    if (engine::Text* t = txtName.get()) t->SetText(name);
    if (engine::Text* t = txtScore.get()) t->SetText(GoldInapp::FormatBalance(score));
}

// ---------------------------------------------------------------- templates

namespace {

// The VIP screen: help and close at the top, the level's title and progress, the level's benefits
// between the page arrows, its reward's claim under them and the details at the bottom.
constexpr screenkit::Spot kVipLayout[] = {
    {"BtnHelp", -450, 820, 110, 110},
    {"BtnClose", 450, 820, 120, 120},
    {"TitleVip", 0, 700, 400, 120},
    {"TxtVipNumber", 0, 590, 600, 70},
    {"ProgressVip", 0, 500, 800, 40},
    {"TxtProgress", 0, 500, 400, 50},
    {"Requied", 0, 430, 900, 60},
    {"LineVip", 0, 390, 900, 8},
    {"Previous", -470, 0, 110, 160},
    {"Next", 470, 0, 110, 160},
    screenkit::Rows("ContentVip{}", 0, 0, 800, 740, VipController::kLevels, 0, 1),
    screenkit::Rows("RewardVip{}", 0, -560, 900, 260, VipController::kLevels, 0, 1),
    screenkit::Rows("RewardVip{}/BtnClaim", 0, 0, 420, 130, VipController::kLevels, 0, 1),
    screenkit::Rows("RewardVip{}/BtnClaim/ImgClaim", -160, 0, 60, 60, VipController::kLevels, 0, 1),
    screenkit::Rows("RewardVip{}/BtnClaim/TxtClaim", 30, 0, 320, 70, VipController::kLevels, 0, 1),
    {"ContentVip1/ContentVip1", 0, 0, 800, 740},
    {"FxClaim", 0, -560, 420, 130},
    {"BtnDetail", 0, -820, 440, 110},
};

// What a level's page lists: the reward for reaching it, then the daily benefits it holds.
struct DailyBenefit {
    int from;
    const char* key;
};
// Rising order of level, which FillVipPage keeps down the page. Each from value also forms a
// child's name, so it should stay unique.
constexpr DailyBenefit kDailyBenefits[] = {
    {1, "txt_daily_gift_vip1"}, {2, "txt_daily_gift_vip2"}, {4, "txt_daily_gift_vip4"},  {7, "txt_daily_gift_vip7"},
    {8, "txt_daily_gift_vip8"}, {9, "txt_vip_daily_double"}, {11, "txt_vip_daily_clan"},
};

// The texts hang on the page itself, so on page 1 they remain when Start switches off the inner
// contentVip1.
void FillVipPage(engine::GameObject& page, int level) {
    engine::GameObject* heading = screenkit::AddCaption(page, "RewardHeading", "txt_vip_reward_heading", {780, 60}, 36)->gameObject();
    screenkit::Place(heading, {0, 320}, {780, 60});
    engine::Text* reward = screenkit::AddCaption(page, "Reward", "txt_vip_reward_" + std::to_string(level), {780, 100}, 32);
    reward->SetColor({1.0f, 0.85f, 0.4f, 1.0f});
    screenkit::Place(reward->gameObject(), {0, 240}, {780, 100});
    screenkit::Place(screenkit::AddCaption(page, "DailyHeading", "txt_vip_daily_heading", {780, 60}, 36)->gameObject(), {0, 140},
                       {780, 60});
    float y = 70.0f;
    for (const DailyBenefit& b : kDailyBenefits) {
        // Skipped benefits leave no gap, as y moves only after a line is added. Level 8 gets five
        // lines, at 70, 6, -58, -122 and -186; level 12 gets all seven, down to -314.
        if (level < b.from) continue;
        engine::Text* line = screenkit::AddCaption(page, std::string("Daily") + std::to_string(b.from), b.key, {780, 60}, 30);
        screenkit::Place(line->gameObject(), {0, y}, {780, 60});
        y -= 64.0f;
    }
}

// The two VIP popups: their texts over their buttons.
constexpr screenkit::Spot kGetVipPointLayout[] = {
    {"txtGetPoint", 0, 150, 800, 80},
    {"txtVip", 0, 60, 800, 80},
    {"btnOk", -180, -120, 300, 120},
    {"btnDetail", 180, -120, 300, 120},
};
// These names must match the ones given to AddText and AddButton in RegisterVipTemplates.
constexpr screenkit::Spot kHelpVipLayout[] = {
    {"txtContent1", 0, 200, 860, 200},
    {"txtContent2", 0, -20, 860, 200},
    {"btnOk", 0, -250, 300, 120},
};

}  // namespace

void VipController::BuildScene() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = engine::GameObject::Create(scene_names::kVip);
    // The components of the pages below wake with the screen's fields already set.
    root->SetActive(false);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* screen = root->AddComponent<VipController>();
    engine::Ref<VipController> self(screen);
    screen->btnClose = AddButton(*root, "BtnClose", [self] { if (self) self->ClickClose(); });
    screen->next = AddButton(*root, "Next", [self] { if (self) self->Next(); });
    screen->previous = AddButton(*root, "Previous", [self] { if (self) self->Previous(); });
    screen->helpBtn = AddButton(*root, "BtnHelp", [self] { if (self) self->ClickHelp(); });
    screen->btnDetail = AddButton(*root, "BtnDetail", [self] { if (self) self->ClickForDetail(); });
    screen->titleVip = AddImage(*root, "TitleVip", {400, 120});
    screen->txtTitleVip = AddText(*screen->titleVip->gameObject(), "TxtTitle", {400, 120});
    screen->txtTitleVip->SetFontSize(56);
    screenkit::CentreText(screen->txtTitleVip.get());
    screen->txtVipNumber = AddText(*root, "TxtVipNumber");
    screen->progressVip = AddImage(*root, "ProgressVip", {800, 40});
    screen->progressVip->SetType(engine::Image::Type::Filled);
    screen->requied = AddText(*root, "Requied");
    screen->txtProgress = AddText(*root, "TxtProgress");
    screen->fxClaim = AddUiChild(*root, "FxClaim");
    for (int s = 0; s < 3; ++s) {
        screen->sprClaim[static_cast<size_t>(s)] = std::make_shared<const engine::Sprite>(
            engine::Sprite{"VipClaim" + std::to_string(s), {2.6f, 0.9f}, {0.5f, 0.5f}, 100.0f});
    }
    // Starts at 1 and leaves slot 0 empty, so that a level is its own index.
    for (int n = 1; n <= kLevels; ++n) {
        const size_t i = static_cast<size_t>(n);
        screen->listSprVip[i] = std::make_shared<const engine::Sprite>(
            engine::Sprite{"VipTitle" + std::to_string(n), {4.0f, 1.2f}, {0.5f, 0.5f}, 100.0f});
        screen->contentVip[i] = AddUiChild(*root, "ContentVip" + std::to_string(n), {900, 900});
        auto* reward = AddUiChild(*root, "RewardVip" + std::to_string(n), {900, 300});
        screen->listReward[i] = reward;
        auto* claim = reward->AddComponent<CollectVip>();
        claim->vipIndex = n;
        claim->btnClaim = AddButton(*reward, "BtnClaim", nullptr);
        claim->txtClaim = AddText(*claim->btnClaim->gameObject(), "TxtClaim");
        claim->imgClaim = AddImage(*claim->btnClaim->gameObject(), "ImgClaim");
        // The panel sleeps until CheckCollectVip picks it, so its first OnEnable comes after
        // VipController::Awake has set the instance it draws from.
        reward->SetActive(false);
    }
    screen->contentVip1 = AddUiChild(*screen->contentVip[1], "ContentVip1");
    screen->lineVip = AddUiChild(*root, "LineVip");
    // Placed after the objects that kVipLayout names have been created; FillVipPage positions its
    // own texts afterwards.
    screenkit::LayOut(*root, kVipLayout);
    for (int n = 1; n <= kLevels; ++n) FillVipPage(*screen->contentVip[static_cast<size_t>(n)], n);
    for (engine::Text* t : {screen->txtVipNumber.get(), screen->requied.get(), screen->txtProgress.get()})
        t->SetAlignment(engine::TextAnchor::MiddleCenter);
    screen->txtVipNumber->SetFontSize(48);
    screenkit::AddLabel("btn_next_page", *root, "Next");
    screenkit::AddLabel("btn_back", *root, "Previous");
    screenkit::AddLabel("txt_vip_get_points", *root, "BtnDetail");
    root->SetActive(true);
}

void RegisterVipTemplates() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::RegisterPopupTemplate;
    // The builder creates the parts first, because LayOut and AddLabel then refer to them by name.
    // The button handlers hold a Ref and test it before use.
    RegisterPopupTemplate<DialogGetVipPoint>([](engine::GameObject& root, DialogGetVipPoint& p) {
        engine::Ref<DialogGetVipPoint> self(&p);
        p.txtGetPoint = AddText(root, "txtGetPoint");
        p.txtVip = AddText(root, "txtVip");
        p.btnOk = AddButton(root, "btnOk", [self] { if (self) self->ClickOk(); });
        p.btnDetail = AddButton(root, "btnDetail", [self] { if (self) self->ClickDetail(); });
        screenkit::AddBackdrop(root, "Frame", {0, 30}, {920, 520});
        for (engine::Text* t : {p.txtGetPoint.get(), p.txtVip.get()}) t->SetAlignment(engine::TextAnchor::MiddleCenter);
        screenkit::LayOut(root, kGetVipPointLayout);
        screenkit::AddLabel("txt_ok", root, "btnOk");
        screenkit::AddLabel("txt_vip_detail", root, "btnDetail");
    });
    RegisterPopupTemplate<UIDialogHelpVip>([](engine::GameObject& root, UIDialogHelpVip& p) {
        engine::Ref<UIDialogHelpVip> self(&p);
        p.txtContent1 = AddText(root, "txtContent1");
        p.txtContent2 = AddText(root, "txtContent2");
        p.btnOk = AddButton(root, "btnOk", [self] { if (self) self->ClickOk(); });
        screenkit::AddBackdrop(root, "Frame", {0, 0}, {920, 700});
        for (engine::Text* t : {p.txtContent1.get(), p.txtContent2.get()}) t->SetAlignment(engine::TextAnchor::MiddleCenter);
        screenkit::LayOut(root, kHelpVipLayout);
        screenkit::AddLabel("txt_ok", root, "btnOk");
    });
}
