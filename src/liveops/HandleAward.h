#pragma once
// Remote awards: a title and three JSON texts (Set1 item amounts, unlocks and profile overrides;
// Set2 and Set3 one entry each of the gift scene's unlock tables). OK_Start applies what an award
// changes at once and keeps the rest pending for the gift scene ("Gift"), which grants it once.
// The caller has already checked and stored the award's title for its source.
//
// Remote values are bounded here before they touch the profile: negative amounts give nothing,
// amounts stop at kMaxAmount, a level outside the campaign or a VIP level outside 0..12 is
// ignored, and a table index outside the gift scene's tables unlocks nothing.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "framework/StaticState.h"
#include "profile/GAMESTATE.h"

// The parsed Set1 text: `items` by kind 1..20 (index kind - 1), then the keys applied at once.
struct Set1 {
    static constexpr int kKinds = 20;
    std::array<int, kKinds> items{};
    int level = 0;
    int VipPoint = 0;
    int Vip = 0;
    std::array<int, 8> drones{};  // Drone1..Drone8
    int eventCoin = 0;
};
struct Set2 {
    int Data = 0;
};
struct Set3 {
    int Data = 0;
};

class HandleAward {
public:
    static constexpr int kMaxAmount = 10'000'000;
    static constexpr int kMaxLevel = 160;
    static constexpr int kMaxVip = 12;
    // The Set1 item keys in kind order (kind k is entry k - 1).
    static const std::array<std::string_view, Set1::kKinds>& ItemKeys();

    struct IdData {
        int id = 0;    // the kind, 1..20
        int data = 0;  // the amount
    };

    // Applies GAMESTATE::award.
    static void OK_Start() { Handle(GAMESTATE::award); }
    static void Handle(const Award& award);
    static void HandleSet1(const Set1& set);
    static void HandleSet2(const Set2& set) { ID_Set2 = set.Data; }
    static void HandleSet3(const Set3& set) { ID_Set3 = set.Data; }
    // Grants the pending Set1's items marked for the gift scene.
    static void HandleSet1Final();

    // An inner text read as its record; empty or unreadable text reads as all zero.
    static Set1 ParseSet1(std::string_view text);
    static int ParseData(std::string_view text);

#define HANDLE_AWARD_STATICS(X)        \
    X(std::vector<IdData>, ID_Set1, )  \
    X(int, ID_Set2, 0)                 \
    X(int, ID_Set3, 0)                 \
    X(Set1, set1, )                    \
    X(std::string, Tit, )
    HANDLE_AWARD_STATICS(VOIDRUSH_STATIC_MEMBER)
    static void ResetStatics() { HANDLE_AWARD_STATICS(VOIDRUSH_STATIC_RESET) }
};
