/*
 * Turns streaks of wins and losses into a signed win point, and its gap to the opponents' points
 * into two bonuses. Awake loads the point and both streak counts from the prefs, Win and Lose
 * change only the fields, and OnApplicationQuit writes them back.
 */
#include "pvp/PVPDifficultController.h"

#include <algorithm>

#include "engine/Prefs.h"
#include "framework/StoredKeys.h"
#include "services/FBRemoteConfigManager.h"

namespace {
std::string CounterKey(bool pvp2) { return std::string(stored_keys::WIN_PVP_COUNTER) + (pvp2 ? "2" : "4"); }
bool HasWon() {
    return engine::Prefs::GetInt(stored_keys::WIN_MULTI2, 0) != 0 || engine::Prefs::GetInt(stored_keys::WIN_MULTI4, 0) != 0;
}
}  // namespace

void PVPDifficultController::Awake() {
    // Has to run before the start value is chosen below: with the config at 1, a player starting
    // fresh gets 0 instead of -50, and Lose cannot go under 0.
    if (FBRemoteConfigManager::Instance()->GetIntValue(RemoteConfigKey::win_point_pvp_difficult_config) == 1) {
        minWinPoint = 0;
        minWinPointWithWonUser = 0;
    }
    winPoint = GetWinPoint();
    winCountPvP2 = GetWinCount(true);
    winCountPvP4 = GetWinCount(false);
    const bool neverWonOne = engine::Prefs::GetInt(stored_keys::WIN_MULTI2, 0) == 0 || engine::Prefs::GetInt(stored_keys::WIN_MULTI4, 0) == 0;
    if (winPoint == 0 && neverWonOne) winPoint = minWinPoint;
}

void PVPDifficultController::OnApplicationQuit() {
    SaveWinCount(true);
    SaveWinCount(false);
    SaveWinPoint();
}

void PVPDifficultController::Win(bool pvp2) {
    int& k = pvp2 ? winCountPvP2 : winCountPvP4;
    ++k;
    const auto& table = pvp2 ? addOnWinPVP2 : addOnWinPVP4;
    // The tenth and later wins in a row use the last entry. Three straight two-player wins from 0
    // give 1 + 2 + 3 = 6.
    winPoint += table[static_cast<std::size_t>(std::min(k, 10) - 1)];
    winPoint = std::min(winPoint, kMaxWinPoint);
}

void PVPDifficultController::Lose(bool pvp2) {
    (pvp2 ? winCountPvP2 : winCountPvP4) = 0;
    winPoint -= subOnLose;
    if (winPoint < 0) {
        // With a win stored for either mode the floor is 0, so 4 - 10 ends at 0; without one, -6
        // stands and may sink to minWinPointWithWonUser.
        if (HasWon()) {
            winPoint = 0;
        } else {
            winPoint = std::max(winPoint, minWinPointWithWonUser);
        }
    }
}

float PVPDifficultController::GetBonusHPPercentage(int opp) const { return opp < winPoint ? (winPoint - opp) * 0.5f : 0.0f; }

float PVPDifficultController::GetBonusCooldownShipDuration(int opp) const {
    return opp < winPoint ? static_cast<float>(winPoint - opp) / 30.0f : 0.0f;
}

bool PVPDifficultController::MeanBelowOwn(const std::vector<int>& points, int& mean) const {
    if (points.empty()) return false;
    long long sum = 0;
    for (int p : points) {
        // One stronger opponent cancels the bonus, while an equal one still counts towards the
        // mean. With 30 against 10 and 21 the mean is 15, which gives 15 * 0.5 = 7.5 for HP and 15
        // / 30 = 0.5 for the cooldown.
        if (p > winPoint) return false;
        sum += p;
    }
    mean = static_cast<int>(sum / static_cast<long long>(points.size()));
    return true;
}

float PVPDifficultController::GetBonusHPPercentage(const std::vector<int>& optWinPoints) const {
    int mean = 0;
    return MeanBelowOwn(optWinPoints, mean) ? GetBonusHPPercentage(mean) : 0.0f;
}

float PVPDifficultController::GetBonusCooldownShipDuration(const std::vector<int>& optWinPoints) const {
    int mean = 0;
    return MeanBelowOwn(optWinPoints, mean) ? GetBonusCooldownShipDuration(mean) : 0.0f;
}

int PVPDifficultController::GetWinPoint() const { return engine::Prefs::GetInt(stored_keys::IMPACT_WIN_POINT, 0); }
int PVPDifficultController::GetWinCount(bool pvp2) const { return engine::Prefs::GetInt(CounterKey(pvp2), 0); }
void PVPDifficultController::SaveWinCount(bool pvp2) const { engine::Prefs::SetInt(CounterKey(pvp2), pvp2 ? winCountPvP2 : winCountPvP4); }
void PVPDifficultController::SaveWinPoint() const { engine::Prefs::SetInt(stored_keys::IMPACT_WIN_POINT, winPoint); }
