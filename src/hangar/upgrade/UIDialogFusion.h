#pragma once
// Evolve-stone fusion: three stones of ship t become one stone of a higher ship, for gold, with a
// failure chance the player lowers with bonus items (a ship item +1, a drone ticket +3, a ship
// piece +6). Ship 1 and the VIP ships get the ship bonus for free.
#include <array>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/popups/SingletonPopup.h"

class UIDialogFusion : public VASKPlugins::SingletonPopup<UIDialogFusion> {
public:
    static constexpr int kBaseFail = 20;
    static constexpr float kFusionSeconds = 2.0f;

    struct Outcome {
        std::array<int, 3> stone;  // 0: no outcome in that slot
        std::array<int, 3> rate;   // percent; -1 where there is no outcome
    };
    // The current slots of stone t (1..9) with `lucky` percentage points of luck.
    static Outcome Rates(int typeStone, int lucky);
    // The stone a roll r (0..99) gives, or 0 for a failure.
    static int Resolve(int typeStone, int lucky, int roll);
    static bool CheckShipVip(int typeShip);
    static int Cost(int typeStone) { return 1000 * typeStone + 1000; }

    int typeFusion = 1;
    int percentLucky = 0;
    int rateFail = kBaseFail;
    int costFusion = 2000;
    bool isShipVip = false;
    bool bonusShip = false, bonusTicket = false, bonusPiece = false;
    // What the last fusion gave: a stone number, 0 for a failure, -1 before any.
    int lastResult = -1;
    // The stone the running fusion's roll gave (0: a failure), granted when its wait is over.
    int pendingResult = 0;

    engine::Ref<engine::Button> btnFusion, btnClose, btnBonusShip, btnBonusTicket, btnBonusPiece;
    std::array<engine::Ref<engine::Text>, 3> txtRate;
    // The stone each rate may give, beside its rate.
    std::array<engine::Ref<engine::Image>, 3> imgItemFusion;
    engine::Ref<engine::Text> txtRateFail, txtPercentLucky, txtCost, txtShipItem, txtTicket, txtPiece, txtResult;
    engine::Ref<engine::GameObject> fxLightFusion;
    // The ship bonus's picture: the ship whose stones are being fused.
    engine::Ref<engine::Image> imgShipItem;

    void Show(int typeStone);
    void CheckPercentLucky();
    void ClickFusion();
    void ClickBonusShip();
    void ClickBonusTicket();
    void ClickBonusPiece();
    void ClickClose();
    void ResetStateFusion();
    // Leaving the scene with the popup open completes a running fusion (its gold is paid) and
    // hands back unused bonus items.
    void OnDestroy() override;

private:
    void ShowCounts();
    void GiveBackBonuses();
    // The 2-second wait, then the three stones go and the result is granted and shown.
    engine::Routine Fuse();
    // Takes the three stones, grants the rolled result and ends the fusion; the result.
    int Complete();
};
