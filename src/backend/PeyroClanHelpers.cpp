// The clan status texts and the clan aid rules of the request registry.
#include <string>

#include "backend/PeyroRequestBehaviour.h"
#include "backend/messages/ClanStatus.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "profile/CurrencyReasons.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"

namespace {

// Shown for any status that has no case of its own in ClanSttKey.
constexpr std::string_view kGeneralText = "res_stt02";

// Each ship has its own preferences key, the shared prefix followed by the ship's number; a key
// never written reads as 0 pieces.
int ShipPieces(int ship) { return engine::Prefs::GetInt(stored_keys::NUM_SPACESHIP + std::to_string(ship), 0); }
void StoreShipPieces(int ship, int value) {
    engine::Prefs::SetInt(stored_keys::NUM_SPACESHIP + std::to_string(ship), value);
}
// SHIP_4 .. SHIP_10 name ships 4 to 10; 0 for any other type.
int ShipOf(ClanAidType type) {
    // Relies on the SHIP_ values being consecutive: SHIP_6 lies 2 above SHIP_4, so it gives 2 + 4
    // = 6. Callers use the 0 as "not a ship".
    const int value = static_cast<int>(type);
    const int first = static_cast<int>(ClanAidType::SHIP_4);
    const int last = static_cast<int>(ClanAidType::SHIP_10);
    return value >= first && value <= last ? value - first + 4 : 0;
}

// Adds `delta` to the item of `type` (a give-away -1, a receipt +1).
void ChangeClanAid(ClanAidType type, int delta) {
    // Chests, boosters and ship pieces move by `delta` itself, while crystal and gold look only at
    // its sign and take the amount from the type. Calls therefore pass -1 or +1; a delta of 2
    // would still move a single crystal.
    switch (type) {
        case ClanAidType::CHEST_EPIC: ItemManager::AddEpicChest(delta); return;
        case ClanAidType::CHEST_NORMAL: ItemManager::AddNormalChest(delta); return;
        case ClanAidType::_1_CRYSTAL:
            // Spending and collecting carry different reason types, so the sign picks the reason
            // as well as the direction.
            if (delta < 0) GoldInapp::UpdateCrystal(-1, SpendCrystal::Cho);
            else GoldInapp::UpdateCrystal(1, CollectCrystal::Cho);
            return;
        case ClanAidType::_10000_GOLD:
        case ClanAidType::_2000_GOLD: {
            const int amount = type == ClanAidType::_10000_GOLD ? 10000 : 2000;
            if (delta < 0) GoldInapp::UpdateGold(-amount, SpendGold::Cho);
            else GoldInapp::UpdateGold(amount, CollectGold::Cho);
            return;
        }
        // The booster counts are changed directly in ItemManager's fields, then each is followed
        // by its own update call; a new booster needs both steps.
        case ClanAidType::BOOSTER_B: ItemManager::numPower += delta; ItemManager::UpdateNumPower(false); return;
        case ClanAidType::BOOSTER_SUPER: ItemManager::numSuper += delta; ItemManager::UpdateNumSuper(false); return;
        case ClanAidType::BOOSTER_SHIELD: ItemManager::numShield += delta; ItemManager::UpdateNumShield(false); return;
        case ClanAidType::BOOSTER_BOMB: ItemManager::numBoom += delta; ItemManager::UpdateNumBoom(false); return;
        case ClanAidType::BOOSTER_HEART: ItemManager::numLife += delta; ItemManager::UpdateNumLife(false); return;
        default: break;
    }
    // Ship types have no case above and arrive here through the default; a type that is not a ship
    // either changes nothing.
    if (const int ship = ShipOf(type)) {
        StoreShipPieces(ship, ShipPieces(ship) + delta);
    }
}

}  // namespace

// The key numbers do not follow the order of the cases, so a key can't be worked out from a
// status. The views returned point at string literals and stay valid after the call.
std::string_view PeyroRequestBehaviour::ClanSttKey(int status) {
    switch (static_cast<ClanStt>(status)) {
        case ClanStt::ERROR: return "res_stt01";
        case ClanStt::INVALID_PARAM: return "res_stt03";
        case ClanStt::USER_NOT_JOIN_CLAN: return "res_stt04";
        case ClanStt::FORBIDDEN_ACCESS: return "res_stt05";
        case ClanStt::LEADER_SHALL_NOT_LEAVE: return "res_stt06";
        case ClanStt::DIFFERENT_CLAN: return "res_stt07";
        case ClanStt::REACHED_LIMIT: return "res_stt08";
        case ClanStt::NOT_IN_FIRST_27_DAYS_OF_MONTH: return "res_stt09";
        case ClanStt::NOT_TIME_TO_KICK: return "res_stt11";
        case ClanStt::REQUEST_HAD_SENT_RECENTLY: return "res_stt12";
        case ClanStt::NOT_IN_BOSS_TIME: return "res_stt23";
        case ClanStt::BOSS_ONGOING: return "res_stt21";
        case ClanStt::BOSS_TIME_INVALID: return "res_stt22";
        case ClanStt::CLAN_HAD_OTHER_PVP_MATCH: return "res_stt24";
        case ClanStt::OP_CLAN_HAD_OTHER_PVP_MATCH: return "res_stt32";
        case ClanStt::TIME_INVALID: return "res_stt30";
        case ClanStt::NEED_CLAIM_OLD_AID: return "res_stt29";
        case ClanStt::AID_TYPE_HAD_SENT_BEFORE: return "res_stt25";
        case ClanStt::AID_HAD_BEEN_APPROVED: return "res_stt26";
        case ClanStt::AID_NOT_APPROVED: return "res_stt27";
        case ClanStt::OWNERS_AID: return "res_stt28";
        case ClanStt::REACHED_MAX_CLAN_REQUEST: return "res_stt31";
        case ClanStt::USER_HAD_JOINED_CLAN: return "res_stt13";
        case ClanStt::CLAN_EXISTED: return "res_stt14";
        case ClanStt::USER_NOT_FOUND: return "res_stt15";
        case ClanStt::NOT_ENOUGH_GOLD: return "res_stt16";
        case ClanStt::CLAN_NOT_EXIST: return "res_stt17";
        case ClanStt::CLAN_NOT_EMPTY: return "res_stt18";
        case ClanStt::CLAN_IS_FULL: return "res_stt19";
        case ClanStt::USER_HAD_LEFT_RECENTLY: return "res_stt20";
        default: return kGeneralText;
    }
}

std::string PeyroRequestBehaviour::ConvertClanSttToString(int status) {
    // A status without a known name is logged as its number, so the log still tells apart the ones
    // that share the general text.
    const std::string_view name = ClanSttName(status);
    engine::Log::Info(name.empty() ? std::to_string(status) : std::string(name));
    return screenkit::Localize(ClanSttKey(status));
}

bool PeyroRequestBehaviour::CheckLeaderClan() { return GAMESTATE::user_id == GAMESTATE::idLeader; }

// Must cover the same types as ChangeClanAid, with the same amounts: a type accepted here but
// missing there would be given without anything being taken. Chests, crystal, gold and BOOSTER_B
// need the item itself, whatever the VIP level.
bool PeyroRequestBehaviour::CheckValidAcceptClanAid(ClanAidType type) {
    const int vip = ItemManager::vip;
    switch (type) {
        case ClanAidType::CHEST_EPIC: return ItemManager::GetEpicChest() > 0;
        case ClanAidType::CHEST_NORMAL: return ItemManager::GetNormalChest() > 0;
        case ClanAidType::_1_CRYSTAL: return GoldInapp::CheckCrystal(1);
        case ClanAidType::_10000_GOLD: return GoldInapp::CheckGold(10000);
        case ClanAidType::_2000_GOLD: return GoldInapp::CheckGold(2000);
        case ClanAidType::BOOSTER_B: return ItemManager::numPower > 0;
        // Without one in stock, the super booster needs VIP 9 or more, the shield VIP 8, and the
        // bomb and heart VIP 7, since the comparisons are strict.
        case ClanAidType::BOOSTER_SUPER: return ItemManager::numSuper > 0 || vip > 8;
        case ClanAidType::BOOSTER_SHIELD: return ItemManager::numShield > 0 || vip > 7;
        case ClanAidType::BOOSTER_BOMB: return ItemManager::numBoom > 0 || vip > 6;
        case ClanAidType::BOOSTER_HEART: return ItemManager::numLife > 0 || vip > 6;
        default: break;
    }
    if (const int ship = ShipOf(type)) {
        // The VIP level needed without a piece rises with the ship: ship 4 needs vip > 5, so 6 or
        // more, and ship 10 needs 12 or more.
        return ShipPieces(ship) > 0 || vip > ship + 1;
    }
    return false;
}

// Makes no check of its own, so CheckValidAcceptClanAid has to be asked first. Undoing a give-away
// with AddItemClanAid restores the count, but currency goes back under a collect reason.
void PeyroRequestBehaviour::MinusClanAid(ClanAidType type) { ChangeClanAid(type, -1); }
void PeyroRequestBehaviour::AddItemClanAid(ClanAidType type) { ChangeClanAid(type, +1); }

// Copied field by field between two separate types, so a field added to both has to be added here
// too or it keeps its default in the copy.
ClanAidData PeyroRequestBehaviour::ConvertToClanAidData(const ClanAid& data) {
    ClanAidData copy;
    copy.aidId = data.aidId;
    copy.clanId = data.clanId;
    copy.userId = data.userId;
    copy.name = data.name;
    copy.aidType = data.aidType;
    copy.time = data.time;
    copy.approved = data.approved;
    copy.aidedUserId = data.aidedUserId;
    copy.aidedName = data.aidedName;
    copy.aidedTime = data.aidedTime;
    return copy;
}
