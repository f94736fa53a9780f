/*
 * Fills the six slots of the registry's clanCalls with functions that create the clan request
 * components and send through them. AddBehaviours puts the components on one host and stores them
 * in static pointers of PeyroRequestBehaviour; the other functions here, like the clan screens,
 * read those pointers, so the components have to be added before a request can go out. Answers
 * arrive later in handlers, which refresh GAMESTATE, load a scene or show a dialog. The functions
 * have internal linkage, so other code reaches them through the slots.
 */
#include "clans/ClanRegistryCalls.h"

#include <cstdint>
#include <string>
#include <vector>

#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanActivities.h"
#include "clans/ClanOperations.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"

namespace {

using Registry = PeyroRequestBehaviour;

// Pointer and component type are paired by hand, and their names are not always alike:
// mCheckClaimAccum holds a CheckClaimAccumClanAward. A new request needs its pointer set here,
// because senders such as OpenClanHome test the pointer and quietly send nothing when it is null.
// Running this again overwrites the pointers.
void AddBehaviours(engine::GameObject* host) {
    PeyroRequestBehaviour::mCreatClan = host->AddComponent<Clan::CreatClan>();
    PeyroRequestBehaviour::mEditClan = host->AddComponent<Clan::EditClan>();
    PeyroRequestBehaviour::mSearchClan = host->AddComponent<Clan::SearchClan>();
    PeyroRequestBehaviour::mFetchRandomClan = host->AddComponent<Clan::FetchRandomClan>();
    // ClanHomeManager::ClickJoin sends through this component and reads its noAnswer flag after an
    // error, to tell silence from a refusal.
    PeyroRequestBehaviour::mAskJoinCLan = host->AddComponent<Clan::AskJoinClan>();
    PeyroRequestBehaviour::mFetchJoinClan = host->AddComponent<Clan::FetchJoinClan>();
    PeyroRequestBehaviour::mApproveJoinClan = host->AddComponent<Clan::ApproveJoinClan>();
    PeyroRequestBehaviour::mKichMember = host->AddComponent<Clan::KichMember>();
    PeyroRequestBehaviour::mRelinquishLeader = host->AddComponent<Clan::RelinquishLeader>();
    PeyroRequestBehaviour::mLeaveClan = host->AddComponent<Clan::LeaveClan>();
    PeyroRequestBehaviour::mDeleteClan = host->AddComponent<Clan::DeleteClan>();
    PeyroRequestBehaviour::mExpandClan = host->AddComponent<Clan::ExpandClan>();
    PeyroRequestBehaviour::mReadClanInfor = host->AddComponent<Clan::ReadClanInfor>();
    PeyroRequestBehaviour::mReadFullClanInfor = host->AddComponent<Clan::ReadFullClanInfor>();
    // Sent from two places: OpenClanHome ignores the answer, while ClanHomeManager::Start uses it
    // to lock or keep the donate button.
    PeyroRequestBehaviour::mCheckDonateClan = host->AddComponent<Clan::CheckDonateClan>();
    PeyroRequestBehaviour::mDonateClan = host->AddComponent<Clan::DonateClan>();
    // Its answer is a list of remaining points by position. CheckContribution and
    // ClanHomeManager::Start copy it into GAMESTATE::contributeClanPoint in the order received.
    PeyroRequestBehaviour::mCheckContributeClanPoint = host->AddComponent<Clan::CheckContributeClanPoint>();
    PeyroRequestBehaviour::mContributeClanPoint = host->AddComponent<Clan::ContributeClanPoint>();
    PeyroRequestBehaviour::mCheckClaimAccum = host->AddComponent<Clan::CheckClaimAccumClanAward>();
    PeyroRequestBehaviour::mClaimAccumClan = host->AddComponent<Clan::ClaimAccumClanAward>();
    PeyroRequestBehaviour::mSendInbox = host->AddComponent<Clan::SendInbox>();
    PeyroRequestBehaviour::mFetchSentInbox = host->AddComponent<Clan::FetchSentInbox>();
    PeyroRequestBehaviour::mFetchReceivedInbox = host->AddComponent<Clan::FetchReceivedInbox>();
    PeyroRequestBehaviour::mFetchGlobalInbox = host->AddComponent<Clan::FetchGlobalInbox>();
    PeyroRequestBehaviour::mReadInbox = host->AddComponent<Clan::ReadInbox>();
    PeyroRequestBehaviour::mDeleteInbox = host->AddComponent<Clan::DeleteInbox>();
    PeyroRequestBehaviour::mClaimInbox = host->AddComponent<Clan::ClaimInbox>();
    PeyroRequestBehaviour::mCountUnreadInbox = host->AddComponent<Clan::CountUnreadInbox>();
    PeyroRequestBehaviour::mReadTopClan = host->AddComponent<Clan::ReadTopClan>();
    PeyroRequestBehaviour::mReadTopMember = host->AddComponent<Clan::ReadTopMember>();
    PeyroRequestBehaviour::mReadHistoryTopClan = host->AddComponent<Clan::ReadHistoryTopClan>();
    PeyroRequestBehaviour::mReadHistoryTopMember = host->AddComponent<Clan::ReadHistoryTopMember>();
    PeyroRequestBehaviour::mFethSentJoinClan = host->AddComponent<Clan::FethSentJoinClan>();
    PeyroRequestBehaviour::mCancelSentJoin = host->AddComponent<Clan::CancelSentJoinClan>();
    PeyroRequestBehaviour::mCheckAttend = host->AddComponent<Clan::CheckAttendClan>();
    PeyroRequestBehaviour::mAttendClan = host->AddComponent<Clan::AttendClan>();
    PeyroRequestBehaviour::mTranferAcount = host->AddComponent<Clan::TranferAcount>();
    PeyroRequestBehaviour::mVipDailyBenefit = host->AddComponent<Clan::VipDailyBenefit>();
    PeyroRequestBehaviour::mReadConfigBoss = host->AddComponent<Clan::ReadConfigBoss>();
    PeyroRequestBehaviour::mJoinClanBoss = host->AddComponent<Clan::JoinClanBoss>();
    PeyroRequestBehaviour::mDameClanBosss = host->AddComponent<Clan::DameClanBosss>();
    PeyroRequestBehaviour::mReadUserActive = host->AddComponent<Clan::ReadUserActive>();
    PeyroRequestBehaviour::mReadTopClanBoss = host->AddComponent<Clan::ReadTopClanBoss>();
    PeyroRequestBehaviour::mModifyClanBoss = host->AddComponent<Clan::ModifyClanBoss>();
    PeyroRequestBehaviour::mReadClanTourConfig = host->AddComponent<Clan::ReadClanTourConfig>();
    PeyroRequestBehaviour::mBeginClanTour = host->AddComponent<Clan::BeginClanTour>();
    PeyroRequestBehaviour::mPushClanTourResult = host->AddComponent<Clan::PushClanTourResult>();
    PeyroRequestBehaviour::mReadTopClanTour = host->AddComponent<Clan::ReadTopClanTour>();
    PeyroRequestBehaviour::mReadClanTourHistory = host->AddComponent<Clan::ReadClanTourHistory>();
    PeyroRequestBehaviour::mSendClanPvP = host->AddComponent<Clan::SendClanPvP>();
    PeyroRequestBehaviour::mFetchReceivedClanPvP = host->AddComponent<Clan::FetchReceivedClanPvP>();
    PeyroRequestBehaviour::mFetchSentClanPvP = host->AddComponent<Clan::FetchSentClanPvP>();
    PeyroRequestBehaviour::mCancelSentClanPvP = host->AddComponent<Clan::CancelSentClanPvP>();
    PeyroRequestBehaviour::mApproveClanPvP = host->AddComponent<Clan::ApproveClanPvP>();
    PeyroRequestBehaviour::mReadClanPvPInfor = host->AddComponent<Clan::ReadClanPvPInfor>();
    PeyroRequestBehaviour::mBeginClanPvP = host->AddComponent<Clan::BeginClanPvP>();
    PeyroRequestBehaviour::mStoreClanPvPHistory = host->AddComponent<Clan::StoreClanPvPHistory>();
    PeyroRequestBehaviour::mReadClanPvPHistory = host->AddComponent<Clan::ReadClanPvPHistory>();
    PeyroRequestBehaviour::mGetInforMarket = host->AddComponent<Clan::GetInforMarket>();
    PeyroRequestBehaviour::mResetClanMarket = host->AddComponent<Clan::ResetClanMarket>();
    PeyroRequestBehaviour::mBuyClanGold = host->AddComponent<Clan::BuyClanGold>();
    PeyroRequestBehaviour::mConsumeClanGold = host->AddComponent<Clan::ConsumeClanGold>();
    PeyroRequestBehaviour::mAskClanAid = host->AddComponent<Clan::AskClanAid>();
    PeyroRequestBehaviour::mFetchSentClanAid = host->AddComponent<Clan::FetchSentClanAid>();
    PeyroRequestBehaviour::mFetchClanAid = host->AddComponent<Clan::FetchClanAid>();
    PeyroRequestBehaviour::mAcceptClanAid = host->AddComponent<Clan::AcceptClanAid>();
    PeyroRequestBehaviour::mClaimClanAid = host->AddComponent<Clan::ClaimClanAid>();
    PeyroRequestBehaviour::mDelClanAid = host->AddComponent<Clan::DelClanAid>();
    PeyroRequestBehaviour::mGetClanAidInfo = host->AddComponent<Clan::GetClanAidInfo>();
}

// Uses both contribution components without testing them, so AddBehaviours must have run. The new
// remainders are asked for from the result handler and not right after the send, since a read that
// overtook the contribution would bring back the old figures.
void SendContribution(ClanPointSupply supply, int point) {
    // Once the server has counted it, the remaining points per source are read again.
    Registry::mContributeClanPoint->Request(
        supply, point, [](bool) { Registry::CheckContributeClanPoint(); }, [](const std::string&) {});
}

// Refreshes GAMESTATE::contributeClanPoint as a whole; the text of the answer is not kept anywhere
// else.
void CheckContribution() {
    Registry::mCheckContributeClanPoint->Request(
        [](bool done) {
            if (done) engine::Log::Error("Get Event time Done!");
        },
        [](const std::vector<int32_t>& remain) {
            // The loop runs over the stored array, not the answer, so its size never changes. A
            // short answer leaves no stale values: with {40, 10} received, entries 0 and 1 become
            // 40 and 10 and the rest 0. Surplus values are ignored.
            for (size_t i = 0; i < GAMESTATE::contributeClanPoint.size(); ++i) {
                GAMESTATE::contributeClanPoint[i] = i < remain.size() ? remain[i] : 0;
            }
        });
}

// The scene changes only when the clan read succeeds, so the clan home starts with an answer
// already in. An error text is shown over the current screen instead.
void OpenClanHome() {
    // Sent on its own with empty handlers; neither its answer nor its failure holds up the opening
    // below.
    if (Registry::mCheckDonateClan) Registry::mCheckDonateClan->Request([](bool) {}, [](const std::string&) {});
    if (!Registry::mReadClanInfor) return;
    Registry::mReadClanInfor->Request(
        [](bool ok) {
            // A false result loads nothing and leaves the player where they are.
            if (!ok) return;
            // Cleared before the load starts, and only on success, so a failed read leaves the
            // flag as it was.
            ItemManager::isHome = false;
            WaitScene::Instance()->LoadScene(scene_names::kClanHome);
        },
        [](const std::string& text) {
            if (auto* dialog = DialogConfirm::Instance()) dialog->Show(text);
        });
    // Goes out right after the clan read is sent, without waiting for its answer. The early return
    // above means it is not sent when mReadClanInfor is null.
    if (Registry::mReadClanTourConfig) Registry::mReadClanTourConfig->Request();
}

// No handlers are passed, so the caller learns nothing of the outcome; with a null component the
// call does nothing.
void SendVipBenefit(const std::string& account, int vipLevel) {
    if (Registry::mVipDailyBenefit) Registry::mVipDailyBenefit->Request(account, vipLevel);
}

// Reached through the openClanBoss slot. The OpenClanBoss that ClanScreens.cpp gives to its boss
// button is a different function, as this one cannot be named outside this source.
void OpenClanBoss() {
    if (!Registry::mReadConfigBoss) return;
    Registry::mReadConfigBoss->Request(
        [](bool ok) {
            if (ok) WaitScene::Instance()->LoadScene(scene_names::kBossClan);
        },
        [](const std::string& text) {
            // Unlike OpenClanHome, an error here also moves the player: the home scene is loaded
            // first and the text is then shown under the title "Clan".
            WaitScene::Instance()->LoadScene(scene_names::kHome);
            if (auto* dialog = DialogConfirm::Instance()) dialog->Show(text, nullptr, nullptr, "Clan");
        });
}

}  // namespace

// Has to run before the registry's clan entry points are used, since the slots get their functions
// here. Each function's signature has to fit its slot: sendVipBenefit, for one, takes an account
// and a level.
void RegisterClanRegistryCalls() {
    PeyroClanCalls& calls = Registry::clanCalls;
    calls.addBehaviours.Set(AddBehaviours);
    calls.sendContribution.Set(SendContribution);
    calls.checkContribution.Set(CheckContribution);
    calls.openClanHome.Set(OpenClanHome);
    calls.sendVipBenefit.Set(SendVipBenefit);
    calls.openClanBoss.Set(OpenClanBoss);
}
