#pragma once
// What a special mission pays: ship and skin missions 1..10 (a first-clear reward, then replay
// gold), drone missions 1..8 at three difficulties (gold or a mode-2 prize, plus drone tickets on
// the first win of each difficulty, then replay gold). The mission popups show these and the end
// screens pay them.
#include <array>

namespace mission_rewards {

enum class Kind { Gold, Crystal, NormalChest, EpicChest };

struct Reward {
    Kind kind;
    int amount;
};

inline constexpr std::array<Reward, 10> kShipFirst = {{
    {Kind::Gold, 2000}, {Kind::Gold, 3000}, {Kind::Gold, 4000}, {Kind::NormalChest, 1}, {Kind::Crystal, 1},
    {Kind::NormalChest, 2}, {Kind::Crystal, 2}, {Kind::EpicChest, 1}, {Kind::Crystal, 3}, {Kind::EpicChest, 2},
}};
inline constexpr std::array<int, 10> kShipReplayGold = {150, 210, 270, 330, 390, 450, 510, 540, 570, 600};
inline constexpr std::array<Reward, 10> kSkinFirst = {{
    {Kind::Gold, 3000}, {Kind::Gold, 4000}, {Kind::NormalChest, 1}, {Kind::Crystal, 1}, {Kind::NormalChest, 2},
    {Kind::Crystal, 2}, {Kind::EpicChest, 1}, {Kind::Crystal, 3}, {Kind::EpicChest, 2}, {Kind::EpicChest, 3},
}};
inline constexpr std::array<int, 10> kSkinReplayGold = {220, 310, 400, 490, 580, 670, 760, 810, 850, 900};

// Drone mission n's amounts at entry (n - 1) * 3 + difficulty; difficulty 2 pays the kind below.
inline constexpr std::array<int, 24> kDroneCoin = {2000, 4000, 1, 3000, 6000, 2, 4000, 8000, 1, 5000, 10000, 3,
                                                   6000, 12000, 4, 7000, 14000, 2, 8000, 16000, 1, 9000, 18000, 2};
inline constexpr std::array<Kind, 8> kDroneCrazyKind = {Kind::Crystal, Kind::Crystal, Kind::NormalChest, Kind::Crystal,
                                                        Kind::Crystal, Kind::NormalChest, Kind::EpicChest, Kind::EpicChest};
// Tickets at medium; one more per difficulty step.
inline constexpr std::array<int, 8> kDroneTickets = {1, 1, 1, 1, 2, 2, 2, 2};
inline constexpr int kDroneReplayBase = 500;

// Missions outside the tables pay nothing.
inline Reward ShipFirst(int n, bool skin) {
    if (n < 1 || n > 10) return {Kind::Gold, 0};
    return (skin ? kSkinFirst : kShipFirst)[static_cast<size_t>(n - 1)];
}
inline int ShipReplayGold(int n, bool skin) {
    if (n < 1 || n > 10) return 0;
    return (skin ? kSkinReplayGold : kShipReplayGold)[static_cast<size_t>(n - 1)];
}
inline Reward DroneFirst(int n, int mode) {
    if (n < 1 || n > 8 || mode < 0 || mode > 2) return {Kind::Gold, 0};
    const int amount = kDroneCoin[static_cast<size_t>((n - 1) * 3 + mode)];
    return {mode == 2 ? kDroneCrazyKind[static_cast<size_t>(n - 1)] : Kind::Gold, amount};
}
inline int DroneTickets(int n, int mode) { return n < 1 || n > 8 ? 0 : kDroneTickets[static_cast<size_t>(n - 1)] + mode; }
inline int DroneReplayGold(int n, int mode) { return kDroneReplayBase + 100 * n + 500 * mode; }

}  // namespace mission_rewards
