#include "liveops/LiveOpsRegistration.h"

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "liveops/DialogInapp.h"
#include "liveops/HomeOffers.h"
#include "liveops/LiveOpsPopups.h"
#include "liveops/ManagerGift.h"
#include "liveops/UIDailyGiftNew.h"
#include "liveops/Rentmanager.h"
#include "liveops/UIPVPSale.h"
#include "liveops/UIQuest.h"
#include "liveops/UIRewardAll.h"
#include "liveops/UISpinEndgame.h"
#include "liveops/VipController.h"
#include "liveops/SubscriptionScreens.h"
#include "round/RoundScreens.h"

namespace {

// The scenes whose screens show rewards; each gets its own reward popup when it loads, so every
// caller there finds one (the home screen's daily gift and spins, the level select's weekly
// quest, a round's results and its after-round wheel, the quest screen's claims).
constexpr std::string_view kRewardScenes[] = {
    scene_names::kHome,      scene_names::kChoseLevel, scene_names::kLevel,
    scene_names::kDailyTask, scene_names::kAchivement, scene_names::kVip,
};

void PlaceRewardPopup(const engine::Scene& scene) {
    for (std::string_view name : kRewardScenes) {
        if (name != scene.name) continue;
        engine::Instantiate(liveops::kRewardPopupTemplate);
        return;
    }
}

}  // namespace

void RegisterLiveOps(Registrar& registrar) {
    namespace s = scene_names;
    RegisterLiveOpsPopupTemplates();
    RegisterHomeOfferTemplates();
    RegisterOfferTemplates();
    RegisterPVPSaleTemplate();
    RegisterRentTemplates();
    RegisterDailyGiftTemplate();
    RegisterSpinEndgameTemplate();
    RegisterShopTemplate();
    liveops::RegisterRewardPopupTemplate();
    registrar.Scene(s::kDailyTask, [] { UIQuest::BuildScene(false); }, BackKey::LeaveScreen);
    registrar.Scene(s::kAchivement, [] { UIQuest::BuildScene(true); }, BackKey::LeaveScreen);
    RegisterVipTemplates();
    RegisterSubscriptionTemplates();
    registrar.Scene(s::kVip, [] { VipController::BuildScene(); }, BackKey::LeaveScreen);
    RegisterGiftTemplates();
    registrar.Scene(s::kGift, [] { ManagerGift::BuildScene(); }, BackKey::LeaveScreen);
    // A round's way out offers the after-round wheel when its result drew it; the wheel runs the
    // way out when it closes.
    EndRoundGates::spinWheel = [](std::function<void()> next) {
        UISpinEndgame* wheel = UISpinEndgame::Instance();
        if (!wheel) return false;
        wheel->Show(std::move(next));
        return true;
    };
    static bool listening = false;
    if (!listening) {
        listening = true;
        engine::SceneManager::AddSceneLoadedListener(PlaceRewardPopup);
    }
}
