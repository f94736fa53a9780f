#include "liveops/LiveOpsRegistration.h"

#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "liveops/DialogInapp.h"
#include "liveops/HomeOffers.h"
#include "liveops/LiveOpsPopups.h"
#include "liveops/UIRewardAll.h"

void RegisterLiveOps(Registrar& registrar) {
    namespace s = scene_names;
    RegisterLiveOpsPopupTemplates();
    RegisterHomeOfferTemplates();
    RegisterShopTemplate();
    liveops::RegisterRewardPopupTemplate();
    for (const char* name : {s::kVip, s::kCard, s::kGift, s::kDailyTask, s::kAchivement}) {
        registrar.Placeholder(name, BackKey::LeaveScreen);
    }
}
