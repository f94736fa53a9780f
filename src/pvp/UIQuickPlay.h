#pragma once
// The bet popups a PvP match starts from: one against one (which also creates coded rooms), one
// against three and two against two. A bet runs the start checks, builds the match
// configuration and, once the popup has closed, looks up the room filters and hands the match to
// the flow facade. The one-against-one popup also holds the start logic every PvP entry shares.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"
#include "profile/PvPTypes.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class UIQuickPlay1vs1 : public VASKPlugins::SingletonPopup<UIQuickPlay1vs1> {
public:
    static constexpr int PVP_CRAZY_CRYSTAL = 7;
    static constexpr int kCrazyCP = 200000;
    static constexpr int kGroup2CP = 69999;  // above it the second bet layout shows

    engine::Ref<engine::GameObject> groupButton, groupHelp;
    engine::Ref<engine::Button> btnGold1000, btnGold3000, btnGold5000, btnGold20k, btnCrystal4, btnCrystal7;
    engine::Ref<engine::Button> btnClose, btnHelp, btnHelpOK;
    engine::Ref<engine::Text> txtTittle;
    bool isCreate = false;
    bool showsGroup2 = false;

    void Show(bool create);
    void ClickClose();
    void ClickHelpPvPCrazy();
    void OnClickHelpOK();
    void ClickGoldQuickPlay(int gold, bool create);
    void ClickOnlineCrystal(int crystal, bool create);

    // The start checks of every PvP entry, in order: campaign level, network, a one-against-one
    // match played first (unless `mode1vs1`), combat power. Each failure shows its message.
    static bool CheckPlayCondition(int minLevel, int minCP, bool mode1vs1);
    // The full-skill bet needs `cp` combat power; false (with its message) otherwise.
    static bool CheckCPCrazyMode(int crystal, int cp);
    // The room filters matchmaking tries: answered once with one filter, or never when the server
    // answered with a message (shown here).
    static void GetQuickRoomFilter(PvPGameConfig config, int cp, std::function<void(std::vector<int32_t>)> callback);
    static std::vector<int32_t> GetCreateRoomFilter();
    static bool IsCanPlayPVPRandomShip(const PvPGameConfig& config);
    static void ShowNotEnoughCrystal();
    static void HandlerMessage(const std::string& msg, const std::string& actionLink);

    static void RegisterTemplate();

private:
    void Bet(int bet, BetType betType, bool create);
};

// The two four-player popups differ in their match types and the room's count-down.
template <class Self, bool kTeam>
class UIQuickPlayFour : public VASKPlugins::SingletonPopup<Self> {
public:
    engine::Ref<engine::GameObject> groupButton, groupHelp;
    engine::Ref<engine::Button> btnGold20000, btnCrystal2, btnCrystal7, btnClose, btnHelp, btnHelpOK;
    engine::Ref<engine::Text> txtTitle;

    void Show();
    void ClickClose();
    void ClickHelpPvPCrazy();
    void OnClickHelpOK();
    void ClickGoldQuickPlay(int gold);
    void ClickOnlineCrystal(int crystal);
};

class UIQuickPlay1vs3 : public UIQuickPlayFour<UIQuickPlay1vs3, false> {
public:
    static void RegisterTemplate();
};
class UIQickPlay2vs2 : public UIQuickPlayFour<UIQickPlay2vs2, true> {
public:
    static void RegisterTemplate();
};

