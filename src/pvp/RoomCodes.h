#pragma once
// Rooms met by arrangement: a six-digit room code whose first digit names the stake and whose
// other five are random, the conversions between stakes and codes, and the popup where a friend
// types the code to join.
#include <string>

#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

// The first digit of a room code. 6 and 8 name no stake.
enum class BetTypeAmount : int {
    Nothing = 0,
    Gold1000 = 1,
    Gold3000 = 2,
    Gold5000 = 3,
    Gold10000 = 4,
    Crystal5 = 5,
    Crystal7 = 7,
    Gold20K = 9,
};

class RoomCodeFactory {
public:
    static constexpr int kCodeBase = 100000;
    static BetTypeAmount CoinToBetTypeAmount(int gold);
    // A fresh code for a room with this stake.
    static int CoinToRoomCode(int coin);
    static BetTypeAmount ConvertRoomCodeToBetType(int code) { return static_cast<BetTypeAmount>(code / kCodeBase); }
    static int BetTypeToCoin(BetTypeAmount betType);
    static int RoomCodeToCoin(int roomCode) { return BetTypeToCoin(ConvertRoomCodeToBetType(roomCode)); }
    // Whether the code's stake is paid in crystals.
    static bool IsCrystalCode(int roomCode);
};

class UIDialogJoin : public VASKPlugins::SingletonPopup<UIDialogJoin> {
public:
    engine::Ref<engine::Button> btnClose, btnJoin;
    engine::Ref<engine::InputField> inputCode;
    engine::Ref<engine::Text> txtNoteCode;
    // The last typed code that was valid and affordable; 0 for none.
    int codeRoomJoin = 0;

    void Show();
    void Start() override;
    void OnValueChange();
    void ClickJoin();
    void ClickClose();

    static void RegisterTemplate();
};
