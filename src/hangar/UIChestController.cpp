/*
 * Runs the chest screen, where normal and epic chests are bought with crystals, opened under a
 * cool-down and revealed cell by cell. Opening stores the end of the cool-down and starts a
 * coroutine, which rolls one reward per slot, credits it and then shows it. countItem and isClose
 * carry the progress of the reveal: the player closes it once the last slot is out, and that close
 * readies the screen for another opening. Update counts the cool-downs down and frees the buttons
 * again. The builder at the end wires the whole panel while it is inactive and wakes it last.
 */
#include "hangar/UIChestController.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/anim/AnimatorController.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "hangar/HangarUi.h"
#include "hangar/HomeController.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/SpinController.h"
#include "liveops/UIRewardAll.h"
#include "profile/CurrencyReasons.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"
#include "services/NotificationManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

namespace k = stored_keys;

// A missing reference is skipped here and in SetText, so callers can pass optional parts of the
// screen without testing them first.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
const char* KeyOf(TypeChest t) { return t == TypeChest::NormalChest ? k::COUNT_DOWN_NORMAL_CHEST : k::COUNT_DOWN_EPIC_CHEST; }
int Held(TypeChest t) { return t == TypeChest::NormalChest ? ItemManager::GetNormalChest() : ItemManager::GetEpicChest(); }
// Number of slots revealed, counted from 1. A normal chest goes through slots 1 to 3 of
// RandomSlotChest and an epic one through 1 to 5, so both share the first three reward groups. The
// cell arrays must be at least this long, because the reveal indexes them without a bounds check.
int Slots(TypeChest t) { return t == TypeChest::NormalChest ? 3 : 5; }

// The piece counter's one animation, played when a chest gives a ship piece.
std::shared_ptr<const engine::AnimatorController> PieceController() {
    // Built on the first call and shared afterwards. The state name must stay the one ShowPiece
    // plays.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("ChestPiece");
        c->AddClip({"GetPiece", 0.5f, false, {}});
        c->AddState("GetPiece");
        return c;
    }();
    return controller;
}

}  // namespace

void UIItemChest::SetInfo(const std::string& sprItem, bool piece) {
    if (imgBorder) imgBorder->SetSprite(piece ? "ChestFrameSpecial" : "ChestFrame");
    if (imgItem) imgItem->SetSprite(sprItem);
}

// Clears what the last reveal left in the cell, so the next opening starts with plain frames and
// no numbers.
void UIItemChest::SetDefault() {
    if (txtNumber) txtNumber->SetText("");
    if (imgBorder) imgBorder->SetSprite("ChestFrame");
    if (imgItem) imgItem->SetSprite(kIdlePicture);
}

std::string UIChestController::RewardSprite(int index) { return "ChestReward" + std::to_string(index); }

// The tests run from weakest to strongest, so the last match wins: 0.5 is 30 minutes, a
// subscription makes it 15, and a VIP value of 11 or more makes it zero even for a subscriber.
float UIChestController::CoolDownHours() {
    float hours = 0.5f;
    if (engine::Prefs::GetInt(k::LEGENDARY_SUBSCRIPTION, 0) == 1) hours = 0.25f;
    if (DecodeData::Get(GAMESTATE::VIP, 0) > 10) hours = 0.0f;
    return hours;
}

// Fractions of a second are cut and a negative span reads as zero. 1799.6 seconds become 1799 and
// print as 00:29:59. Hours wrap at 24, so a span of a full day would print as 00:00:00.
std::string UIChestController::CountDownText(const TimeSpan& left) {
    const long long total = static_cast<long long>(left.TotalSeconds());
    const long long s = total < 0 ? 0 : total;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (s / 3600) % 24, (s / 60) % 60, s % 60);
    return buf;
}

// opened_ makes the set-up run once; later enables return at once. The order matters: UpdateTime
// fills the spans, the two flags are derived from them, and CheckStateOpen reads the flags. The
// cool-down length is fixed here too and not worked out again at each opening.
void UIChestController::OnEnable() {
    if (opened_) return;
    opened_ = true;
    timeCountDownOpenChest = CoolDownHours();
    UpdateTime();
    startCountNormal = countDownNormal.TotalSeconds() > 0;
    startCountEpic = countDownEpic.TotalSeconds() > 0;
    SetActive(timeNormal, startCountNormal);
    SetActive(timeEpic, startCountEpic);
    ShowNotifyState();
    CheckStateOpen();
}

// Reloads both end times from storage, so a new end must be written there before this is called.
// Both spans are measured from the same instant; zero or less means the cool-down is over.
void UIChestController::UpdateTime() {
    const DateTime now = ItemManager::Now();
    _S_time_remaing_NormalChest = ItemManager::ReadTimestamp(k::COUNT_DOWN_NORMAL_CHEST, now);
    _S_time_remaing_EpicChest = ItemManager::ReadTimestamp(k::COUNT_DOWN_EPIC_CHEST, now);
    countDownNormal = _S_time_remaing_NormalChest - now;
    countDownEpic = _S_time_remaing_EpicChest - now;
}

// A chest is ready when at least one is held and its cool-down flag is clear; the button and the
// badge follow that one test. The counts are printed here as well, so call this after changing a
// count or a flag.
void UIChestController::CheckStateOpen() {
    auto state = [](engine::Button* open, const engine::Ref<engine::GameObject>& badge, bool ready) {
        if (open) {
            open->SetInteractable(ready);
            if (ready) {
                if (auto* img = open->gameObject()->GetComponent<engine::Image>()) img->SetSprite("ChestOpenEnable");
            }
        }
        SetActive(badge, ready);
    };
    state(btnOpenNormal.get(), notiNormal, ItemManager::GetNormalChest() > 0 && !startCountNormal);
    state(btnOpenEpic.get(), notiEpic, ItemManager::GetEpicChest() > 0 && !startCountEpic);
    const std::string quantity = screenkit::Localize("txt_quantity");
    SetText(txtNumberNormal, quantity + " " + std::to_string(ItemManager::GetNormalChest()));
    SetText(txtNumberEpic, quantity + " " + std::to_string(ItemManager::GetEpicChest()));
    SetText(txtPiece, std::to_string(ItemManager::GetPiece()));
}

void UIChestController::Open(TypeChest type) {
    // The button is only pressable with a chest and no cool-down; a second press of the same
    // frame, or one during a reveal, finds it otherwise and opens nothing.
    const bool normal = type == TypeChest::NormalChest;
    // countItem returns to 1 and isClose to false in ClickClose, so a finished reveal has to be
    // closed before another chest opens.
    if (Held(type) < 1 || (normal ? startCountNormal : startCountEpic) || countItem != 1 || isClose) return;
    PlayClickSound();
    if (HomeController* home = HomeController::Existing()) home->isOpenChest = true;
    DailyQuestManager::UpdateData(1, TypeDailyQuest::ENDLESS, 20);
    // Hours to seconds: 0.5 gives an end 1800 seconds from now, and 0 gives an end of now.
    const DateTime end = ItemManager::Now() + TimeSpan::FromSeconds(static_cast<double>(timeCountDownOpenChest) * 3600.0);
    (normal ? _S_time_remaing_NormalChest : _S_time_remaing_EpicChest) = end;
    // Stored before UpdateTime, which reads both ends back from storage and would otherwise bring
    // the old one back. It also lets the cool-down outlive the screen.
    ItemManager::WriteTimestamp(KeyOf(type), end);
    UpdateTime();
    (normal ? startCountNormal : startCountEpic) = true;
    // The flag is raised even for a cool-down of zero hours. The next Update then finds no time
    // left, clears the flag and hides the timer again.
    SetActive(normal ? timeNormal : timeEpic, true);
    SetActive(normal ? dialogItemNormal : dialogItemEpic, true);
    // The coroutine waits a second before its first roll, so the chest has left the player's count
    // before any reward is credited.
    StartCoroutine(WaitShowItem(type));
    if (btnCloseItem) btnCloseItem->gameObject()->SetActive(true);
    if (normal) ItemManager::AddNormalChest(-1);
    else ItemManager::AddEpicChest(-1);
    // The reminder takes minutes where the field holds hours: 0.5 becomes 30.
    if (NotificationManager* n = NotificationManager::Instance()) {
        if (normal) n->PushNotifileOpenChestNormal(timeCountDownOpenChest * 60.0f);
        else n->PushNotifileOpenChestEpic(timeCountDownOpenChest * 60.0f);
    }
    AnalysticManager::Instance()->LogEvent(normal ? "Chest_Normal_Open" : "Chest_Epic_Open");
    // Comes last because it reads the count and the flag changed above.
    CheckStateOpen();
}

// Rolls and credits the reward of one slot, leaves its amount in numberItem and returns the index
// of its picture. Indexes 0 to 4 are the items, 5 crystals, 6 gold, 7 and up the ships, and 14 the
// piece. A slot outside 1 to 5 credits nothing and returns -1.
int UIChestController::RandomSlotChest(int slot) {
    const int r = engine::Random::Range(1, 6);
    auto item = [this](int& count, void (*store)(bool), int index) {
        count += 1;
        store(false);
        numberItem = 1;
        return index;
    };
    // The picture index is the ship number plus 3. In slot 2 a roll of 1 gives ship 4 and picture
    // 7; in slot 4 a roll of 5 gives ship 10 and picture 13. Ship 11 would land on 14, which the
    // reveal takes for a piece.
    auto shipUse = [this](int ship) {
        ItemManager::AddNumSpaceShip(ship, 1);
        numberItem = 1;
        return ship + 3;
    };
    // The piece is credited at once, but ShowPiece holds the counter and its animation back for a
    // second, the same delay the reveal leaves between the roll and the cell.
    auto piece = [this] {
        ItemManager::AddPiece(1);
        numberItem = 1;
        isPiece = true;
        StartCoroutine(ShowPiece());
        return 14;
    };
    switch (slot) {
        case 1:
            switch (r) {
                case 1: return item(ItemManager::numPower, &ItemManager::UpdateNumPower, 0);
                case 2: return item(ItemManager::numSuper, &ItemManager::UpdateNumSuper, 1);
                case 3: return item(ItemManager::numShield, &ItemManager::UpdateNumShield, 2);
                case 4: return item(ItemManager::numBoom, &ItemManager::UpdateNumBoom, 3);
                default: return item(ItemManager::numLife, &ItemManager::UpdateNumLife, 4);
            }
        case 2: return shipUse(3 + r);
        case 3:
            // A roll of 5 gives a piece instead of gold; rolls 1 to 4 give 1000 to 4000 gold.
            if (r == 5) return piece();
            numberItem = 1000 * r;
            GoldInapp::UpdateGold(numberItem, CollectGold::Chest);
            return 6;
        case 4: return shipUse(5 + r);
        case 5:
            // Rolls 1 to 3 give that many crystals; from 4 up the slot gives a piece.
            if (r >= 4) return piece();
            numberItem = r;
            GoldInapp::UpdateCrystal(r, CollectCrystal::Chest);
            return 5;
        default: return -1;
    }
}

// One second passes before the first roll and one between each roll and its cell, so a normal
// chest fills its cells at about 2, 3 and 4 seconds and an epic one goes on to 6. self tells after
// each wait whether the controller still exists.
engine::Routine UIChestController::WaitShowItem(TypeChest type) {
    engine::Ref<UIChestController> self(this);
    const int slots = Slots(type);
    co_await engine::WaitForSeconds{1.0f};
    // self is tested first, so countItem is not read once the controller is gone.
    while (self && countItem <= slots) {
        // Both fields are shared by all slots. Without this reset, a piece in slot 3 would leave
        // its special frame on the reward of slot 4.
        numberItem = 0;
        isPiece = false;
        // The reward is credited before the wait, so a screen destroyed during it loses the
        // picture, not the reward.
        randomItem = RandomSlotChest(countItem);
        co_await engine::WaitForSeconds{1.0f};
        if (!self) co_return;
        SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_DAILYTASK_SUCCESS);
        UIItemChest* cell = type == TypeChest::NormalChest ? listItemNormal[static_cast<size_t>(countItem - 1)].get()
                                                           : listItemEpic[static_cast<size_t>(countItem - 1)].get();
        if (cell) {
            cell->SetInfo(RewardSprite(randomItem), isPiece);
            if (cell->txtNumber) {
                cell->txtNumber->gameObject()->SetActive(true);
                cell->txtNumber->SetText(numberItem < 1000 ? "x" + std::to_string(numberItem) : screenkit::Thousands(numberItem));
            }
        }
        if (randomItem == 14) UIRewardAll::Haptic(1);
        // Advances even when the cell is missing, otherwise the loop would roll and credit the
        // same slot again.
        countItem += 1;
    }
    // Until this is set, ClickClose ignores taps, so the dialog cannot be closed halfway through a
    // reveal.
    if (self) isClose = true;
}

engine::Routine UIChestController::ShowPiece() {
    co_await engine::WaitForSeconds{1.0f};
    SetText(txtPiece, std::to_string(ItemManager::GetPiece()));
    if (engine::Animator* a = animPiece.get()) a->Play("GetPiece");
}

namespace {
void ShowAbout(const engine::Ref<engine::GameObject>& about, bool show) {
    PlayClickSound();
    SetActive(about, show);
}
}  // namespace

void UIChestController::OpenAboutNormal() { ShowAbout(aboutNormal, true); }
void UIChestController::OpenAboutEpic() { ShowAbout(aboutEpic, true); }
void UIChestController::CloseAboutNormal() { ShowAbout(aboutNormal, false); }
void UIChestController::CloseAboutEpic() { ShowAbout(aboutEpic, false); }

// Undoes what Open and the reveal set: the cells go back to their idle look, the dialog is hidden,
// countItem returns to 1 so Open accepts a press again, and the home screen's isOpenChest flag is
// dropped.
void UIChestController::ClickClose() {
    if (!isClose) return;
    PlayClickSound();
    if (dialogItemNormal && dialogItemNormal->activeSelf()) {
        for (auto& c : listItemNormal) if (c) c->SetDefault();
        dialogItemNormal->SetActive(false);
    }
    if (dialogItemEpic && dialogItemEpic->activeSelf()) {
        for (auto& c : listItemEpic) if (c) c->SetDefault();
        dialogItemEpic->SetActive(false);
    }
    countItem = 1;
    if (btnCloseItem) btnCloseItem->gameObject()->SetActive(false);
    if (HomeController* home = HomeController::Existing()) home->isOpenChest = false;
    isClose = false;
}

// A balance equal to the price is enough. Below it nothing is charged and the dialog gets the
// shortfall: with a price of 50 and a balance of 30 it would be 20.
void UIChestController::Buy(TypeChest type) {
    PlayClickSound();
    const bool normal = type == TypeChest::NormalChest;
    const int price = normal ? costNormal : costEpic;
    const int balance = DecodeData::Get(GAMESTATE::CRYSTAl, 0);
    if (balance < price) {
        if (auto* d = UIDialogBuyItem::Instance()) {
            d->ShowEnough(TypeEnough::CRYSTAL, price - balance, 0, [] {
                auto shop = [] {
                    ItemManager::isHome = true;
                    hangar::OpenShop(3);
                };
                if (SpinController* spin = SpinController::Current()) spin->Hide(shop);
                else shop();
            });
        }
        return;
    }
    GoldInapp::UpdateCrystal(-price, SpendCrystal::BuyChest);
    if (normal) ItemManager::AddNormalChest(1, "Buy");
    else ItemManager::AddEpicChest(1, "Buy");
    // The chest is already added at this point, so a missing reward screen does not affect the
    // purchase.
    if (UIRewardAll* reward = UIRewardAll::instance.get()) {
        reward->ShowItem({normal ? kRewardNormalChest : kRewardEpicChest}, {1});
    }
    CheckStateOpen();
}

// The time left is taken from the stored end, not summed from frames, so it stays right after a
// pause. Expiry takes two calls: the one that reaches zero or below still prints 00:00:00, and the
// next clears the flag and frees the button.
void UIChestController::CountDown(TypeChest type) {
    const bool normal = type == TypeChest::NormalChest;
    TimeSpan& left = normal ? countDownNormal : countDownEpic;
    if (left.TotalSeconds() > 0) {
        left = (normal ? _S_time_remaing_NormalChest : _S_time_remaing_EpicChest) - ItemManager::Now();
        SetText(normal ? txtTimeNormal : txtTimeEpic, CountDownText(left));
        return;
    }
    (normal ? startCountNormal : startCountEpic) = false;
    SetActive(normal ? timeNormal : timeEpic, false);
    CheckStateOpen();
}

void UIChestController::Update() {
    if (startCountNormal) CountDown(TypeChest::NormalChest);
    if (startCountEpic) CountDown(TypeChest::EpicChest);
}

// The stored value is inverted: 0, also the default when nothing is stored, means notifications
// are on, and anything else means off.
void UIChestController::ShowNotifyState() {
    const bool off = engine::Prefs::GetInt(k::RECIVE_NOTIFICATIONS, 0) != 0;
    if (btnNotiMe) {
        if (auto* img = btnNotiMe->gameObject()->GetComponent<engine::Image>()) img->SetSprite(off ? "NotiOff" : "NotiOn");
    }
    SetText(txtNotiState, screenkit::Localize(std::string_view(off ? "setting_off" : "setting_on")));
}

// Turns 0 into 1 and any other value into 0. The value is stored before ShowNotifyState, which
// reads it back, and the cancel precedes the push, since the reverse order would drop what was
// just scheduled.
void UIChestController::NotifyMe() {
    PlayClickSound();
    const int off = engine::Prefs::GetInt(k::RECIVE_NOTIFICATIONS, 0) == 0 ? 1 : 0;
    engine::Prefs::SetInt(k::RECIVE_NOTIFICATIONS, off);
    ShowNotifyState();
    NotificationManager::CancelAll();
    if (NotificationManager* n = NotificationManager::Instance()) n->PushNotification();
}

namespace hangar {

// Builds the panel and fills the controller's fields. The root has to stay inactive until the end:
// OnEnable does its set-up once, so waking early would run it on empty references and leave the
// buttons and texts unset.
void BuildChestScreen(engine::GameObject& panel) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = AddUiChild(panel, "Chests", {800, 1000});
    root->SetActive(false);  // wakes with its fields in place
    auto* c = root->AddComponent<UIChestController>();
    engine::Ref<UIChestController> ref(c);
    // The handler holds a reference and tests it at the tap, so a button that outlives the
    // controller does nothing.
    auto bind = [&](engine::GameObject& parent, const char* name, void (UIChestController::*fn)()) {
        return engine::Ref<engine::Button>(AddButton(parent, name, [ref, fn] { if (ref) (ref.get()->*fn)(); }));
    };
    auto hidden = [](engine::GameObject& parent, const std::string& name) {
        engine::GameObject* go = AddUiChild(parent, name);
        go->SetActive(false);
        return go;
    };
    for (const bool normal : {true, false}) {
        engine::GameObject& side = *AddUiChild(*root, normal ? "Normal" : "Epic", {800, 450});
        (normal ? c->btnOpenNormal : c->btnOpenEpic) = bind(side, "BtnOpen", normal ? &UIChestController::ClickOpenNormal : &UIChestController::ClickOpenEpic);
        (normal ? c->notiNormal : c->notiEpic) = hidden(side, "Noti");
        (normal ? c->btnBuyNormal : c->btnBuyEpic) = bind(side, "BtnBuy", normal ? &UIChestController::ClickBuyNormal : &UIChestController::ClickBuyEpic);
        (normal ? c->txtNumberNormal : c->txtNumberEpic) = AddText(side, "TxtNumber");
        // The chest itself is what is tapped to open it; its name over it, its crystal price
        // on the buy button.
        engine::Button* open = (normal ? c->btnOpenNormal : c->btnOpenEpic).get();
        screenkit::Place(screenkit::AddPicture(*open->gameObject(), "Chest", normal ? "ChestNormal" : "ChestEpic", {240, 240})->gameObject(),
                         {0, 0}, {240, 240});
        screenkit::Place(screenkit::AddCaption(side, "Title", normal ? "txt_aid_chest_normal" : "txt_aid_chest_epic", {320, 60}, 34)->gameObject(),
                         {-40, 270}, {320, 60});
        // The label uses the same constants that Buy charges, so the price shown and the price
        // paid change together.
        screenkit::AddStake(*(normal ? c->btnBuyNormal : c->btnBuyEpic), false,
                            normal ? UIChestController::costNormal : UIChestController::costEpic);
        // The chest's information panel, opened by its info button and closed by its own.
        engine::GameObject* about = hidden(*root, normal ? "AboutNormal" : "AboutEpic");
        (normal ? c->aboutNormal : c->aboutEpic) = about;
        bind(side, "BtnAbout", normal ? &UIChestController::OpenAboutNormal : &UIChestController::OpenAboutEpic);
        bind(*about, "BtnClose", normal ? &UIChestController::CloseAboutNormal : &UIChestController::CloseAboutEpic);
        engine::GameObject* time = hidden(side, "Time");
        (normal ? c->timeNormal : c->timeEpic) = time;
        (normal ? c->txtTimeNormal : c->txtTimeEpic) = AddText(*time, "TxtTime");
        engine::GameObject* dialog = hidden(*root, normal ? "DialogNormal" : "DialogEpic");
        (normal ? c->dialogItemNormal : c->dialogItemEpic) = dialog;
        // These counts must not fall below what Slots returns for the same chest type.
        const int cells = normal ? UIChestController::kNormalCells : UIChestController::kEpicCells;
        for (int i = 0; i < cells; ++i) {
            // Names count from 1 and the arrays from 0: Item1 sits at index 0 and is filled while
            // countItem is 1.
            auto* cellObj = AddUiChild(*dialog, "Item" + std::to_string(i + 1), {120, 120});
            auto* cell = cellObj->AddComponent<UIItemChest>();
            cell->imgBorder = AddImage(*cellObj, "Border");
            cell->imgItem = AddImage(*cellObj, "Item");
            cell->txtNumber = AddText(*cellObj, "TxtNumber");
            cell->SetDefault();
            if (normal) c->listItemNormal[static_cast<size_t>(i)] = cell;
            else c->listItemEpic[static_cast<size_t>(i)] = cell;
        }
    }
    c->btnCloseItem = bind(*root, "BtnCloseItem", &UIChestController::ClickClose);
    c->btnCloseItem->gameObject()->SetActive(false);
    c->btnNotiMe = bind(*root, "BtnNotiMe", &UIChestController::NotifyMe);
    // The switch says what it switches and whether it is on.
    screenkit::Place(screenkit::AddCaption(*c->btnNotiMe->gameObject(), "Label", "setting_notifications", {280, 70}, 30)->gameObject(),
                     {-50, 0}, {280, 70});
    c->txtNotiState = AddText(*c->btnNotiMe->gameObject(), "State");
    c->txtNotiState->SetFontSize(30);
    c->txtNotiState->SetAlignment(engine::TextAnchor::MiddleCenter);
    screenkit::Place(c->txtNotiState->gameObject(), {150, 0}, {110, 70});
    c->txtPiece = AddText(*root, "TxtPiece");
    // The ship pieces counted beside their picture.
    c->txtPiece->SetAlignment(engine::TextAnchor::MiddleLeft);
    screenkit::Place(screenkit::AddPicture(*root, "IconPiece", "IconPiece", {60, 60})->gameObject(), {-395, 390}, {60, 60});
    // The animator sits on the counter's own object, so the piece animation plays on the number.
    c->animPiece = c->txtPiece->gameObject()->AddComponent<engine::Animator>();
    c->animPiece->SetController(PieceController());
    AddButton(*root, "BtnDetail", [] {
        PlayClickSound();
        hangar::ShowMessage(screenkit::Localize("txt_piece_for_unlock"));
    });
    root->SetActive(true);
}

}  // namespace hangar
