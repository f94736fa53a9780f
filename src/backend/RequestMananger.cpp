/*
 * Puts the tournament and PvP request components on one lasting host object and runs the privilege
 * check that comes before a match. Awake fills the pointers through which callers reach the
 * components, so it has to run before any of them is used. ValidateBeforePlay goes through one of
 * these pointers and turns the answer into a single yes or no for its caller.
 */
#include "backend/RequestMananger.h"

#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "profile/cloudsave/SyncUtils.h"

void RequestMananger::Awake() {
    engine::GameObject* host = gameObject();
    // The registry outlives scene changes: an answer on its way when a screen closes still
    // reaches its caller, and the configuration the tournament read once stays cached.
    engine::DontDestroyOnLoad(host);
    ReadTournamentConfig = host->AddComponent<ReadTournamentConfigBehaviour>();
    ReadTournamentDetail = host->AddComponent<ReadTournamentDetailBehaviour>();
    ReadTopAllTournament = host->AddComponent<ReadTopAllTournamentBehaviour>();
    UpdateTopAllTournament = host->AddComponent<UpdateTopAllTournamentBehaviour>();
    PlayTournament = host->AddComponent<PlayTournamentBehaviour>();
    UpdateTopTournament = host->AddComponent<UpdateTopTournamentBehaviour>();
    PvPBalanceTrafficBehaviour1Vs1 = host->AddComponent<::PvPBalanceTrafficBehaviour>();
    PvPBalanceTrafficBehaviour1Vs3 = host->AddComponent<::PvPBalanceTrafficBehaviour>();
    PvPBalanceTrafficBehaviour2Vs2 = host->AddComponent<::PvPBalanceTrafficBehaviour>();
    // Inside the class this member hides the type of the same name, so the leading :: is needed to
    // name the type.
    PvPArenaMatchingBehaviour = host->AddComponent<::PvPArenaMatchingBehaviour>();
    StorePvPHistoryBehaviour = host->AddComponent<::StorePvPHistoryBehaviour>();
    ValidatePvPPrivilegeBehaviour = host->AddComponent<::ValidatePvPPrivilegeBehaviour>();
    ReadPvPRandomInfoBehaviour = host->AddComponent<::ReadPvPRandomInfoBehaviour>();
    PvPRandomTrafficBehaviour = host->AddComponent<::PvPRandomTrafficBehaviour>();
    ReadPvPUserScoreBehaviour = host->AddComponent<::ReadPvPUserScoreBehaviour>();
    ClaimPvPRewardBehaviour = host->AddComponent<::ClaimPvPRewardBehaviour>();
    UpdatePvPLeaderboardBehaviour = host->AddComponent<::UpdatePvPLeaderboardBehaviour>();
    QueryPvPLeaderboardBehaviour = host->AddComponent<::QueryPvPLeaderboardBehaviour>();
}

void RequestMananger::ValidateBeforePlay(std::function<void(bool)> resultCallback) {
    const std::string deviceId = SyncUtils::GetDeviceId();
    Instance()->ValidatePvPPrivilegeBehaviour->Request(
        deviceId, [resultCallback](bool ok, const std::string& msg, const std::string& msgCode) {
            // Success leaves the loading panel alone and answers at once; only a refusal takes the
            // panel down, before the dialog appears.
            if (ok) {
                if (resultCallback) resultCallback(true);
                return;
            }
            WaitScene::Instance()->HideLoading();
            const std::string text = msgCode.empty() ? msg : screenkit::Localize(msgCode);
            // The caller hears of the refusal when the dialog is answered, not when the server's
            // answer arrives, so the callback is captured by value to outlive this lambda.
            DialogConfirm::Instance()->Show(text, nullptr, [resultCallback] {
                if (resultCallback) resultCallback(false);
            });
        });
}
