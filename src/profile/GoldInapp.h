#pragma once
// Gold and crystals: every change of either goes through UpdateGold/UpdateCrystal with a signed
// amount (positive credits, negative spends) and a reason code. Nothing refuses a spend: a
// spend larger than the balance leaves 0, so callers test with CheckGold/CheckCrystal first.
// The balances live in the encoded store; the statics are caches of the last read or write.
#include <cstdint>
#include <string>

#include <memory>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"
#include "profile/CurrencyReasons.h"

class GoldInapp : public Singleton<GoldInapp> {
public:
    // What the first social login pays, once per install; the login reward popup shows it too.
    static constexpr int kFirstLoginGold = 1000;
    inline static int gold = 0;
    inline static int crystal = 0;
    // Puts both cached balances back to a fresh start.
    static void ResetStatics() { gold = crystal = {}; }

    static void UpdateGold(int up, CollectGold collectGold);
    static void UpdateGold(int up, SpendGold spendGold);
    static void UpdateCrystal(int up, CollectCrystal collectCrystal);
    static void UpdateCrystal(int up, SpendCrystal spendCrystal);
    // Changes the stored gold without text, analytics or quest.
    static void ShowGoldUp(int up);
    // Answer from the cached balances, not the store.
    static bool CheckGold(int coutCheck) { return gold >= coutCheck; }
    static bool CheckCrystal(int coutCheck) { return crystal >= coutCheck; }
    // Reloads the gold balance from the store and shows it on every live bar; both arguments are
    // ignored.
    static void UpdateTxtGold(bool roll = false, int up = 0);
    // The first social login credits 1000 gold once.
    static void ReceiveGoldLogin();
    // Gives every live bar's crystal button the sale look while a sale runs (best-sale packs 1, 7
    // and 8, or the crystal sale pack) and its normal look otherwise; during a best sale also
    // withdraws the doubled-purchase offers.
    static void ActiveSpriteSale();

    // "N0": whole number with group separators ("1,234,567").
    static std::string FormatBalance(int value);
    static std::string FormatBalance(int64_t value);

    // --- top bar ---
    bool inGame = false;
    bool move = false;
    bool notUpdate = false;
    int idShowGold = 0;
    int idShowCrystal = 3;
    // The balance texts and the shop buttons; any may be absent.
    engine::Ref<engine::Text> txtGold;
    engine::Ref<engine::Text> txtCrystal;
    engine::Ref<engine::Button> btnGold;
    engine::Ref<engine::Button> btnCrystal;
    // The crystal panel and its text, resized on tablets.
    engine::Ref<engine::GameObject> rectCrystal;
    engine::Ref<engine::GameObject> rectTextCrystal;
    bool saleCrystalShown = false;
    // The crystal button's normal and sale pictures and the sale label.
    std::string sprCrystal;  // no art: the plain button
    std::string sprCrystalSale = "CrystalSale";
    engine::Ref<engine::GameObject> labelCrystalSale;
    // The in-round bar's slide: the animator plays these states, and the bar follows the one
    // playing (down by kSlideDown units over the state's clip, back up over the other).
    engine::Ref<engine::Animator> anim;
    std::string strAnimUp = "TopBarUp";
    std::string strAnimUpIphoneX = "TopBarUpIphoneX";
    std::string strAnimDown = "TopBarDown";
    std::string strAnimDownIphoneX = "TopBarDownIphoneX";
    static constexpr float kSlideDown = 150.0f;
    static constexpr float kSlideSeconds = 0.3f;

    // The bar as the screens place it: both balances and both shop buttons.
    static constexpr const char* kTopBarTemplate = "UI/TopBar";
    static void RegisterTopBarTemplate();

    // Notched screens move the bar 60 units down; tablets widen the crystal panel.
    void Start() override;
    void OnEnable() override;
    void ClickGold();
    void ClickCrystal();
    void Update() override;

    // The in-round bar slides down (the round has left play) or back up; `move` says which way
    // it went last. A round-side driver decides when.
    void SlideDown();
    void SlideUp();
    // An animator controller with the four slide states, for in-round bars.
    static std::shared_ptr<const engine::AnimatorController> SlideController();

private:
    void ShowSaleLook(bool on);
    engine::Vector2 placed_;  // where the bar sits before any slide
    bool placedKnown_ = false;
};
