#include "pvp/PvPRewardClaim.h"

#include <set>
#include <string>
#include <utility>

#include "backend/PvPBehaviours.h"
#include "backend/RequestMananger.h"
#include "backend/identity/BackendIdentity.h"
#include "backend/messages/PvPRewards.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "framework/time/NetworkReachability.h"
#include "profile/GAMESTATE.h"

namespace pvp_reward_claim {
namespace {

// + kind * 100 + stage (int, 1): a claim sent and not yet answered by the server.
constexpr const char* kPendingBase = "PvPRewardPending";

int32_t Index(int32_t kind, int32_t stage) { return kind * 100 + stage; }

// The claims sent in this run and not yet answered (a world reset forgets them with the requests).
std::set<int32_t>& ClaimsOut() {
    static std::set<int32_t> out;
    static const bool hooked = [] {
        engine::World::AddResetHook([] { out.clear(); });
        return true;
    }();
    (void)hooked;
    return out;
}

}  // namespace

std::string PendingKey(int32_t kind, int32_t stage) { return std::string(kPendingBase) + std::to_string(Index(kind, stage)); }

bool Out(int32_t kind, int32_t stage) { return ClaimsOut().contains(Index(kind, stage)); }

bool Claim(int32_t kind, int32_t stage, std::function<void(Outcome, int32_t)> then) {
    RequestMananger* requests = RequestMananger::Instance();
    ClaimPvPRewardBehaviour* claim = requests ? requests->ClaimPvPRewardBehaviour : nullptr;
    if (!claim || !BackendIdentity::Configured() || !NetworkReachability::IsReachable()) return false;
    if (Out(kind, stage)) return true;
    const std::string key = PendingKey(kind, stage);
    // A claim of this stage sent before and never answered: the server may hold it, and then
    // answers that it was taken before; it is still owed.
    const bool earlier = engine::Prefs::GetInt(key, 0) == 1;
    engine::Prefs::SetInt(key, 1);
    ClaimsOut().insert(Index(kind, stage));
    const auto settle = [kind, stage, key, earlier, then](const VaskClientLib::Message::Impl::ClaimPvPRewardResponse* answer) {
        ClaimsOut().erase(Index(kind, stage));
        if (!answer) {
            if (then) then(Outcome::NoAnswer, 0);
            return;
        }
        // Forgotten before it is paid: the answer settles it once.
        const bool pending = engine::Prefs::GetInt(key, 0) == 1;
        engine::Prefs::DeleteKey(key);
        Outcome outcome = Outcome::NotReached;
        if (answer->stage == stage) {
            outcome = pending && (answer->accept || (answer->before && earlier)) ? Outcome::Paid : Outcome::TakenBefore;
        }
        if (then) then(outcome, answer->amount);
    };
    claim->ClaimStage(
        GAMESTATE::user_id, kind, stage, [settle](const VaskClientLib::Message::Impl::ClaimPvPRewardResponse& r) { settle(&r); },
        [settle](const std::string&) { settle(nullptr); });
    return true;
}

}  // namespace pvp_reward_claim
