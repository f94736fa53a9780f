/*
 * Copies a set of profile values from the preferences store into plain fields and turns those
 * fields into one JSON object. The two steps are separate: getdata has to run first, or GetJson
 * writes the fields' initial zeros and empty names. Some values are plain preferences and others
 * are read through DecodeData, so a field must keep the reader that suits its stored form. Loading
 * also changes shared state outside the record, the music switch in Context.
 */
#include "profile/cloudsave/gamstate.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/Prefs.h"
#include "framework/SceneComponents.h"
#include "framework/sound/SoundManager.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"
#include "profile/ShipKeys.h"

namespace {

namespace K = stored_keys;
using engine::Prefs;

std::string Indexed(const char* base, int n) { return base + std::to_string(n); }

}  // namespace

void gamstate::getdata() {
    NameUser = Prefs::GetString(K::NAME_USER, "NoName");
    currentID = Prefs::GetString(K::CURRENT_ID, "empty");
    CombatPower = Prefs::GetInt(K::COMBAT_POWER, 0);
    // A profile with no stored level is published as level 1, not as the field's initial 0.
    Level = DecodeData::Get(K::LEVEL, 1);
    LoseMulti = Prefs::GetInt(K::LOSE_MULTI, 0);
    Music = Prefs::GetInt(K::MUSIC, 0);
    // The shell's switch reads an absent "Music" as on, as the sound manager does; copying the
    // record's 0 would silence the older sound players on a fresh install.
    Context::musicSetting = SoundManager::GetMusicPref();
    const std::array<int*, 7> ships{&SpaceShip4, &SpaceShip5, &SpaceShip6, &SpaceShip7,
                                    &SpaceShip8, &SpaceShip9, &SpaceShip10};
    // The array starts at ship 4, so n = 9 fills ships[5], which is SpaceShip9. The key comes from
    // OwnedKey and not Indexed because ship 9's stored key does not follow the base-plus-number
    // pattern.
    for (int n = 4; n <= 10; ++n) *ships[static_cast<size_t>(n - 4)] = DecodeData::Get(ship_keys::OwnedKey(n), 0);
    WinMulti = Prefs::GetInt(K::WIN_MULTI, 0);
    const std::array<int*, 8> limits{&LimitPower3, &LimitPower4, &LimitPower5, &LimitPower6,
                                     &LimitPower7, &LimitPower8, &LimitPower9, &LimitPower10};
    const std::array<int*, 8> powers{&PowerUpShip3, &PowerUpShip4, &PowerUpShip5, &PowerUpShip6,
                                     &PowerUpShip7, &PowerUpShip8, &PowerUpShip9, &PowerUpShip10};
    // Both of these arrays start at ship 3, hence n - 3 where the ownership loop has n - 4; ship
    // 10 lands in the last slot, 7.
    for (int n = 3; n <= 10; ++n) *limits[static_cast<size_t>(n - 3)] = DecodeData::Get(Indexed(K::LIMIT_POWER, n), 0);
    for (int n = 3; n <= 10; ++n) *powers[static_cast<size_t>(n - 3)] = DecodeData::Get(Indexed(K::POWER_UP_SHIP, n), 0);
}

std::string gamstate::GetJson() const {
    // The ordered variant keeps members as inserted, so the order of the assignments below is the
    // order in the text. The default json type would sort by name and put LimitPower10 ahead of
    // LimitPower3.
    nlohmann::ordered_json j;
    j["NameUser"] = NameUser;
    j["currentID"] = currentID;
    j["CombatPower"] = CombatPower;
    j["HighWave"] = HighWave;
    j["Level"] = Level;
    const std::array<int, 8> limits{LimitPower3, LimitPower4, LimitPower5, LimitPower6,
                                    LimitPower7, LimitPower8, LimitPower9, LimitPower10};
    for (int n = 3; n <= 10; ++n) j["LimitPower" + std::to_string(n)] = limits[static_cast<size_t>(n - 3)];
    j["LoseMulti"] = LoseMulti;
    j["Music"] = Music;
    const std::array<int, 8> powers{PowerUpShip3, PowerUpShip4, PowerUpShip5, PowerUpShip6,
                                    PowerUpShip7, PowerUpShip8, PowerUpShip9, PowerUpShip10};
    for (int n = 3; n <= 10; ++n) j["PowerUpShip" + std::to_string(n)] = powers[static_cast<size_t>(n - 3)];
    const std::array<int, 7> ships{SpaceShip4, SpaceShip5, SpaceShip6, SpaceShip7, SpaceShip8, SpaceShip9, SpaceShip10};
    for (int n = 4; n <= 10; ++n) j["SpaceShip" + std::to_string(n)] = ships[static_cast<size_t>(n - 4)];
    j["WinMulti"] = WinMulti;
    // An indent of -1 gives one compact line. The replace handler swaps invalid UTF-8 bytes, for
    // example in NameUser, for the replacement character; the default strict handler would throw
    // instead.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
