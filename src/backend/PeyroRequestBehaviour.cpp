/*
 * Fills the static request fields with components on one host object and offers static entry
 * points that use them. Start adds the full set, while Ready finds or creates the registry and
 * tops up the groups that may still be missing. The clan entry points call Ready first and then
 * hand the send to a clanCalls hook, so the clan components are in place before the hook runs. The
 * remaining functions convert records, sum damage and pass timestamps on.
 */
#include "backend/PeyroRequestBehaviour.h"

#include <cstdint>

#include "backend/BackendHooks.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/time/TimeFromToGoogle.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"

void PeyroRequestBehaviour::Start() {
    mCheckVersionUpdate = gameObject()->AddComponent<CheckVersionUpdate>();
    mProfileBehaviour = gameObject()->AddComponent<ProfileBehaviour>();
    clamAwardEvent = gameObject()->AddComponent<ClamAwardEvent>();
    mGetInforEvent = gameObject()->AddComponent<GetInforEvent>();
    mGetAwardEvent = gameObject()->AddComponent<GetAwardEvent>();
    mPushEvent = gameObject()->AddComponent<PushEvent>();
    mGetTopEvent = gameObject()->AddComponent<GetTopEvent>();
    mReadDataBossWorld = gameObject()->AddComponent<ReadDataBossWorld>();
    mReadTopBossWorld = gameObject()->AddComponent<ReadTopBossWorld>();
    mJoinBossWorld = gameObject()->AddComponent<JoinBossWorld>();
    mPushDameUser = gameObject()->AddComponent<PushDameUser>();
    mTutorialRequest = gameObject()->AddComponent<TutorialRequest>();
    mGetDataBestSale = gameObject()->AddComponent<::GetDataBestSale>();
    // Ready calls the same three, so each checks what is already there; without those checks the
    // host would carry duplicate components.
    AddPvPHistoryBehaviours();
    AddLiveOpsBehaviours();
    AddClanBehaviours();
}

void PeyroRequestBehaviour::RequestTutorial() {
    // The flag belongs to this instance and not to the statics, so a newly made registry may ask
    // again.
    if (requestHelp) return;
    requestHelp = true;
    if (TutorialRequest* request = mTutorialRequest.get()) request->Request();
}

void PeyroRequestBehaviour::GetDataEvent() {
    engine::Log::Info("Get Data Event");
    GetInforEvent* request = mGetInforEvent.get();
    if (!request) return;
    // By the time this runs with true, GetInforEvent has already stored the event in GAMESTATE, so
    // the callback has nothing to keep.
    request->RequestEventInfoRequest([](bool ok) {
        if (ok) engine::Log::Error("Get Event time Done!");
    });
}

void PeyroRequestBehaviour::GetDataBestSale() {
    ::GetDataBestSale* request = mGetDataBestSale.get();
    if (!request) return;
    request->Request([](const ::DataBestSale& sale) {
        // The sale is stored whichever platform it is for; only reading its timing depends on the
        // platform. A sale for another typeDevice is therefore in GAMESTATE without the hook
        // having run.
        GAMESTATE::dataBestSale = sale;
        if (sale.typeDevice == 0) {
            engine::Log::Info(sale.outOfDate);
            backend_hooks::readBestSaleTime();
        } else if (sale.typeDevice == GAMESTATE::typeDevice) {
            backend_hooks::readBestSaleTime();
        }
    });
}

namespace {
// The members a leaderboard record and a profile row share, `weight` aside.
template <class From, class To>
void CopyShared(const From& from, To& to) {
    // Used in both directions, so each member named here must exist in both types. A new shared
    // member left out would be lost silently in both conversions.
    to.n = from.n;
    to.a = from.a;
    to.b = from.b;
    to.c = from.c;
    to.d = from.d;
    to.e = from.e;
    to.f = from.f;
    to.g = from.g;
    to.h = from.h;
    to.k = from.k;
    to.winRate = from.winRate;
    to.idCountry = from.idCountry;
    to.timeSpan = from.timeSpan;
    to.pvpPoint = from.pvpPoint;
    to.listSpaceShip = from.listSpaceShip;
    to.listCard = from.listCard;
    to.listMiniShip = from.listMiniShip;
    to.vip = from.vip;
    to.clanName = from.clanName;
    to.clanAvatar = from.clanAvatar;
    to.clanAvatarVip = from.clanAvatarVip;
}
}  // namespace

VaskClientLib::Data::UserScore PeyroRequestBehaviour::ConvertToUserScore(const User& user) {
    VaskClientLib::Data::UserScore score;
    // `weight` is not carried over, so a User turned into a record and back loses it.
    CopyShared(user, score);
    return score;
}

User PeyroRequestBehaviour::ConvertToUser(const VaskClientLib::Data::UserScore& score) {
    User user;
    CopyShared(score, user);
    user.weight = score.weight;
    return user;
}

PeyroRequestBehaviour* PeyroRequestBehaviour::Ready() {
    PeyroRequestBehaviour* registry = Existing();
    if (!registry) {
        auto* host = engine::GameObject::Create("PeyroRequestBehaviour");
        // Done before the registry is added, so the host already survives scene changes when its
        // requests start.
        engine::DontDestroyOnLoad(host);
        registry = host->AddComponent<PeyroRequestBehaviour>();
    }
    // Only these groups are topped up here. The fields Start assigns directly can still be empty
    // on a registry just made, so users of those test get() first.
    registry->AddClanBehaviours();
    registry->AddPvPHistoryBehaviours();
    registry->AddLiveOpsBehaviours();
    return registry;
}

void PeyroRequestBehaviour::AddPvPHistoryBehaviours() {
    // The push field is assigned last, so finding it set means both components were added.
    if (mPushUserPvPHistory) return;
    mReadUserPvPHistory = gameObject()->AddComponent<ReadUserPvPHistory>();
    mPushUserPvPHistory = gameObject()->AddComponent<PushUserPvPHistory>();
}

void PeyroRequestBehaviour::AddLiveOpsBehaviours() {
    // Checked one by one, so a single missing request is added without doubling the other.
    if (!mGiftCodeRequest) mGiftCodeRequest = gameObject()->AddComponent<GetGiftCodeRequest>();
    if (!mGetMessage) mGetMessage = gameObject()->AddComponent<::GetMessage>();
}

void PeyroRequestBehaviour::AddClanBehaviours() {
    // mReadClanInfor stands for the whole clan group: the hook has to fill it, or every later
    // Ready would add the group again. A hook not yet set is passed over, and a later Ready makes
    // up for it.
    if (mReadClanInfor || !clanCalls.addBehaviours.IsSet()) return;
    clanCalls.addBehaviours(gameObject());
}

void PeyroRequestBehaviour::ContributeClanPoint(ClanPointSupply supply, int point) {
    if (GAMESTATE::user_id.empty()) return;
    // Records the latest call before anything is sent, so it counts attempts and not contributions
    // the server accepted. A call without a user id leaves it untouched.
    lastSupply = supply;
    lastPoint = point;
    ++contributions;
    Ready();
    // Once the server has counted it, the remaining points per source are read again.
    clanCalls.sendContribution(supply, point);
}

void PeyroRequestBehaviour::CheckContributeClanPoint() {
    Ready();
    clanCalls.checkContribution();
}

void PeyroRequestBehaviour::InitClan() {
    Ready();
    CheckContributeClanPoint();
    clanCalls.openClanHome();
}

void PeyroRequestBehaviour::VipBenefitClan(int vipLevel) {
    // The account comes from the preferences store, not from GAMESTATE::user_id as in
    // ContributeClanPoint.
    const std::string account = engine::Prefs::GetString(stored_keys::CURRENT_ID, "");
    if (account.empty()) return;
    Ready();
    clanCalls.sendVipBenefit(account, vipLevel);
}

void PeyroRequestBehaviour::InitClanBoss() {
    Ready();
    clanCalls.openClanBoss();
}

int64_t PeyroRequestBehaviour::SumLongArray(const std::vector<int64_t>& array) {
    // Saturates at the 64-bit ends instead of overflowing on damage values a peer made up.
    int64_t sum = 0;
    for (int64_t v : array) {
        // The builtin stores the wrapped result even when it overflows, so `sum` has to be
        // replaced. Overflow needs both numbers to have the same sign, so the sign of `v` tells
        // which end was passed. Adding goes on from there: INT64_MAX, 5, -10 ends at INT64_MAX -
        // 10.
        if (__builtin_add_overflow(sum, v, &sum)) sum = v > 0 ? INT64_MAX : INT64_MIN;
    }
    return sum;
}

void PeyroRequestBehaviour::WriteTimestamp(std::string_view key, const DateTime& time) {
    TimeFromToGoogle::WriteTimeStamp(key, time);
}

DateTime PeyroRequestBehaviour::ReadTimestamp(std::string_view key, const DateTime& defaultValue) {
    return TimeFromToGoogle::ReadTimeStamp(key, defaultValue);
}
