#include "hangar/HangarScenes.h"

#include <memory>
#include "competitions/tournament/TournamentEntry.h"

#include "competitions/event/EventController.h"
#include "competitions/worldboss/WorldBossLobby.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "framework/SceneNames.h"
#include "framework/ImageChange.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/sound/SoundFollow.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/BossPicker.h"
#include "hangar/CampaignMap.h"
#include "hangar/Cards.h"
#include "hangar/HangarPrompts.h"
#include "hangar/HangarUi.h"
#include "hangar/HomeController.h"
#include "hangar/HomeWidgets.h"
#include "hangar/MissionList.h"
#include "hangar/UIChooseSpaceship.h"
#include "hangar/UIChooseLevel.h"
#include "hangar/UICustomItem.h"
#include "hangar/hooks/ChatPanel.h"
#include "hangar/hooks/ClanCalls.h"
#include "hangar/NoticeDot.h"
#include "hangar/upgrade/CheckNotiUpgrade.h"
#include "liveops/Giftcontrol.h"
#include "liveops/AchivementNotiController.h"
#include "liveops/DailyTaskManager.h"
#include "liveops/OfferPopups.h"
#include "liveops/VipController.h"
#include "liveops/SpinController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "profile/ProfileHooks.h"
#include "profile/SyncDataUtil.h"
#include "round/endscreens/UIEndlessManager.h"
#include "framework/layout/ScreenFitting.h"
#include "framework/screenkit/ScreenKit.h"

namespace hangar {

using VASKPlugins::AddButton;
using VASKPlugins::AddImage;
using VASKPlugins::AddText;
using VASKPlugins::AddUiChild;

namespace {

constexpr float kLevelSpacing = 150.0f;
// The special bombs and shields the item picker offers.
constexpr int kBombKinds = 2, kShieldKinds = 3;

template <class T>
engine::Ref<engine::Button> Btn(engine::GameObject& parent, const char* name, T* self, void (T::*fn)()) {
    engine::Ref<T> ref(self);
    return AddButton(parent, name, [ref, fn] { if (auto* s = ref.get()) (s->*fn)(); });
}

using screenkit::LayOut;
using screenkit::Spot;

// Home: the balances across the top, the player's corner under them, the offers down the left,
// the daily screens down the right, play in the middle and the hangar and clan along the bottom.
constexpr Spot kHomeLayout[] = {
    {"TopBar(Clone)", 0, 880, 1080, 120},
    {"BtnAvatar", -430, 730, 180, 140},
    {"BtnVip", -230, 730, 180, 100},
    {"BtnVip/VipBadge", -60, 0, 70, 70},
    {"TxtLevelMax", 0, 730, 200, 80},
    {"AddCrystal", 230, 730, 180, 100},
    {"BtnService", 430, 730, 180, 100},
    {"BtnFirsttime", -420, 520, 220, 160},
    {"BtnFirsttime/TxtFirsttime", 0, -58, 200, 40},
    {"BtnBestSale", -420, 330, 220, 160},
    {"BtnBestSale/TxtTimeBestSale", 0, -58, 200, 40},
    {"BtnGrateful", -420, 140, 220, 160},
    {"BtnDailyTask", 420, 520, 220, 150},
    {"BtnSpin", 420, 340, 220, 150},
    {"BtnLeader", 420, 160, 220, 150},
    {"BtnCard", 420, -20, 220, 150},
    {"BtnPlay", 0, -380, 600, 180},
    {"BtnMultiplayer", 0, -580, 600, 140},
    {"BtnUpgrade", -340, -820, 320, 150},
    {"BtnMail", 0, -820, 200, 150},
    {"BtnClan", 340, -820, 320, 150},
    {"EventButton", -420, -50, 220, 220},
    {"BossWorldButton", 420, -420, 200, 170},
    {"ChatPanel/BtnChat", 420, -200, 220, 150},
    {"ShipShow", 0, 330, 420, 420},
    {"ShipShow/WingLeft", -130, -20, 160, 240},
    {"ShipShow/WingRight", 130, -20, 160, 240},
    {"ShipShow/Ship", 0, 0, 220, 320},
    {"ShipShow/FxFrostLeft", -130, -20, 160, 240},
    {"ShipShow/FxFrostRight", 130, -20, 160, 240},
    {"BtnConvertCrystal", 0, 110, 320, 100},
    {"BtnConvertCrystal/Label", -70, 0, 170, 60},
    {"BtnConvertCrystal/Icon", 42, 0, 44, 44},
    {"BtnConvertCrystal/TxtCoutCrystal", 112, 0, 92, 60},
};

// The level select: the balances, the mode tabs, the map (its levels climb from the bottom, shown
// only inside the map's window), the weekly quest along the bottom.
constexpr Spot kChooseLevelLayout[] = {
    {"TopBar(Clone)", 0, 880, 1080, 120},
    {"BtnCampaign", -390, 750, 250, 110},
    {"BtnEndless", -130, 750, 250, 110},
    {"BtnBoss", 130, 750, 250, 110},
    {"BtnTournament", 390, 750, 250, 110},
    {"BtnTournament/Icon", -88, 0, 64, 64},
    {"BtnTournament/State", 32, 22, 176, 40},
    {"BtnTournament/Clock", 32, -24, 176, 36},
    {"GroupCampaign", 0, -40, 1080, 1400},
    {"GroupCampaign/NumStar", 400, 640, 220, 80},
    {"GroupCampaign/NumStar/Icon", -70, 0, 60, 60},
    {"GroupCampaign/NumStar/TxtStar", 35, 0, 140, 70},
    {"GroupCampaign/DifficultyPanel", 0, 0, 900, 500},
    {"GroupCampaign/DifficultyPanel/BtnBack", -330, 0, 160, 110},
    {"GroupCampaign/DifficultyPanel/BtnNext", 330, 0, 160, 110},
    {"GroupCampaign/DifficultyPanel/BtnStart", 0, -170, 300, 120},
    {"GroupCampaign/DifficultyPanel/TxtAwardGold", 0, 120, 500, 80},
    {"GroupCampaign/DifficultyPanel/TxtStarRequire", 0, 40, 500, 80},
    {"GroupEndless", 0, -40, 1080, 1400},
    {"GroupEndless/BtnPlayEndless", 0, 0, 420, 150},
    {"GroupEndless/BtnHelpEndless", 300, 0, 110, 110},
    {"GroupEndless/TxtRequireLevel10", 0, 160, 700, 80},
    {"GroupBoss", 0, -40, 1080, 1400},
    {"Quest", 0, -850, 1080, 180},
    {"Quest/IconQuest", -470, 0, 90, 90},
    {"Quest/TxtQuest", -190, 30, 440, 70},
    {"Quest/TxtTime", -190, -45, 440, 70},
    {"Quest/Reward", 250, 0, 520, 170},
    {"Quest/Reward/TxtTicket", -170, 30, 160, 60},
    {"Quest/Reward/TxtCoin", -150, -35, 140, 60},
    {"Quest/Reward/ImgCoin", -240, -35, 50, 50},
    {"Quest/Reward/BtnClaim", 140, 0, 220, 110},
};

// The loadout over the level select: the level and its difficulty pager at the top, the five
// items in a row, the ship, the round's quest, the reward line and start at the bottom.
constexpr Spot kLoadoutLayout[] = {
    {"BtnClose", 450, 830, 130, 130},
    {"TitleCampaign", 0, 700, 700, 100},
    {"TitleCampaign/TxtLevel", 0, 0, 700, 100},
    screenkit::Rows("Mode{}", 0, 580, 500, 90, UICustomItem::kModes),
    screenkit::Rows("Mode{}/Name", 0, 0, 500, 90, UICustomItem::kModes),
    {"BtnBack", -400, 580, 160, 110},
    {"BtnNext", 400, 580, 160, 110},
    {"BtnBullet", -400, 330, 180, 180},
    {"BtnSuper", -200, 330, 180, 180},
    {"BtnHealth", 0, 330, 180, 180},
    {"BtnBomb", 200, 330, 180, 180},
    {"BtnShield", 400, 330, 180, 180},
    {"BtnBullet/Count", 0, -50, 160, 70},
    {"BtnBullet/Name", 0, 40, 170, 60},
    {"BtnSuper/Count", 0, -50, 160, 70},
    {"BtnSuper/Name", 0, 40, 170, 60},
    {"BtnHealth/Count", 0, -50, 160, 70},
    {"BtnHealth/Name", 0, 40, 170, 60},
    {"BtnBomb/Count", 0, -50, 160, 70},
    {"BtnBomb/Name", 0, 40, 170, 60},
    {"BtnShield/Count", 0, -50, 160, 70},
    {"BtnShield/Name", 0, 40, 170, 60},
    {"PanelBomb", 0, 120, 700, 140},
    screenkit::Grid("PanelBomb/Kind{}", -160, 0, 260, 110, kBombKinds, kBombKinds, 320, 0),
    {"PanelShield", 0, 120, 960, 140},
    screenkit::Grid("PanelShield/Kind{}", -320, 0, 260, 110, kShieldKinds, kShieldKinds, 320, 0),
    {"BtnSpaceship", 0, -110, 420, 220},
    {"LockQuest", 0, -400, 1000, 240},
    {"Quest", 0, -400, 1000, 240},
    {"Quest/ImgItemQuest", -450, 10, 80, 80},
    {"Quest/Require", -170, 60, 460, 80},
    {"Quest/Require/TxtDes", 0, 0, 460, 80},
    {"Quest/QuestEnable", -170, 0, 460, 80},
    {"Quest/QuestDisable", -170, -60, 460, 80},
    {"Quest/QuestDisable/TxtTime", 0, 0, 460, 80},
    {"Quest/TxtTarget", -170, -10, 460, 70},
    {"Quest/ImgCoin", 100, -10, 50, 50},
    {"Quest/TxtTicket", 200, 60, 160, 70},
    {"Quest/TxtCoin", 200, -10, 160, 70},
    {"Quest/BtnClaim", 390, -50, 200, 110},
    {"BotCampaign", 0, -620, 1000, 140},
    {"Panel", 0, 0, 1060, 1880},
    {"BotCampaign/GoldIcon", -400, 20, 64, 64},
    {"BotCampaign/TxtGold", -180, 20, 360, 70},
    {"BotCampaign/GoldBonus", 250, 20, 400, 70},
    {"BotCampaign/GoldBonus/TxtBonus", 0, 0, 400, 70},
    {"BotCampaign/StarRequire", 0, -45, 600, 60},
    {"BotCampaign/StarRequire/TxtRequire", 0, 0, 600, 60},
    {"BotEndless", 0, -620, 1000, 140},
    {"BtnStart", 0, -810, 520, 160},
};

}  // namespace

void UICustomItemTemplate(engine::GameObject& root, UICustomItem& p) {
    // The loadout covers the level map under it.
    screenkit::AddBackPanel(root);
    p.btnClose = Btn(root, "BtnClose", &p, &UICustomItem::ClickClose);
    p.btnBullet = Btn(root, "BtnBullet", &p, &UICustomItem::ClickBullet);
    p.btnSuper = Btn(root, "BtnSuper", &p, &UICustomItem::ClickSuper);
    p.btnHealth = Btn(root, "BtnHealth", &p, &UICustomItem::ClickHealth);
    p.btnBomb = Btn(root, "BtnBomb", &p, &UICustomItem::ClickBomb);
    p.btnShield = Btn(root, "BtnShield", &p, &UICustomItem::ClickShield);
    p.btnSpaceship = Btn(root, "BtnSpaceship", &p, &UICustomItem::ClickSpaceShip);
    p.btnBack = Btn(root, "BtnBack", &p, &UICustomItem::ClickBackMode);
    p.btnNext = Btn(root, "BtnNext", &p, &UICustomItem::ClickNextMode);
    p.btnStart = AddButton(root, "BtnStart", nullptr);
    p.txtBullet = AddText(*p.btnBullet->gameObject(), "Count");
    p.txtSuper = AddText(*p.btnSuper->gameObject(), "Count");
    p.txtHealth = AddText(*p.btnHealth->gameObject(), "Count");
    p.txtBomb = AddText(*p.btnBomb->gameObject(), "Count");
    p.txtShield = AddText(*p.btnShield->gameObject(), "Count");
    // What each item is, over its count.
    const std::pair<engine::Button*, const char*> items[] = {
        {p.btnBullet.get(), "txt_item_power"}, {p.btnSuper.get(), "txt_item_super"}, {p.btnHealth.get(), "txt_item_life"},
        {p.btnBomb.get(), "txt_item_bomb"},    {p.btnShield.get(), "txt_item_shield"},
    };
    for (const auto& [button, key] : items) screenkit::AddCaption(*button->gameObject(), "Name", key);
    // Each item button's face is its frame, chosen or not; over it the hint that points at the
    // item the player should take on a retry.
    {
        engine::Button* buttons[6] = {p.btnBullet.get(), p.btnSuper.get(), p.btnHealth.get(),
                                      p.btnBomb.get(),   p.btnShield.get(), p.btnSpaceship.get()};
        for (size_t i = 0; i < 6; ++i) {
            engine::GameObject& b = *buttons[i]->gameObject();
            p.imgFrames[i] = b.GetComponent<engine::Image>();
            if (engine::Image* frame = p.imgFrames[i].get()) frame->SetSprite(UICustomItem::kSprUnSelect);
            engine::Image* hint = screenkit::AddPicture(b, "Hint", "UI/Loadout/HintArrow", {70, 70});
            screenkit::Place(hint->gameObject(), {0, 95}, {70, 70});
            hint->gameObject()->SetActive(false);
            p.animatorItem[i] = hint->gameObject();
        }
        // The start ship at its button's left, beside the caption: a ship's drawing reaches well
        // past its box, so the box is small.
        p.imgSpaceship = screenkit::AddPicture(*p.btnSpaceship->gameObject(), "ImgSpaceship", UICustomItem::ShipPicture(0), {64, 64});
        screenkit::Place(p.imgSpaceship->gameObject(), {-150, 0}, {64, 64});
    }
    for (engine::Text* count : {p.txtBullet.get(), p.txtSuper.get(), p.txtHealth.get(), p.txtBomb.get(), p.txtShield.get()}) {
        count->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
    engine::Ref<UICustomItem> self(&p);
    auto* bombPanel = AddUiChild(root, "PanelBomb");
    for (int k = 0; k < kBombKinds; ++k) {
        AddButton(*bombPanel, "Kind" + std::to_string(k), [self, k] { if (self) self->SelectUniqueBomb(k); });
    }
    bombPanel->SetActive(false);
    p.panelUniqueItemBomb = bombPanel;
    auto* shieldPanel = AddUiChild(root, "PanelShield");
    for (int k = 0; k < kShieldKinds; ++k) {
        AddButton(*shieldPanel, "Kind" + std::to_string(k), [self, k] { if (self) self->SelectUniqueShield(k); });
    }
    shieldPanel->SetActive(false);
    p.panelUniqueItemShield = shieldPanel;
    p.botContentCampaign = AddUiChild(root, "BotCampaign");
    p.botContentEndless = AddUiChild(root, "BotEndless");
    p.titleCampaign = AddUiChild(root, "TitleCampaign");
    p.txtLevelCampaign = AddText(*p.titleCampaign, "TxtLevel");
    p.txtLevelCampaign->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The difficulty shown, by name; "<" and ">" step through them.
    static constexpr const char* kModeNames[UICustomItem::kModes] = {"btn_medium", "btn_hard", "title_crazy_mode"};
    for (int i = 0; i < UICustomItem::kModes; ++i) {
        engine::GameObject* mode = AddUiChild(root, "Mode" + std::to_string(i));
        screenkit::CentreText(screenkit::AddCaption(*mode, "Name", kModeNames[i], {500, 90}, 44));
        p.txtMode[static_cast<size_t>(i)] = mode;
    }
    // The gold the level pays, beside the coin that says what the number is.
    screenkit::AddPicture(*p.botContentCampaign, "GoldIcon", "IconGold", {64, 64});
    p.txtGoldAward = AddText(*p.botContentCampaign, "TxtGold");
    p.goldBonusSub = AddUiChild(*p.botContentCampaign, "GoldBonus");
    p.txtGoldAwardBonus = AddText(*p.goldBonusSub, "TxtBonus");
    p.starRequire = AddUiChild(*p.botContentCampaign, "StarRequire");
    p.txtRequire = AddText(*p.starRequire, "TxtRequire");
    p.lockQuest = AddUiChild(root, "LockQuest");
    auto* quest = AddUiChild(root, "Quest");
    p.requireObj = AddUiChild(*quest, "Require");
    p.txtDesQuest = AddText(*p.requireObj, "TxtDes");
    // The week's item beside what to collect, and the reward's coin or crystal beside its amount.
    p.imgItemQuest = screenkit::AddPicture(*quest, "ImgItemQuest", UICustomItem::QuestPicture(1, false), {90, 90});
    p.questEnable = AddUiChild(*quest, "QuestEnable");
    p.txtQuestTarget = AddText(*quest, "TxtTarget");
    p.questDisable = AddUiChild(*quest, "QuestDisable");
    p.txtTimeNextQuest = AddText(*p.questDisable, "TxtTime");
    p.txtValueTicket = AddText(*quest, "TxtTicket");
    p.txtValueCoin = AddText(*quest, "TxtCoin");
    p.imgQuestCoin = screenkit::AddPicture(*quest, "ImgCoin", UICustomItem::RewardPicture(1), {60, 60});
    p.btnClaim = AddButton(*quest, "BtnClaim", nullptr);
    p.btnClaim->gameObject()->SetActive(false);
    LayOut(root, kLoadoutLayout);
    screenkit::AddLabel("btn_start", root, "BtnStart");
    screenkit::AddLabel("btn_close", root, "BtnClose");
    screenkit::AddLabel("btn_back", root, "BtnBack");
    screenkit::AddLabel("btn_next_page", root, "BtnNext");
    screenkit::AddLabel("btn_ship", root, "BtnSpaceship");
}

// The difficulty panel of the level in GameManager::levelScene, closed until something opens it.
static void BuildDifficultyPanel(engine::GameObject& parent) {
    auto* obj = AddUiChild(parent, "DifficultyPanel", {900, 500});
    obj->SetActive(false);
    auto* panel = obj->AddComponent<ConfigDifficulCampaign>();
    panel->next = AddButton(*obj, "BtnNext", nullptr);
    panel->back = AddButton(*obj, "BtnBack", nullptr);
    panel->startGame = AddButton(*obj, "BtnStart", nullptr);
    panel->awardGold = AddText(*obj, "TxtAwardGold");
    panel->starRequire = AddText(*obj, "TxtStarRequire");
}

engine::GameObject* BuildHomeScene() {
    auto* root = engine::GameObject::Create("Home");
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* home = root->AddComponent<HomeController>();
    {
        // The canvas follows the screen's shape, and a notched screen is known from here on.
        auto* fit = root->AddComponent<FitScreenManager>();
        fit->listCanvas.emplace_back(root->GetComponent<engine::CanvasScaler>());
        fit->isScaleIpad = true;
        fit->listScale = {0};
        root->AddComponent<SetUIForIphoneX>();
    }
    auto btn = [root](const char* name) { return engine::Ref<engine::Button>(AddButton(*root, name, nullptr)); };
    home->addCrystal = btn("AddCrystal");
    home->btnSingleplayer = btn("BtnPlay");
    home->btnMultiplayer = btn("BtnMultiplayer");
    home->btnUpgrade = btn("BtnUpgrade");
    {
        // The ship on sale (the default ship when none is) in the upgrade button's corner, and the
        // mark the button wears while a ship is on sale.
        engine::GameObject& upgrade = *home->btnUpgrade->gameObject();
        // A ship's drawing reaches well past its box: a small box keeps it in the corner.
        home->imgShipSale = screenkit::AddPicture(upgrade, "ImgShipSale", "sprShipDefault", {34, 34});
        screenkit::Place(home->imgShipSale->gameObject(), {-125, 42}, {34, 34});
        home->upgradeSaleMark = screenkit::AddPicture(upgrade, "SaleMark", "sprButtonSale", {60, 60})->gameObject();
        screenkit::Place(home->upgradeSaleMark.get(), {120, 40}, {60, 60});
        home->upgradeSaleMark->SetActive(false);
    }
    // The hangar button's dots: something can be unlocked, or upgraded, right now.
    CheckNotiUpgrade::AddTo(*home->btnUpgrade->gameObject(), true);
    home->btnDailyTask = btn("BtnDailyTask");
    home->btnLeader = btn("BtnLeader");
    home->btnService = btn("BtnService");
    home->btnSpin = btn("BtnSpin");
    home->imgSpin = screenkit::AddPicture(*home->btnSpin->gameObject(), "ImgSpin", "sprSpin", {56, 56});
    screenkit::Place(home->imgSpin->gameObject(), {-70, 40}, {56, 56});
    {
        auto* dot = home->btnSpin->gameObject()->AddComponent<TimeDelaySpin>();
        dot->noti = hangar_ui::AddNoticeDot(*home->btnSpin->gameObject(), "Noti");
    }
    home->btnClan = btn("BtnClan");
    home->btnFirsttime = btn("BtnFirsttime");
    home->btnFirsttime->gameObject()->SetActive(false);
    home->txtFirsttime = AddText(*home->btnFirsttime->gameObject(), "TxtFirsttime");
    // A small tag along the button's foot, under its caption.
    home->txtFirsttime->SetFontSize(26);
    home->txtFirsttime->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The offer's pack kind on its button, and the small icon of what the pack holds.
    // Both over the caption, clear of its words.
    home->imgOffer = screenkit::AddPicture(*home->btnFirsttime->gameObject(), "ImgOffer", "sprSalePack", {46, 46});
    screenkit::Place(home->imgOffer->gameObject(), {-65, 52}, {46, 46});
    home->imgIconShip = screenkit::AddPicture(*home->btnFirsttime->gameObject(), "IconShip", "sprTicket", {46, 46});
    screenkit::Place(home->imgIconShip->gameObject(), {70, 52}, {46, 46});
    home->iconShip = home->imgIconShip->gameObject();
    home->btnVip = btn("BtnVip");
    {
        // The player's VIP level's badge on its button, following the level.
        engine::Image* badge = AddImage(*home->btnVip->gameObject(), "VipBadge", {70, 70});
        auto* pictures = badge->gameObject()->AddComponent<ImageChange>();
        pictures->tmp = badge;
        for (int vip = 0; vip <= 12; ++vip) {
            pictures->listSprite.push_back(std::make_shared<const engine::Sprite>(engine::Sprite{"UI/Vip/Vip" + std::to_string(vip)}));
        }
        auto* show = badge->gameObject()->AddComponent<VipShow>();
        show->isLocalVip = true;
        show->showVip = pictures;
    }
    home->btnCard = btn("BtnCard");
    {
        // The card entry shows once the player is past level 11.
        auto* entry = root->AddComponent<CardStart>();
        entry->objCard = home->btnCard->gameObject();
        entry->objCard->SetActive(false);
    }
    home->btnGrateful = btn("BtnGrateful");
    home->btnGrateful->gameObject()->SetActive(false);
    home->btnBestSale = btn("BtnBestSale");
    home->btnBestSale->gameObject()->SetActive(false);
    {
        // The sale's first day counts down on its button; after it the badge goes.
        engine::Text* left = AddText(*home->btnBestSale->gameObject(), "TxtTimeBestSale");
        left->SetFontSize(26);
        left->SetAlignment(engine::TextAnchor::MiddleCenter);
        left->gameObject()->AddComponent<CountTimeBestSale>()->txtTimeBestSale = left;
    }
    static constexpr const char* kBadges[HomeController::kBadges] = {"Crystal", "Terminator", "Epic", "Ball",
                                                                      "Gold", "Ticket", "Friday"};
    for (int i = 0; i < HomeController::kBadges; ++i) {
        auto* badge = AddUiChild(*home->btnBestSale->gameObject(), std::string("BestSale") + kBadges[i]);
        badge->SetActive(false);
        home->bestSaleBadges[static_cast<size_t>(i)] = badge;
    }
    home->btnAvatar = btn("BtnAvatar");
    home->avatarFrame = AddUiChild(*home->btnAvatar->gameObject(), "AvatarFrame");
    home->imgAvatar = AddImage(*home->btnAvatar->gameObject(), "ImgAvatar");
    home->imgAvatar->SetSprite(UIFriendLeaderboard::kDefaultAvatar);
    // The tournament straight from home: the round of the player's own league.
    AddButton(*root, "BtnTournament", [] {
        // The tournament opens with level 10, as on the level select; before it the button says
        // which level to pass rather than opening a board the player cannot enter.
        if (DecodeData::Get(GAMESTATE::LEVEL, 1) <= 9) {
            ::PlayClickSound();
            ShowMessage(screenkit::Localize("msg_pass_x_lv_campaign_first", "9"));
            return;
        }
        tournament_entry::enteredFrom = scene_names::kHome;
        ItemManager::activeTourCP = static_cast<CPRange>(profile_hooks::pvpCombatRange());
        engine::SceneManager::LoadScene(scene_names::kTournament);
    });
    EventController::AddTo(*root);
    BossWorldHomeController::AddTo(*root);
    {
        // The background: stars that light one by one and a slowly turning ring.
        auto* stars = AddUiChild(*root, "Stars");
        stars->transform()->SetAsFirstSibling();
        auto* twinkle = stars->AddComponent<StarFxHome>();
        for (int i = 0; i < 6; ++i) {
            auto* star = AddUiChild(*stars, "Star" + std::to_string(i + 1));
            star->SetActive(false);
            twinkle->fxStar.emplace_back(star);
        }
        auto* ring = AddUiChild(*root, "Ring");
        ring->transform()->SetAsFirstSibling();
        ring->AddComponent<SpinObject>();
    }
    {
        // The player's ship on show, wearing the super wing in use (the frost wing with its
        // frost), and under it the crystal exchange with the balance it draws from.
        auto* show = AddUiChild(*root, "ShipShow");
        auto* wings = show->AddComponent<SuperWingController>();
        for (const char* side : {"WingLeft", "WingRight"}) {
            engine::Image* image = AddImage(*show, side);
            auto* change = image->gameObject()->AddComponent<ImageChange>();
            change->tmp = image;
            for (int w = 1; w <= 6; ++w) {
                change->listSprite.push_back(std::make_shared<const engine::Sprite>(engine::Sprite{std::string("UI/Wings/SuperWing") + std::to_string(w) + side}));
            }
            wings->imgWings.emplace_back(change);
        }
        AddImage(*show, "Ship")->SetSprite("UI/Ships/ShipShow");
        wings->FxFrostLeft = AddUiChild(*show, "FxFrostLeft");
        wings->FxFrostRight = AddUiChild(*show, "FxFrostRight");
        wings->FxFrostLeft->SetActive(false);
        wings->FxFrostRight->SetActive(false);
        engine::Button* exchange = AddButton(*root, "BtnConvertCrystal", nullptr);
        auto* convert = exchange->gameObject()->AddComponent<ConvertCrystal>();
        // What the button does, then the crystals it draws from.
        screenkit::AddCaption(*exchange->gameObject(), "Label", "btn_exchange", {170, 60}, 30);
        screenkit::AddPicture(*exchange->gameObject(), "Icon", "IconCrystal", {44, 44});
        convert->txtCoutCrystal = AddText(*exchange->gameObject(), "TxtCoutCrystal");
        convert->txtCoutCrystal->SetAlignment(engine::TextAnchor::MiddleLeft);
        convert->sound = SoundFollow::AddClickSound();
    }
    home->backObj = AddUiChild(*root, "Back");
    home->btnMail = AddUiChild(*root, "BtnMail");
    // The mailbox and its unread badge.
    clan_calls::addMailButton(*home->btnMail);
    // The quests button's three dots along its top edge: a daily quest, a gold task, an
    // achievement to claim.
    home->notiQuest = hangar_ui::AddNoticeDot(*home->btnDailyTask->gameObject(), "NotiQuest");
    {
        // The daily gold tasks' own dot beside the quests'.
        auto* dot = home->btnDailyTask->gameObject()->AddComponent<DailyTaskController>();
        dot->notification = hangar_ui::AddNoticeDot(*home->btnDailyTask->gameObject(), "NotiGoldTask", {64, 24});
        // And the achievements' dot: a goal's next tier can be claimed in the quest popup.
        auto* achievements = home->btnDailyTask->gameObject()->AddComponent<AchivementNotiController>();
        achievements->noti = hangar_ui::AddNoticeDot(*home->btnDailyTask->gameObject(), "NotiAchievement", {104, 24});
    }
    home->txtLevelMax = AddText(*root, "TxtLevelMax");
    // The player's level sits on the dark screen, not on a button.
    home->txtLevelMax->SetColor(engine::Color::white());
    home->txtLevelMax->SetAlignment(engine::TextAnchor::MiddleCenter);
    Giftcontrol::Build(*root);
    // The chat button and the panel it opens.
    chat_panel::addToHome(*root);
    // The balances and the shop buttons across the top; gold opens the shop at its coin tab.
    engine::Instantiate(GoldInapp::kTopBarTemplate, root->transform());
    LayOut(*root, kHomeLayout);
    {
        // On a notched screen the player's corner moves down with the balances above it.
        auto* notch = root->GetComponent<SetUIForIphoneX>();
        for (const char* name : {"BtnAvatar", "BtnVip", "TxtLevelMax", "AddCrystal", "BtnService"}) {
            if (engine::Transform* part = root->transform()->Find(name)) {
                notch->rectTrans.emplace_back(engine::RectTransform::Of(part->gameObject()));
            }
        }
    }
    screenkit::AddLabel("btn_play", *root, "BtnPlay");
    screenkit::AddLabel("btn_multiplayer", *root, "BtnMultiplayer");
    screenkit::AddLabel("title_upgrade", *root, "BtnUpgrade");
    screenkit::AddLabel("btn_quests", *root, "BtnDailyTask");
    screenkit::AddLabel("title_leaderboard", *root, "BtnLeader");
    screenkit::AddLabel("btn_spin", *root, "BtnSpin");
    screenkit::AddLabel("btn_clan", *root, "BtnClan");
    screenkit::AddLabel("btn_vip", *root, "BtnVip");
    screenkit::AddLabel("btn_cards", *root, "BtnCard");
    screenkit::AddLabel("btn_more", *root, "BtnService");
    screenkit::AddLabel("btn_profile", *root, "BtnAvatar");
    screenkit::AddLabel("btn_starter_pack", *root, "BtnFirsttime");
    screenkit::AddLabel("title_sale", *root, "BtnBestSale");
    screenkit::AddLabel("btn_gift", *root, "BtnGrateful");
    screenkit::AddLabel("btn_tournament", *root, "BtnTournament");
    {
        // The profile's face sits above its caption, and the VIP badge left of its caption, so
        // neither word is printed over a picture.
        auto band = [&](const char* path, engine::Vector2 min, engine::Vector2 max) {
            if (engine::Transform* label = root->transform()->Find(path)) {
                engine::RectTransform::Of(label->gameObject())->SetAnchors(min, max);
            }
        };
        band("BtnAvatar/Label", {0.0f, 0.0f}, {1.0f, 0.34f});
        screenkit::Place(home->imgAvatar->gameObject(), {0, 20}, {80, 80});
        band("BtnVip/Label", {0.4f, 0.0f}, {1.0f, 1.0f});
    }
    if (engine::Transform* plus = root->transform()->Find("AddCrystal")) {
        // The crystal it buys, then the "+".
        screenkit::Place(screenkit::AddPicture(*plus->gameObject(), "Icon", "IconCrystal", {56, 56})->gameObject(), {-40, 0},
                         {56, 56});
        engine::Text* text = AddText(*plus->gameObject(), "Plus");
        auto* rect = engine::RectTransform::Of(text->gameObject());
        rect->SetAnchors({0.5f, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        text->SetText("+");
        text->SetFontSize(56);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
    // The longest word of a home label fits its button on one line.
    if (engine::Transform* label = root->transform()->Find("BtnLeader/Label")) {
        label->gameObject()->GetComponent<engine::Text>()->SetFontSize(30);
    }
    return root;
}

engine::GameObject* BuildChooseLevelScene() {
    // Built inactive so that the screen wakes with its map and tabs in place.
    auto* root = engine::GameObject::Create("ChooseLevel");
    root->SetActive(false);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* screen = root->AddComponent<UIChooseLevel>();
    screen->btnCampaign = AddButton(*root, "BtnCampaign", nullptr);
    screen->btnEndless = AddButton(*root, "BtnEndless", nullptr);
    screen->btnBoss = AddButton(*root, "BtnBoss", nullptr);
    screen->btnTournament = AddButton(*root, "BtnTournament", nullptr);
    // The tournament tab: a cup, and beside it the round's state ("Tournament" until a round is
    // known) over its clock, each on its own line so that none is drawn over another.
    screenkit::AddPicture(*screen->btnTournament->gameObject(), "Icon", "IconLeague", {64, 64});
    screen->TournamentState = AddText(*screen->btnTournament->gameObject(), "State");
    screen->TournamentClock = AddText(*screen->btnTournament->gameObject(), "Clock");
    for (engine::Text* line : {screen->TournamentState.get(), screen->TournamentClock.get()}) {
        screenkit::CentreText(line);
        line->SetFontSize(26);
    }
    screen->groupCampaign = AddUiChild(*root, "GroupCampaign");
    screen->groupEndless = AddUiChild(*root, "GroupEndless");
    screen->groupEndless->SetActive(false);
    screen->groupBoss = AddUiChild(*root, "GroupBoss");
    screen->groupBoss->SetActive(false);
    screen->btnPlayEndless = AddButton(*screen->groupEndless, "BtnPlayEndless", nullptr);
    // How far the runs are towards the next milestone, and the stage the next run plays for.
    UIEndlessManager::Build(*screen->groupEndless, *screen->btnPlayEndless->gameObject());
    // The endless walkthrough, shown once the links have arrived.
    screen->btnHelpEndless = AddButton(*screen->groupEndless, "BtnHelpEndless", nullptr);
    screen->btnHelpEndless->gameObject()->SetActive(false);
    screen->txtRequireLevel10 = AddUiChild(*screen->groupEndless, "TxtRequireLevel10");
    screen->txtRequireLevel10->SetActive(false);
    screen->questObject = AddUiChild(*root, "Quest");
    screen->imgQuest = screenkit::AddPicture(*screen->questObject, "IconQuest", UICustomItem::QuestPicture(1, false), {90, 90});
    screen->txtQuest = AddText(*screen->questObject, "TxtQuest");
    screen->txtTimeQuest = AddText(*screen->questObject, "TxtTime");
    screen->questDisable = AddUiChild(*screen->questObject, "Disable");
    screen->questDisable->SetActive(false);
    screen->rewardQuest = AddUiChild(*screen->questObject, "Reward");
    screen->txtRewardTicket = AddText(*screen->rewardQuest, "TxtTicket");
    screen->txtRewardCoin = AddText(*screen->rewardQuest, "TxtCoin");
    screen->imgCoin = screenkit::AddPicture(*screen->rewardQuest, "ImgCoin", UICustomItem::RewardPicture(1), {56, 56});
    screen->btnClaimQuest = AddButton(*screen->rewardQuest, "BtnClaim", nullptr);
    screen->hand = AddUiChild(*root, "Hand");
    screen->disableButtonList = {screen->btnCampaign, screen->btnEndless, screen->btnBoss, screen->btnTournament,
                                 screen->btnPlayEndless};
    LevelItem::RegisterFriendAvatarTemplate();
    auto* map = AddUiChild(*screen->groupCampaign, "Levels");
    screen->level = map;
    // The mark over the level to play next, parked until a level item takes it.
    screen->fxSelectLV = screenkit::AddPicture(*map, "FxSelectLV", "UI/Map/FxSelectLV", {90, 40})->gameObject();
    screen->fxSelectLV->SetActive(false);
    {
        // The map's content reaches as far below level 1 and above the last level as the map's
        // window does, so that a scroll holds either end at the window's middle. Sized before
        // the levels are placed in it: they keep their places from its origin.
        auto* content = engine::RectTransform::Of(map);
        const float height = kLevelSpacing * static_cast<float>(SyncDataUtil::MAX_LEVEL - 1) + 1400.0f;
        content->SetSizeDelta({1080.0f, height});
        content->SetPivot({0.5f, 740.0f / height});
    }
    for (int level = 1; level <= SyncDataUtil::MAX_LEVEL; ++level) {
        auto* go = AddUiChild(*map, "Level" + std::to_string(level), {100, 100});
        // The map climbs: a level's height / -100 is the container height that shows it.
        go->transform()->SetLocalPosition({0.0f, kLevelSpacing * static_cast<float>(level - 1), 0.0f});
        auto* item = go->AddComponent<LevelItem>();
        item->level = level;
        item->obMove = LevelItem::kFriendAvatarTemplate;
        engine::Ref<LevelItem> ref(item);
        item->button = AddButton(*go, "Btn", [ref] { if (ref) ref->ClickLevel(); });
        // The level's number on its button (empty while it is locked).
        item->txtLevel = AddText(*item->button->gameObject(), "TxtLevel", {240, 100});
        item->txtLevel->SetAlignment(engine::TextAnchor::MiddleCenter);
        item->lockObj = AddUiChild(*go, "Lock");
        // The star row sits in the gap under the level's button, clear of its label.
        auto* row = AddUiChild(*go, "StarOfLevel", {120, 40});
        row->transform()->SetLocalPosition({0.0f, -75.0f, 0.0f});
        auto* starRow = row->AddComponent<StarOfLevel>();
        for (int s = 0; s < 3; ++s) {
            item->stars[static_cast<size_t>(s)] = AddUiChild(*row, "Star" + std::to_string(s), {40, 40});
            screenkit::AddPicture(*item->stars[static_cast<size_t>(s)], "Icon", "IconStar", {40, 40});
        }
        starRow->star1 = item->stars[0];
        starRow->star2 = item->stars[1];
        starRow->star3 = item->stars[2];
        item->starRow = starRow;
        screen->listLevel.push_back(ref);
    }
    auto* total = AddUiChild(*screen->groupCampaign, "NumStar");
    // The stars won so far, their star before the count, clear of the map's levels.
    screenkit::AddPicture(*total, "Icon", "IconStar", {60, 60});
    engine::Text* stars = AddText(*total, "TxtStar");
    stars->SetAlignment(engine::TextAnchor::MiddleLeft);
    total->AddComponent<NumStarView>()->txtStar = stars;
    BuildDifficultyPanel(*screen->groupCampaign);
    hangar::BuildBossPicker(*screen->groupBoss);
    BuildMissionLists(*screen->groupCampaign);
    // The map shows the levels inside its window only.
    screen->groupCampaign->AddComponent<engine::RectMask2D>();
    engine::Instantiate(GoldInapp::kTopBarTemplate, root->transform());
    LayOut(*root, kChooseLevelLayout);
    screenkit::AddLabel("btn_campaign", *root, "BtnCampaign");
    screenkit::AddLabel("btn_endless", *root, "BtnEndless");
    screenkit::AddLabel("btn_boss", *root, "BtnBoss");
    screen->MarkTab(0);
    {
        // The map's scroll formulas work in world units of 100 interface units, with the map's
        // origin (where level 1 sits at rest) at the world's origin, the middle of the screen.
        root->transform()->SetLocalScale({0.01f, 0.01f, 1.0f});
        auto* group = engine::RectTransform::Of(screen->groupCampaign.get());
        group->SetPivot({0.5f, 740.0f / 1400.0f});
        group->SetAnchoredPosition({0.0f, 0.0f});
        // The map scrolls (drag or wheel) from level 1 to the last level at the window's middle.
        auto* content = engine::RectTransform::Of(map);
        // Anchored at the window's middle, which is 40 below the origin.
        content->SetAnchoredPosition({0.0f, 40.0f});
        auto* scroll = screen->groupCampaign->AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
        scroll->SetContent(content);
        // An invisible backdrop, so that a drag or the wheel between two levels moves the map too.
        screen->groupCampaign->AddComponent<engine::Image>()->SetColor(engine::Color::clear());
    }
    root->SetActive(true);
    return root;
}


}  // namespace hangar

void UICustomItem::RegisterTemplate() { VASKPlugins::RegisterPopupTemplate<UICustomItem>(hangar::UICustomItemTemplate); }
