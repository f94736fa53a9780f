#pragma once
// The drone half's panel: one drone at a time, its stars, unlock or upgrade prices (drone tickets
// with gold, or the same count of ship pieces), its level pips and its try-out flight.
#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIMiniShip : public engine::Component {
public:
    static inline engine::Ref<UIMiniShip> instance;
    static constexpr int kMaxLevel = 10;

    struct DroneCosts {
        int stars;
        int unlock;        // tickets (with gold) or pieces
        int unlockGold;
        int upgrade;       // tickets (with gold) or pieces, each of the ten levels
        int upgradeGold;
    };
    // Drone d at index d - 1.
    static const std::array<DroneCosts, 8>& Costs();

    std::array<engine::Ref<engine::Image>, 5> imgStar;
    engine::Ref<engine::Button> btnUnlockTicket, btnUnlockPiece, btnUpgradeTicket, btnUpgradePiece, btnTryNow;
    engine::Ref<engine::Text> txtUnlockTicket, txtUnlockGold, txtUnlockPiece, txtUpgradeTicket, txtUpgradeGold,
        txtUpgradePiece, txtTicket;
    engine::Ref<engine::GameObject> uiUnlock, upgradeMaxTicket, upgradeMaxPiece, requireUnlockObj;
    std::array<engine::Ref<engine::GameObject>, 8> unlockShip;
    engine::Ref<engine::Text> txtRequireUnlock;
    // Per drone, its ten level pips.
    std::array<std::array<engine::Ref<engine::Image>, kMaxLevel>, 8> imgIndexShip;

    void Awake() override;
    void Start() override;
    void SetInfo();
    void CheckRequireUnlock();
    void SetIndexPower();
    void ClickUnlockTicket();
    void ClickUnlockPiece();
    void ClickUpgradeTicket();
    void ClickUpgradePiece();
    void ClickTryNow();

private:
    int Drone() const;
    void Unlocked(int d, int currencyCode);
    void Upgraded(int d, int currencyCode);
};
