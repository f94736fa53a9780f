#include "backend/PeyroRequestBehaviour.h"

#include <cstdint>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/time/TimeFromToGoogle.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/FirebaseManager.h"
#include "clans/ClanActivities.h"
#include "clans/ClanOperations.h"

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
    AddPvPHistoryBehaviours();
    AddLiveOpsBehaviours();
    AddClanBehaviours();
}

void PeyroRequestBehaviour::RequestTutorial() {
    if (requestHelp) return;
    requestHelp = true;
    if (TutorialRequest* request = mTutorialRequest.get()) request->Request();
}

void PeyroRequestBehaviour::GetDataEvent() {
    engine::Log::Info("Get Data Event");
    GetInforEvent* request = mGetInforEvent.get();
    if (!request) return;
    request->RequestEventInfoRequest([](bool ok) {
        if (ok) engine::Log::Error("Get Event time Done!");
    });
}

void PeyroRequestBehaviour::GetDataBestSale() {
    ::GetDataBestSale* request = mGetDataBestSale.get();
    if (!request) return;
    request->Request([](const ::DataBestSale& sale) {
        GAMESTATE::dataBestSale = sale;
        if (sale.typeDevice == 0) {
            engine::Log::Info(sale.outOfDate);
            FirebaseManager::Instance()->GetTimeBestSale();
        } else if (sale.typeDevice == GAMESTATE::typeDevice) {
            FirebaseManager::Instance()->GetTimeBestSale();
        }
    });
}

namespace {
// The members a leaderboard record and a profile row share, `weight` aside.
template <class From, class To>
void CopyShared(const From& from, To& to) {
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
        engine::DontDestroyOnLoad(host);
        registry = host->AddComponent<PeyroRequestBehaviour>();
    }
    registry->AddClanBehaviours();
    registry->AddPvPHistoryBehaviours();
    registry->AddLiveOpsBehaviours();
    return registry;
}

void PeyroRequestBehaviour::AddPvPHistoryBehaviours() {
    if (mPushUserPvPHistory) return;
    mReadUserPvPHistory = gameObject()->AddComponent<ReadUserPvPHistory>();
    mPushUserPvPHistory = gameObject()->AddComponent<PushUserPvPHistory>();
}

void PeyroRequestBehaviour::AddLiveOpsBehaviours() {
    if (!mGiftCodeRequest) mGiftCodeRequest = gameObject()->AddComponent<GetGiftCodeRequest>();
    if (!mGetMessage) mGetMessage = gameObject()->AddComponent<::GetMessage>();
}

void PeyroRequestBehaviour::AddClanBehaviours() {
    if (mReadClanInfor) return;
    auto* host = gameObject();
    mCreatClan = host->AddComponent<Clan::CreatClan>();
    mEditClan = host->AddComponent<Clan::EditClan>();
    mSearchClan = host->AddComponent<Clan::SearchClan>();
    mFetchRandomClan = host->AddComponent<Clan::FetchRandomClan>();
    mAskJoinCLan = host->AddComponent<Clan::AskJoinClan>();
    mFetchJoinClan = host->AddComponent<Clan::FetchJoinClan>();
    mApproveJoinClan = host->AddComponent<Clan::ApproveJoinClan>();
    mKichMember = host->AddComponent<Clan::KichMember>();
    mRelinquishLeader = host->AddComponent<Clan::RelinquishLeader>();
    mLeaveClan = host->AddComponent<Clan::LeaveClan>();
    mDeleteClan = host->AddComponent<Clan::DeleteClan>();
    mExpandClan = host->AddComponent<Clan::ExpandClan>();
    mReadClanInfor = host->AddComponent<Clan::ReadClanInfor>();
    mReadFullClanInfor = host->AddComponent<Clan::ReadFullClanInfor>();
    mCheckDonateClan = host->AddComponent<Clan::CheckDonateClan>();
    mDonateClan = host->AddComponent<Clan::DonateClan>();
    mCheckContributeClanPoint = host->AddComponent<Clan::CheckContributeClanPoint>();
    mContributeClanPoint = host->AddComponent<Clan::ContributeClanPoint>();
    mCheckClaimAccum = host->AddComponent<Clan::CheckClaimAccumClanAward>();
    mClaimAccumClan = host->AddComponent<Clan::ClaimAccumClanAward>();
    mSendInbox = host->AddComponent<Clan::SendInbox>();
    mFetchSentInbox = host->AddComponent<Clan::FetchSentInbox>();
    mFetchReceivedInbox = host->AddComponent<Clan::FetchReceivedInbox>();
    mFetchGlobalInbox = host->AddComponent<Clan::FetchGlobalInbox>();
    mReadInbox = host->AddComponent<Clan::ReadInbox>();
    mDeleteInbox = host->AddComponent<Clan::DeleteInbox>();
    mClaimInbox = host->AddComponent<Clan::ClaimInbox>();
    mCountUnreadInbox = host->AddComponent<Clan::CountUnreadInbox>();
    mReadTopClan = host->AddComponent<Clan::ReadTopClan>();
    mReadTopMember = host->AddComponent<Clan::ReadTopMember>();
    mReadHistoryTopClan = host->AddComponent<Clan::ReadHistoryTopClan>();
    mReadHistoryTopMember = host->AddComponent<Clan::ReadHistoryTopMember>();
    mFethSentJoinClan = host->AddComponent<Clan::FethSentJoinClan>();
    mCancelSentJoin = host->AddComponent<Clan::CancelSentJoinClan>();
    mCheckAttend = host->AddComponent<Clan::CheckAttendClan>();
    mAttendClan = host->AddComponent<Clan::AttendClan>();
    mTranferAcount = host->AddComponent<Clan::TranferAcount>();
    mVipDailyBenefit = host->AddComponent<Clan::VipDailyBenefit>();
    mReadConfigBoss = host->AddComponent<Clan::ReadConfigBoss>();
    mJoinClanBoss = host->AddComponent<Clan::JoinClanBoss>();
    mDameClanBosss = host->AddComponent<Clan::DameClanBosss>();
    mReadUserActive = host->AddComponent<Clan::ReadUserActive>();
    mReadTopClanBoss = host->AddComponent<Clan::ReadTopClanBoss>();
    mModifyClanBoss = host->AddComponent<Clan::ModifyClanBoss>();
    mReadClanTourConfig = host->AddComponent<Clan::ReadClanTourConfig>();
    mBeginClanTour = host->AddComponent<Clan::BeginClanTour>();
    mPushClanTourResult = host->AddComponent<Clan::PushClanTourResult>();
    mReadTopClanTour = host->AddComponent<Clan::ReadTopClanTour>();
    mReadClanTourHistory = host->AddComponent<Clan::ReadClanTourHistory>();
    mSendClanPvP = host->AddComponent<Clan::SendClanPvP>();
    mFetchReceivedClanPvP = host->AddComponent<Clan::FetchReceivedClanPvP>();
    mFetchSentClanPvP = host->AddComponent<Clan::FetchSentClanPvP>();
    mCancelSentClanPvP = host->AddComponent<Clan::CancelSentClanPvP>();
    mApproveClanPvP = host->AddComponent<Clan::ApproveClanPvP>();
    mReadClanPvPInfor = host->AddComponent<Clan::ReadClanPvPInfor>();
    mBeginClanPvP = host->AddComponent<Clan::BeginClanPvP>();
    mStoreClanPvPHistory = host->AddComponent<Clan::StoreClanPvPHistory>();
    mReadClanPvPHistory = host->AddComponent<Clan::ReadClanPvPHistory>();
    mGetInforMarket = host->AddComponent<Clan::GetInforMarket>();
    mResetClanMarket = host->AddComponent<Clan::ResetClanMarket>();
    mBuyClanGold = host->AddComponent<Clan::BuyClanGold>();
    mConsumeClanGold = host->AddComponent<Clan::ConsumeClanGold>();
    mAskClanAid = host->AddComponent<Clan::AskClanAid>();
    mFetchSentClanAid = host->AddComponent<Clan::FetchSentClanAid>();
    mFetchClanAid = host->AddComponent<Clan::FetchClanAid>();
    mAcceptClanAid = host->AddComponent<Clan::AcceptClanAid>();
    mClaimClanAid = host->AddComponent<Clan::ClaimClanAid>();
    mDelClanAid = host->AddComponent<Clan::DelClanAid>();
    mGetClanAidInfo = host->AddComponent<Clan::GetClanAidInfo>();
}

void PeyroRequestBehaviour::ContributeClanPoint(ClanPointSupply supply, int point) {
    if (GAMESTATE::user_id.empty()) return;
    lastSupply = supply;
    lastPoint = point;
    ++contributions;
    Ready();
    // Once the server has counted it, the remaining points per source are read again.
    mContributeClanPoint->Request(supply, point, [](bool) { CheckContributeClanPoint(); }, [](const std::string&) {});
}

void PeyroRequestBehaviour::CheckContributeClanPoint() {
    Ready();
    mCheckContributeClanPoint->Request(
        [](bool done) {
            if (done) engine::Log::Error("Get Event time Done!");
        },
        [](const std::vector<int32_t>& remain) {
            for (size_t i = 0; i < GAMESTATE::contributeClanPoint.size(); ++i) {
                GAMESTATE::contributeClanPoint[i] = i < remain.size() ? remain[i] : 0;
            }
        });
}

void PeyroRequestBehaviour::InitClan() {
    Ready();
    CheckContributeClanPoint();
    if (mCheckDonateClan) mCheckDonateClan->Request([](bool) {}, [](const std::string&) {});
    if (!mReadClanInfor) return;
    mReadClanInfor->Request(
        [](bool ok) {
            if (!ok) return;
            ItemManager::isHome = false;
            WaitScene::Instance()->LoadScene(scene_names::kClanHome);
        },
        [](const std::string& text) {
            if (auto* dialog = DialogConfirm::Instance()) dialog->Show(text);
        });
    if (mReadClanTourConfig) mReadClanTourConfig->Request();
}

void PeyroRequestBehaviour::VipBenefitClan(int vipLevel) {
    const std::string account = engine::Prefs::GetString(stored_keys::CURRENT_ID, "");
    if (account.empty()) return;
    Ready();
    if (mVipDailyBenefit) mVipDailyBenefit->Request(account, vipLevel);
}

void PeyroRequestBehaviour::InitClanBoss() {
    Ready();
    if (!mReadConfigBoss) return;
    mReadConfigBoss->Request(
        [](bool ok) {
            if (ok) WaitScene::Instance()->LoadScene(scene_names::kBossClan);
        },
        [](const std::string& text) {
            WaitScene::Instance()->LoadScene(scene_names::kHome);
            if (auto* dialog = DialogConfirm::Instance()) dialog->Show(text, nullptr, nullptr, "Clan");
        });
}

int64_t PeyroRequestBehaviour::SumLongArray(const std::vector<int64_t>& array) {
    // Saturates at the 64-bit ends instead of overflowing on damage values a peer made up.
    int64_t sum = 0;
    for (int64_t v : array) {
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
