#pragma once
// The home screen: the bookkeeping of each opening (remote values copied into ItemManager,
// notifications, version check, the 28-day return counter) and the single popup that greets
// the player.
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"

namespace engine {
class GameObject;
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

    engine::Ref<engine::GameObject> btnFirsttime, btnMail, btnGrateful, btnLeader;
    engine::Ref<engine::Text> txtLevelMax;
    bool spinVipPicture = false;
    FirstPopup firstPopup = FirstPopup::None;
    int salePackActivations = 0;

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
    void CheckShowAvatar(bool /*isShow*/) {}
    void CheckStartpackOrSale() {}
    void CheckGrateful() {}
    void CheckNotifiQuest() {}
    // Turns the offer button into the sale pack of the day (the offer screens complete it).
    void ActiveSalePack(bool /*isShow*/, bool /*isCheckCooldown*/) { ++salePackActivations; }

private:
    void OpenFirstPopup(FirstPopup popup);
    void RepairDay();
    void CountDay();
    engine::Routine WaitCheckBestSale();
};
