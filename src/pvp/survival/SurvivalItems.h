#pragma once
// The survival arena's pick-ups: each wave drops up to three at the top of the screen (left,
// centre, right). Each slot has a fixed group of entries indexed by the wave (the last entry
// repeats); an entry's roll is made once per match and decides whether it is ever shown, while
// its value (which ship, which drone, how much gold) is drawn again every wave.
#include <array>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/ImageChange.h"

enum class SurvivalItem : int { None = 0, Power = 1, Super = 2, Ship = 3, Drone = 4, Bomb = 5, Shield = 6, Trap = 7, Gold = 8, Crystal = 9, Skin = 10 };

class SurvivalItemInfo {
public:
    SurvivalItem type = SurvivalItem::None;
    int value = 1;
    float percent = 0.0f;
    float rand = 0.0f;  // the roll, 0 to 100, made once

    SurvivalItemInfo(SurvivalItem t, float chance);
    bool Shown() const { return percent > rand; }
    SurvivalItem GetItemType() const { return Shown() ? type : SurvivalItem::None; }
    int GetItemValue() const { return value; }
    void SetItemValue(int v) { value = v; }
};

class SurvivalItemManager {
public:
    std::vector<SurvivalItemInfo> leftGroup, centerGroup, rightGroup;

    void Init();
    void InitLeftGroup();
    void InitCenterGroup();
    void InitRightGroup();

    // The slot's entry for a wave (0 for the first), with a fresh value.
    SurvivalItemInfo& GetLeftGroupItem(int waveIndex) { return Pick(leftGroup, waveIndex); }
    SurvivalItemInfo& GetCenterGroupItem(int waveIndex) { return Pick(centerGroup, waveIndex); }
    SurvivalItemInfo& GetRightGroupItem(int waveIndex) { return Pick(rightGroup, waveIndex); }
    void SetItemDetailValue(SurvivalItemInfo& item, int waveIndex) const;

    static int GetShips(int waveIndex);   // the pool is ships 1..n
    static int GetDrones(int waveIndex);  // drones 1..n
    static int GetTraps(int waveIndex);   // traps 1..n
    static int GetRandomShip(int waveIndex);
    static int GetRandomShipOrSkin(int waveIndex);
    static int GetRandomDrone(int waveIndex);
    static int GetRandomTrap(int waveIndex);
    static int GetRandomGold(int waveIndex);
    static int GetRandomCrystal(int waveIndex);

private:
    SurvivalItemInfo& Pick(std::vector<SurvivalItemInfo>& group, int waveIndex);
};

// The picture of a pick-up in its sprite list.
int SurvivalItemSpriteIndex(const SurvivalItemInfo& item);
// A ship-and-skin value of two or three digits: the ship (the first digit, or the first two from
// 100 up) and the skin (the last digit). Ship numbers run 1 to 10; 10 on its own is ship 10
// (the skin draw never ends in 0).
std::pair<int, int> ConvertShipAndSkin(int value);

// One pick-up in the scene; it refers to its entry, so a redraw of the entry changes it too.
// It shows its entry's picture each frame (a redrawn entry shows its new value), works once
// and then leaves play, and leaves play too once it has fallen past the bottom of the screen.
class SurvivalItemController : public engine::Component {
public:
    static constexpr int kPictures = 123;  // the skin pictures of ship 10 are the last

    SurvivalItemInfo* item = nullptr;
    engine::Ref<ImageChange> spriteList;
    int spriteIndex = 0;

    void Awake() override;
    void SetType(SurvivalItemInfo& entry);
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // What touching it does to the player's ship; nothing for an entry that is not shown or a
    // pick-up already taken.
    void Apply();
    bool taken() const { return taken_; }

    void OnGetPower();
    void OnGetSuper();
    void OnGetShips();
    void OnGetDrones();
    void OnGetSkins();

private:
    void ShowPicture();
    bool taken_ = false;
};

// The template "SurvivalItem": a falling trigger body with the controller.
void RegisterSurvivalItemTemplate();
