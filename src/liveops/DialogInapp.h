#pragma once
// The shop popup on its four tabs (coins, packs, items, crystal). The tabs hold the pack buttons;
// the shop shows the best-sale entry of the day with its badge, the sale ticket pack on its day,
// a VIP banner with the points still missing, and links to restoring purchases and the
// subscription offer. Its close button and the back key close it.
#include <array>
#include <functional>
#include <utility>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/popups/SingletonPopup.h"
#include "framework/time/DateTime.h"
#include "profile/ItemManager.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class DialogInapp : public VASKPlugins::SingletonPopup<DialogInapp> {
public:
    enum Tab : int { Coins = 0, Packs = 1, Items = 2, Crystal = 3 };
    int indexShow = 0;
    engine::Ref<engine::Button> btnClose, btnGold, btnPack, btnItem, btnCrystal, btnRestore;
    engine::Ref<engine::GameObject> groupCoins, groupPacks, groupItems, groupCrystal;
    engine::Ref<engine::GameObject> packCrystal, packTicket, packEpic, notiBestSaleMisc, notiBestSaleCrystal;
    engine::Ref<engine::GameObject> packTicketNormal, packTicketSale;
    engine::Ref<engine::GameObject> banner, firstBanner, secondBanner;
    engine::Ref<engine::Text> txtSecondBanner;

    // Free gold for a rewarded video, with a cool-down on the trusted clock that grows with the
    // campaign level (stored as "CountDownFreeGold", so it outlives the shop and the run).
    engine::Ref<engine::Text> txtCountVideo, txtContentFreeGold, txtGoldReceive;
    engine::Ref<engine::Button> btnFreeGold;
    engine::Ref<engine::GameObject> animFreeGold, fxReceiveGold, objFreeGold;
    int gold = 0;
    DateTime timeRemainVideo;
    TimeSpan countDownVideo;
    bool isSetFreeGold = false;
    void ClickFreeGold();
    // The free gold at a campaign level: three tenths of a replay's gold, in whole hundreds.
    static int FreeGoldAmount(int level);
    // The reward, run by the ad manager once a video has been watched; it pays even when the
    // shop has closed in the meantime.
    static engine::Routine FreeGoldReward(engine::Ref<DialogInapp> shop, int amount);
    void Update() override;

    // Opens the shop at `tab`: 0 coins, 1 packs, 2 items, 3 crystal (another value keeps the
    // tab it has). `onClosed` runs once the shop has closed again.
    void Show(int tab, bool withOverlay, std::function<void()> onClosed = nullptr);
    using BasePopup::Hide;
    void Hide() override {
        ItemManager::isDialogInappShow = false;
        BasePopup::Hide();
    }
    void Start() override;
    void HandClickCoins();
    void HandClickPacks();
    void HandClickItems();
    void HandClickCrystal();
    void ClickRestorePurchase();
    // Opens the subscription offer of tier `typeSub` over the shop.
    void ClickSubscription(int typeSub);
    // Plays the click sound and hides the shop.
    void ClickClose();
    // Seconds of the free-gold cool-down at the player's campaign level.
    static int GetCooldownFreeGold(int level);
    // Shows the content of `tab` and lights its button, the others' put away.
    void MarkTab(int tab);

protected:
    // A shop destroyed without closing (a scene change) no longer counts as open.
    void OnDestroy() override { ItemManager::isDialogInappShow = false; }

private:
    void SelectTab(int tab);
    void UpdateTime();
    void SetFreeGoldClickable(bool on);
    int shownSeconds_ = -1;  // the count-down text's last whole second
};

void RegisterShopTemplate();
