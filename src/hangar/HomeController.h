#pragma once
// The home screen: the bookkeeping of each opening (remote values copied into ItemManager,
// notifications, version check, the 28-day return counter) and the single popup that greets
// the player.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "services/LeaderboardQueries.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"
#include "profile/LeaderboardUser.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class HomeController : public Singleton<HomeController> {
public:
    // The popup an opening chose to show first.
    enum class FirstPopup {
        None, Spin, Service, SpinChest, RecommendMulti, RecommendClan, RecommendBossWorld, RecommendEvent,
        StarterPack, SalePack, Subscription,
    };

    static constexpr int timeCheckPack = 20;
    static constexpr int maxPackSale = 29;

    bool isSpinning = false;
    bool isOpenChest = false;
    bool isStaySpin = false;
    bool allowBestSale = false;
    bool isStart = false;
    int countCheck = 0;
    static inline int dayReturn = 0;

    // Scene parts.
    engine::Ref<engine::Button> addCrystal, btnSingleplayer, btnMultiplayer, btnUpgrade, btnDailyTask, btnLeader,
        btnService, btnSpin, btnClan, btnFirsttime, btnVip, btnCard, btnGrateful, btnBestSale, btnAvatar;
    engine::Ref<engine::GameObject> btnMail, notiQuest, iconShip, avatarFrame, backObj;
    // Best-sale badges by kind.
    enum Badge { BadgeCrystal, BadgeTerminator, BadgeEpic, BadgeBall, BadgeGold, BadgeTicket, BadgeFriday, kBadges };
    std::array<engine::Ref<engine::GameObject>, kBadges> bestSaleBadges;
    engine::Ref<engine::Text> txtLevelMax, txtFirsttime;
    engine::Ref<engine::Image> imgAvatar;
    // The player's own record, as the avatar and the profile card show it.
    User user;
    // The pictures the screen shows: the offer button's pack kind and its small icon, the ship
    // on sale beside the upgrade button with the upgrade's sale mark, and the spin's picture.
    engine::Ref<engine::Image> imgOffer, imgIconShip, imgShipSale, imgSpin;
    engine::Ref<engine::GameObject> upgradeSaleMark;
    FirstPopup firstPopup = FirstPopup::None;
    // The two leaderboard queries, on their own object made at each opening.
    engine::Ref<TestQueryLeaderboard> dataLeaderBoardGlobal;
    engine::Ref<TestQueryLeaderboardCountry> dataLeaderBoardCountry;
    int salePackActivations = 0;

    // The backend's version check: asks and answers (needUpdate, message) on success only.
    using VersionCheck = std::function<void(std::function<void(bool, const std::string&)>)>;
    static inline VersionCheck checkVersionUpdate;
    // Fills an image with the social network's picture of an account (set where the social
    // network is wired up; without it the avatar keeps its default picture).
    static inline std::function<void(engine::Image*, const std::string&)> downloadAvatar;
    // Puts the day count and the version-check hook back to a fresh start.
    static void ResetStatics() {
        dayReturn = {};
        checkVersionUpdate = nullptr;
    }

    void Start() override;
    void Update() override;

    // The remote values the rest of the game reads from ItemManager.
    static void CopyRemoteConfig();
    // Steps 1-3 of the first-popup choice (the go flags); nothing chosen when none is set.
    static FirstPopup GoPopup();
    // The suggestion or offer of a plain opening (draws the offer roll when it gets there).
    static FirstPopup SuggestionOrOffer();

    void LoadAds();
    void CheckSaveBacthData();
    void ShowUpdate(bool needUpdate, const std::string& message);
    // The offer corner.
    void CheckStartpackOrSale();
    void SetIconSale();
    // Shows `picture` as the ship on sale; onSale also puts the sale mark on the upgrade button.
    void ShowSaleShip(const std::string& picture, bool onSale);
    void ActiveSalePack(bool isShowBackHome, bool isShowNow);
    void CheckGrateful();
    void CheckNotifiQuest();
    void SetAvatarFB();
    void CheckShowAvatar(bool isShow);
    void CheckBestSalePack(int targetPack);
    void ShowBestSale(int targetPack);
    // Whether best-sale pack p's window still runs (2..19 days left).
    static bool BestSaleRunning(int pack);

    // Buttons.
    void ClickSingleplayer();
    void ClickMultiplayer();
    void ClickUpgrade();
    void ClickDailyTask();
    void ClickLeaderboard();
    void ClickService();
    void ClickClan();
    void ClickVip();
    void ClickStartpack();
    void ClickCard();
    void ClickSpin();
    void ClickAvatar();
    void ClickGrateful();
    void ClickBestSale();
    // Bound in the scene only: a try-out round with the bomb, and 20 evolve stones for a ship.
    void ClickTryNowBomb();
    void ClickAddStone(int typeStone);

    // The two board reads behind the leaderboard button.
    void OnResultGlobal(bool resuft);
    void OnResultCountry(bool resuft);
    void OnError(const std::string& error);

private:
    void WireButtons();
    // The random-ship window is known: the multiplayer mode select opens.
    bool boardReadFailed_ = false;
    void LeaveHome();
    void OpenFirstPopup(FirstPopup popup);
    void RepairDay();
    void CountDay();
    engine::Routine WaitCheckBestSale();
};
