#pragma once
// The few profile values the realtime-database client publishes in the player's leaderboard
// record. Filled once when that client starts and never refreshed, so a value that changes later
// in the run reaches the record only after the next launch.
#include <string>

class gamstate {
public:
    std::string NameUser = {};
    std::string currentID = {};
    int CombatPower = 0;
    // Never filled: stays 0.
    int HighWave = 0;
    int Level = 0;
    int LimitPower3 = 0, LimitPower4 = 0, LimitPower5 = 0, LimitPower6 = 0, LimitPower7 = 0, LimitPower8 = 0,
        LimitPower9 = 0, LimitPower10 = 0;
    int LoseMulti = 0;
    int Music = 0;
    int PowerUpShip3 = 0, PowerUpShip4 = 0, PowerUpShip5 = 0, PowerUpShip6 = 0, PowerUpShip7 = 0, PowerUpShip8 = 0,
        PowerUpShip9 = 0, PowerUpShip10 = 0;
    int SpaceShip4 = 0, SpaceShip5 = 0, SpaceShip6 = 0, SpaceShip7 = 0, SpaceShip8 = 0, SpaceShip9 = 0,
        SpaceShip10 = 0;
    int WinMulti = 0;

    // Reads the values from the preferences store (an absent "Music" reads 0 here); also sets the
    // shell's music switch, which the older per-object sound players read, from the stored
    // "Music" value.
    void getdata();
    // The record as JSON text, members in declaration order.
    std::string GetJson() const;
};
