#pragma once
// The campaign result screen. The same component sits on the round screen's win panel and on
// its lose panel (isWin tells them apart): when the panel opens it shows the level, difficulty,
// time and gold of the round, counts the quests and achievements, asks for a ship
// recommendation and, 0.4 s later, shows its content and opens the gold-doubling offer. Its
// buttons are wired by UIGameplay to the ways out of the round.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"

class TimeController;

class UIEndgameController : public Singleton<UIEndgameController> {
public:
    // Which ship a level unlocks when it is won (ships 4..10), 0 for none.
    static int UnlockShipOfLevel(int level);

    // The ship recommendation service and the ship-unlock popup; empty: none in this build (no
    // recommendation, no popup).
    static inline std::function<int(int level, int difficulty, int startShip, bool isWin)> recommendShip;
    static inline std::function<void(int ship)> showShipUnlocked;
    // Asks the backend for the walkthrough links when a campaign round is lost; empty: no links.
    static inline std::function<void()> requestWalkthroughs;
    // The screenshot share; empty: the text is only logged.
    static inline std::function<void(const std::string& text)> shareScreenshot;
    static constexpr const char* kShareLinkAtStart = "https://voidrush.example/play";
    static inline std::string shareLink = kShareLinkAtStart;
    // Puts the hooks and the share link back to a fresh start.
    static void ResetStatics() {
        recommendShip = nullptr;
        showShipUnlocked = nullptr;
        shareScreenshot = nullptr;
        requestWalkthroughs = nullptr;
        shareLink = kShareLinkAtStart;
    }

    engine::Ref<engine::Text> txtTime, txtGold, txtGoldBoss, txtTotalGold, txtMode, txtLevel;
    engine::Ref<engine::GameObject> ui;
    engine::Ref<TimeController> time;
    engine::Ref<engine::Button> btnShare;
    bool isWin = false;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void ShowTime();
    void ShowGold();
    void ShowGoldBossKill();
    void ShowGoldTotal();
    void AutoDoubleGold();
    void ShareAction();
    void DeactiveAll();
    static std::string ShareText();

private:
    engine::Routine WaitShowUI();
    void ShowShare(bool visible);
    bool shareBound_ = false;
};
