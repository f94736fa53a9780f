#include "liveops/LiveOpsRegistration.h"

#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "liveops/HomeOffers.h"
#include "liveops/LiveOpsPopups.h"

void RegisterLiveOps(Registrar& registrar) {
    namespace s = scene_names;
    RegisterLiveOpsPopupTemplates();
    RegisterHomeOfferTemplates();
    for (const char* name : {s::kVip, s::kCard, s::kGift, s::kDailyTask, s::kAchivement}) {
        registrar.Placeholder(name, BackKey::LeaveScreen);
    }
}
