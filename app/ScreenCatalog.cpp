#include "ScreenCatalog.h"

#include <algorithm>
#include <map>

#include "backend/messages/ClanMessages.h"
#include "competitions/boards/UIClanInfor.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/PointerTap.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/dialogs/GenericPopups.h"
#include "liveops/UIDialogMessage.h"
#include "social/UIInputName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/popups/PopupManager.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/HangarPopups.h"
#include "hangar/HomeController.h"
#include "hangar/HomeWidgets.h"
#include "hangar/UIChooseSpaceship.h"
#include "hangar/upgrade/UIDialogFusion.h"
#include "hangar/upgrade/UIShipUnlocked.h"
#include "liveops/HomeOffers.h"
#include "liveops/Rentmanager.h"
#include "liveops/SubscriptionScreens.h"
#include "liveops/UIDailyGiftNew.h"
#include "profile/GAMESTATE.h"
#include "profile/cloudsave/SavedGamePopup.h"
#include "profile/cloudsave/SyncData.h"
#include "round/GameManager.h"
#include "round/endscreens/ScorePopups.h"
#include "services/FloatAds.h"

namespace {

using Actions = std::vector<std::function<void()>>;

void TapPath(const char* path) {
    if (engine::GameObject* g = engine::GameObject::Find(path)) engine::Tap(g);
}

// A popup's own show, reached as every popup's Show reaches it: with nothing filled in first.
struct PlainShow : VASKPlugins::BasePopup {
    static void On(VASKPlugins::BasePopup& popup) {
        void (VASKPlugins::BasePopup::*show)(std::function<void()>, bool, std::function<void()>) = &PlainShow::Show;
        (popup.*show)(nullptr, true, nullptr);
    }
};

// Shows the popup at `path` as it stands, copied under the popup manager as it copies popups.
std::function<void()> ShowAsIs(std::string path) {
    return [path] {
        VASKPlugins::PopupManager* m = VASKPlugins::PopupManager::Instance();
        const engine::Template* tpl = engine::Resources::Load(path);
        if (!m || !tpl) return;
        engine::Transform* under = m->parent.get() ? m->parent.get() : m->transform();
        engine::GameObject* copy = engine::Instantiate(*tpl, under, false);
        if (auto* popup = copy ? copy->GetComponent<VASKPlugins::BasePopup>() : nullptr) PlainShow::On(*popup);
    };
}

struct SetUp {
    const char* scene;
    Actions actions;
    std::function<void()> prepare = nullptr;
};

// A clan's page as the clan server answers a board's tap on a clan emblem: the clan, its leader
// and its members with their points.
Clan::ReadFullClanInfoResponse AClanPage() {
    Clan::ReadFullClanInfoResponse page;
    Clan::ClanInfo clan;
    clan.clanId = 7;
    clan.name = "Nebula Wardens";
    clan.description = "Daily boss runs, friendly pilots.";
    clan.reqLevel = 10;
    clan.joinFee = 500;
    clan.clanPoint = 4200;
    clan.memberCount = 3;
    clan.maxSize = 20;
    page.clan = clan;
    page.leaderName = std::string("Captain");
    page.clanRank = std::string("12");
    std::vector<Clan::MemberInfo> members;
    for (const auto& [name, points] : {std::pair{"Captain", 1800}, std::pair{"Comet", 1400}, std::pair{"Orbit", 1000}}) {
        Clan::MemberInfo m;
        m.name = std::string(name);
        m.point = points;
        members.push_back(m);
    }
    page.members = members;
    return page;
}

// A campaign round is loaded for the level the level select picked.
void PickLevelOne() { GameManager::levelScene = 1; }

// A world-boss turn is started from the lobby once the server named the boss and its shared hit
// points: without them the boss has none and the turn is over as it begins.
void ABossToFight() {
    GAMESTATE::isBossWorld = true;
    GAMESTATE::bossWorld.id = 1;
    GAMESTATE::bossWorld.bossType = 0;
    GAMESTATE::bossWorld.startHp = 2'000'000;
    GAMESTATE::bossWorld.currHp = 1'500'000;
}

// The screens that need something before they come up, opened as the game opens them. Every
// other popup is shown over the home screen as it stands; every other scene is loaded as it is.
const std::map<std::string, SetUp>& SetUps() {
    static const std::map<std::string, SetUp> table = {
        // A new player is first asked for a name over the hub: once that is put away, the hub.
        {"EndLessChose", {"EndLessChose", {[] { if (UIInputName* name = UIInputName::Current()) name->Hide(); }}}},
        {"EndlessChose", {"EndlessChose", {[] { if (UIInputName* name = UIInputName::Current()) name->Hide(); }}}},
        {"Popups/UIDailyGiftNew", {"Home", {[] { HomeController::dayReturn = 1; UIDailyGiftNew::Instance()->Show(1, false); }}}},
        {"Popups/UIRecommendStartpack", {"Home", {[] { UIRecommendStartpack::Instance()->Show(1, nullptr); }}}},
        {"Popups/UiSubscription", {"Home", {[] { UiSubscription::Instance()->Show(1, nullptr); }}}},
        {"Popups/DialogSaleItem", {"Home", {[] { DialogSaleItem::Instance()->Show(3, true, nullptr); }}}},
        {"Popups/UIBestSale", {"Home", {[] { UIBestSale::Instance()->Show(1, nullptr); }}}},
        {"Popups/UIGrateful", {"Home", {[] { UIGrateful::Instance()->Show(); }}}},
        {"Popups/UIRecommendPlay", {"Home", {[] { UIRecommendPlay::Instance()->Show(TypeRecommendPlay::Clan); }}}},
        {"Popups/UIService", {"Home", {[] { UIService::Instance()->Show(); }}}},
        {"Popups/DialogConfirm", {"Home", {[] { DialogConfirm::Instance()->Show("?", [] {}, [] {}, ""); }}}},
        // The live-ops offer opens only while the server has one on offer.
        {"Popups/UILiveOps", {"Home", {[] {
             Rentmanager::current_liveops = LiveOps{3, "LiveOpsOffer3", "", 50};
             GAMESTATE::hasLiveOps = 1;
             UILiveOps::Instance()->Show();
         }}}},
        // The operator's message, the more-games list and the combat-power panel fill themselves
        // in their own Show, as the home bar, the service popup and the hub open them.
        {"Popups/UIDialogMessage", {"Home", {[] { UIDialogMessage::Instance()->Show(GAMESTATE::Mes.Content); }}}},
        {"Popups/MoreAdsControllerPopup", {"Home", {[] { VASKPlugins::MoreAdsControllerPopup::Show(); }}}},
        {"Popups/PanelCPInfo", {"Home", {[] { PanelCPInfo::Instance()->Show(); }}}},
        // A clan's page opens only with the clan server's answer about that clan.
        {"Popups/UIClanInfor", {"Home", {[] { UIClanInfor::Instance()->ShowInfor(AClanPage()); }}}},
        // The loadout opens from a level of the map.
        {"Popups/UICustomItem", {"ChoseLevel", {[] { TapPath("ChooseLevel/GroupCampaign/Levels/Level1/Btn"); }}}},
        // The mission popups open from the map's mission buttons, the fusion from the upgrade
        // screen on its ship, the unlocked-ship notice after a won level, each filled in first.
        {"Popups/UILevelSpecial", {"ChoseLevel", {[] { UILevelSpecial::Instance()->Show(1); }}}},
        {"Popups/UIPopupSpecialDrone", {"ChoseLevel", {[] { UIPopupSpecialDrone::Instance()->Show(0); }}}},
        {"Popups/UIDialogFusion", {"Upgrade", {[] { UIDialogFusion::Instance()->Show(1); }}}},
        {"Popups/UIShipUnlocked", {"Home", {[] { UIShipUnlocked::Instance()->Show(4); }}}},
        {"Popups/UIChooseSpaceship", {"ChoseLevel", {[] { UIChooseSpaceship::Instance()->Show(); }}}},
        // The buy dialog comes with what it sells: a use of a start ship the player has none of.
        {"Popups/UIDialogBuyItem", {"ChoseLevel", {[] { UIChooseSpaceship::Instance()->Show(); },
                                                   [] { if (auto* chooser = UIChooseSpaceship::Current()) chooser->HandlerClickSpaceship(4); }}}},
        // The round and its own popups: the revive offer comes with the ship's loss.
        {"Level", {"Level", {}, PickLevelOne}},
        {"BossWorldPlay", {"BossWorldPlay", {}, ABossToFight}},
        {"Popups/UIPause", {"Level", {[] { TapPath("UIGameplay/HUD/BtnPause"); }}, PickLevelOne}},
        {"Popups/UISaveMe", {"Level", {[] { GameManager::Instance->GameOver(); }, [] {}}, PickLevelOne}},
        // After a sign-in the game saved on the account is set against the one on this phone.
        {"Popups/SavedGamePopup", {"Home", {[] {
             SyncData cloud;
             cloud.level = 24;
             cloud.gold = 158000;
             cloud.crystals = 340;
             SavedGamePopup::Instance()->SetData(cloud, nullptr);
         }}}},
        // A player's profile opens the benefits of the subscription whose badge was tapped.
        {"Popups/UiSubscriptionBenefit", {"Home", {[] { UiSubscriptionBenefit::Instance()->Show(1); }}}},
        // The plain message, question, loader and score popups, each with what its caller gives it.
        {"Popups/ConfirmPopup", {"Home", {[] {
             ConfirmPopup::Instance()->Show(screenkit::Localize("txt_success"), screenkit::Localize("txt_restore_purchase_success"),
                                            true, nullptr);
         }}}},
        {"Popups/InfoPopup", {"Home", {[] {
             InfoPopup::Instance()->Show(screenkit::Localize("txt_service_invite"), screenkit::Localize("txt_login_prompt"), true);
         }}}},
        {"Popups/ExamplePopup", {"Home", {[] { ExamplePopup::Instance()->Show(screenkit::Localize("txt_login_prompt")); }}}},
        {"Popups/Loader", {"Home", {[] { Loader::Instance()->Show(screenkit::Localize("title_loading"), true); }}}},
        {"Popups/WinPopup", {"Home", {[] { WinPopup::Instance()->Show(12500, true); }}}},
        {"Popups/LosePopup", {"Home", {[] { LosePopup::Instance()->Show(3400, true); }}}},
    };
    return table;
}

// What start-up has done before any screen shows: the player's language table is read.
void AsAfterStartUp() { Localization::LocalizationManager::Instance()->ReloadLanguageData(); }

ScreenCase Make(const std::string& name, bool popup) {
    ScreenCase c;
    c.prepare = AsAfterStartUp;
    c.name = name;
    c.popup = popup;
    const auto& table = SetUps();
    if (auto it = table.find(name); it != table.end()) {
        c.scene = it->second.scene;
        c.actions = it->second.actions;
        if (auto own = it->second.prepare) {
            c.prepare = [own] {
                AsAfterStartUp();
                own();
            };
        }
    } else if (popup) {
        c.scene = "Home";
        c.actions = {ShowAsIs(name)};
    } else {
        c.scene = name;
    }
    return c;
}

}  // namespace

// A popup kept only as the starting point for new ones: nothing opens it and it shows nothing of
// its own, so no person can reach it.
static bool Unreachable(const std::string& path) { return path == "Popups/TemplatePopup"; }

std::vector<ScreenCase> CatalogScreens() {
    std::vector<ScreenCase> out;
    for (const std::string& scene : engine::SceneManager::SceneNames()) out.push_back(Make(scene, false));
    std::vector<std::string> popups;
    for (const auto& p : VASKPlugins::PopupTemplateList()) {
        if (!Unreachable(p.path)) popups.push_back(p.path);
    }
    std::sort(popups.begin(), popups.end());
    popups.erase(std::unique(popups.begin(), popups.end()), popups.end());
    for (const std::string& p : popups) out.push_back(Make(p, true));
    return out;
}

bool FindScreen(const std::string& name, ScreenCase& out) {
    if (engine::SceneManager::HasScene(name)) {
        out = Make(name, false);
        return true;
    }
    for (const auto& p : VASKPlugins::PopupTemplateList()) {
        if (Unreachable(p.path)) continue;
        if (p.path == name || p.path == "Popups/" + name) {
            out = Make(p.path, true);
            return true;
        }
    }
    return false;
}

bool ScreenOpener::Step() {
    if (ready_) return true;
    const std::string active = engine::SceneManager::GetActiveScene().name;
    // Two seconds for the scene to settle (its first popups, its layout).
    if (engine::Time::frameCount() < 120) return false;
    if (since_ < 0) {
        if (active != case_.scene && case_.actions.empty()) {
            // A scene that moves on by itself (a loading scene) is looked at where it went.
            shownIn_ = active;
            return ready_ = true;
        }
        if (active != case_.scene) return false;
        // In a round, the ship flies in first (up to 20 s).
        if (GameManager::Instance && engine::Time::frameCount() < 1320 &&
            !(GameManager::state == GameManager::State::Playing && GameManager::Instance->countMove >= 2)) {
            return false;
        }
        since_ = 0;
    }
    if (++since_ < 60) return false;
    since_ = 0;
    if (done_ < case_.actions.size()) {
        case_.actions[done_++]();
        return false;
    }
    shownIn_ = active;
    return ready_ = true;
}
