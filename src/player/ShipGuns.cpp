// The bullet fire patterns of ships 2, 3, 4, 6, 7 and 8: their gun tables by weapon level
// (14 in super mode) and each ship's per-bullet damage rule.
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "engine/Random.h"
#include "engine/physics/Physics2D.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "player/MGEvolveBull7Explosion.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "enemies/Enemy.h"
#include "round/GameManager.h"

namespace {

// One barrel of a volley: offset from the ship's muzzle point, turn in degrees (positive to the
// left) and base damage. In the level 14 tables the damage is a factor that the fire method
// multiplies by dmgSuperWing.
struct Gun {
    float dx, dy, angle, dmg;
};

// Guards the tables below, which have one entry for each level from 0 to 14. The fire methods call
// it before they index anything.
bool InRange(int level) { return level >= 0 && level <= 14; }

int Owned(int ship) { return DecodeData::Get(GAMESTATE::SPACE_SHIP + std::to_string(ship), 0); }
int PowerUp(int ship) { return DecodeData::Get(GAMESTATE::POWER_UP_SHIP + std::to_string(ship), 0); }

engine::Quaternion Rot(float deg) { return engine::Quaternion::Euler(0.0f, 0.0f, deg); }

// ---- ship 2: close pairs at the nose, splayed side guns, outer wing guns from level 12 ----
constexpr float kG = 1.452f;
// Gives every gun the same damage, kG. The GREEN macros below expand to G where they are used, so
// any table built from them must stand before the #undef.
#define G(dx, dy, a) Gun{dx, dy, a, kG}
// Ship 2 fires one bullet more with each level: one at level 0, nine at level 8, fifteen at level
// 14. Level 0 has its own damage of 1.2 and does not use kG.
constexpr Gun kGreen0[] = {{0, 0, 0, 1.2f}};
constexpr Gun kGreen1[] = {G(-0.25f, 0, 0), G(0.25f, 0, 0)};
constexpr Gun kGreen2[] = {G(-0.25f, 0, 0), G(0, 0, 0), G(0.25f, 0, 0)};
// Read from left to right the angles are 7.5, 2.5, -2.5 and -7.5, an even fan with no bullet
// straight ahead. Odd bullet counts put a straight one in the middle instead.
constexpr Gun kGreen3[] = {G(-0.25f, 0, 7.5f), G(0.075f, 0, -2.5f), G(-0.075f, 0, 2.5f), G(0.25f, 0, -7.5f)};
constexpr Gun kGreen4[] = {G(-0.25f, 0, 5), G(-0.25f, 0, 10), G(0, 0, 0), G(0.25f, 0, -10), G(0.25f, 0, -5)};
constexpr Gun kGreen5[] = {G(-0.25f, 0, 6.5f), G(-0.25f, 0, 10), G(0.075f, 0, -2.5f),
                           G(-0.075f, 0, 2.5f), G(0.25f, 0, -10), G(0.25f, 0, -6.5f)};
constexpr Gun kGreen6[] = {G(-0.25f, 0, 6.5f), G(-0.25f, 0, 10), G(-0.65f, -0.1f, 10), G(0, 0, 0),
                           G(0.25f, 0, -10),   G(0.25f, 0, -6.5f), G(0.65f, -0.1f, -10)};
constexpr Gun kGreen7[] = {G(-0.25f, 0, 6.5f), G(-0.25f, 0, 10),   G(-0.65f, -0.1f, 10), G(0.075f, 0, -2.5f),
                           G(-0.075f, 0, 2.5f), G(0.25f, 0, -10), G(0.25f, 0, -6.5f),  G(0.65f, -0.1f, -10)};
// Four guns on each side, shared by levels 8 to 13. Those levels differ only in what they add at
// the nose and, from level 12, on the wings, so a change here moves six levels at once.
#define GREEN8_SIDES G(-0.65f, -0.1f, 15), G(-0.65f, -0.1f, 10), G(-0.25f, 0, 10), G(-0.25f, 0, 5), \
                     G(0.25f, 0, -5), G(0.25f, 0, -10), G(0.65f, -0.1f, -10), G(0.65f, -0.1f, -15)
#define GREEN_PAIR G(0.075f, 0, -2.5f), G(-0.075f, 0, 2.5f)
#define GREEN_WINGS G(-0.85f, -0.4f, 15), G(0.85f, -0.4f, -15)
constexpr Gun kGreen8[] = {GREEN8_SIDES, G(0, 0, 0)};
constexpr Gun kGreen9[] = {GREEN8_SIDES, GREEN_PAIR};
constexpr Gun kGreen10[] = {GREEN8_SIDES, GREEN_PAIR, G(-0.075f, 0, 0)};
constexpr Gun kGreen11[] = {GREEN8_SIDES, GREEN_PAIR, G(0.075f, 0, 0), G(-0.075f, 0, 0)};
constexpr Gun kGreen12[] = {GREEN8_SIDES, GREEN_PAIR, G(-0.075f, 0, 0), GREEN_WINGS};
constexpr Gun kGreen13[] = {GREEN8_SIDES, GREEN_PAIR, G(0.075f, 0, 0), G(-0.075f, 0, 0), GREEN_WINGS};
#undef G
// Super: the damages are factors of the super wing, and the two sides differ.
constexpr Gun kGreen14[] = {{-0.85f, -0.4f, 15, 1.452f}, {-0.85f, -0.4f, 20, 1.452f}, {-0.65f, -0.1f, 15, 1.452f},
                            {-0.65f, -0.1f, 10, 1.452f}, {-0.25f, 0, 10, 2.52f},      {-0.25f, 0, 5, 2.52f},
                            {0.075f, 0, -2.5f, 2.64f},   {-0.075f, 0, 0, 2.64f},      {-0.075f, 0, 2.5f, 2.64f},
                            {0.25f, 0, -5, 2.64f},       {0.25f, 0, -10, 2.64f},      {0.65f, -0.1f, -10, 2.64f},
                            {0.65f, -0.1f, -15, 1.452f}, {0.85f, -0.4f, -15, 1.452f}, {0.85f, -0.4f, -20, 1.452f}};
// Indexed by weapon level. The spans carry each table's length, so a gun can be added to a level
// without touching the fire method.
constexpr std::array<std::span<const Gun>, 15> kGreen = {kGreen0, kGreen1,  kGreen2,  kGreen3,  kGreen4,
                                                         kGreen5, kGreen6,  kGreen7,  kGreen8,  kGreen9,
                                                         kGreen10, kGreen11, kGreen12, kGreen13, kGreen14};

// ---- ship 3: a shallow chevron of parallel bullets ----
constexpr float kY = 1.15f;
constexpr Gun kYellow0[] = {{0, 0, 0, kY}};
constexpr Gun kYellow1[] = {{-0.1f, 0, 0, kY}, {0.1f, 0, 0, kY}};
constexpr Gun kYellow2[] = {{0, 0, 0, kY}, {0.28f, -0.1f, 0, kY}, {-0.28f, -0.1f, 0, kY}};
constexpr Gun kYellow3[] = {{0.08f, 0, 0, kY}, {-0.08f, 0, 0, kY}, {0.28f, -0.1f, 0, kY}, {-0.28f, -0.1f, 0, kY}};
constexpr Gun kYellow4[] = {{0, 0.03f, 0, kY}, {0.15f, 0, 0, kY}, {-0.15f, 0, 0, kY}, {0.28f, -0.1f, 0, kY},
                            {-0.28f, -0.1f, 0, kY}};
// Also supplies the six outer positions for levels 6 to 14. Moving or reordering a gun here shifts
// the damages of those levels too, because they are matched by index.
constexpr Gun kYellow5[] = {{0.15f, 0.1f, 0, kY},  {-0.15f, 0.1f, 0, kY}, {0.32f, 0.05f, 0, kY},
                            {-0.32f, 0.05f, 0, kY}, {0.47f, 0, 0, kY},     {-0.47f, 0, 0, kY}};
// Levels 6 to 14 fire level 5's guns plus the centre gun; the damages change by level. Order:
// (0.15, 0.1), (-0.15, 0.1), (0.32, 0.05), (-0.32, 0.05), (0.47, 0), (-0.47, 0), centre (0, 0.15).
constexpr std::array<float, 7> kYellowDamage[9] = {
    {kY, kY, kY, kY, kY, kY, kY},       {kY, kY, kY, kY, kY, kY, 2.3f},      {kY, kY, kY, kY, kY, kY, 2.3f},
    {kY, kY, kY, kY, kY, kY, kY},       {kY, kY, kY, kY, kY, kY, 2.3f},      {2.3f, kY, kY, kY, kY, kY, 2.3f},
    {kY, kY, kY, kY, kY, 1.75f, 2.3f},  {kY, kY, kY, kY, 1.5f, 2.0f, 2.3f},  {2.3f, 2.3f, 2.3f, kY, kY, kY, 2.3f}};
// Speed is flat up to level 7 and climbs from there, so the higher levels gain mainly through
// speed and selected damages, as the bullet count stays at seven from level 6 on.
constexpr float kYellowSpeed[15] = {14, 14, 14, 14, 14, 14, 14, 14, 16, 18, 20, 22, 23, 24, 29};
// Holds only levels 0 to 5. FireYellow must branch before indexing it with a higher level.
constexpr std::array<std::span<const Gun>, 6> kYellowLow = {kYellow0, kYellow1, kYellow2, kYellow3, kYellow4, kYellow5};

float SkinFactor3(int skin) { return skin == 1 ? 1.5f : (skin == 2 || skin == 3) ? 2.0f : 1.0f; }
int SkinImage3(int skin) { return skin == 1 ? 42 : skin == 2 ? 91 : skin == 3 ? 100 : 5; }

// ---- ship 4: one main bullet and homing missile pairs ----
struct Pair4 {
    // One missile pair: k is extra sideways distance on top of b4posX, and a is the outward angle,
    // mirrored for the other side.
    float k, a;
};
// t is the main bullet's image number before the skin offset, and its collider box is derived from
// it as well. The last field says how many entries of the pair table are fired.
struct Row4 {
    int t;
    float dmg;
    int pairs;
};
// The pair counts must fit the tables chosen in FireBull4: at most 2 below level 9 and at most 5
// from level 9 on. A larger count would read past the end of the pair table.
constexpr Row4 kShip4[15] = {{6, 1, 0}, {7, 2, 0}, {6, 1, 1}, {7, 2, 1}, {8, 3, 1}, {9, 4, 1}, {8, 3, 2}, {9, 4, 2},
                             {9, 5, 2}, {8, 4, 3}, {9, 5, 3}, {8, 4, 4}, {9, 5, 4}, {9, 6, 4}, {9, 10, 5}};
constexpr Pair4 kPairsLow[2] = {{0, 15}, {0.2f, 30}};
constexpr Pair4 kPairsHigh[5] = {{0.1f, 15}, {0.2f, 30}, {0, 5}, {0.3f, 45}, {0.3f, 60}};

// ---- ship 6: two side bullets and a centre bullet that bursts on enemy shots ----
struct Row6 {
    // The image fields count from 1, up to 3 for the sides and 4 for the centre, and have 1
    // subtracted before they index the image tables.
    float sideDmg, sideSpd;
    int sideImg;
    float centreDmg, centreSpd;
    int centreImg, type;
};
constexpr Row6 kShip6[15] = {{0.55f, 10, 1, 1.1f, 20, 1, 1},   {1.1f, 10, 1, 2.2f, 20, 1, 2},
                             {1.65f, 10, 1, 3.3f, 20, 1, 3},   {2.2f, 15, 1, 4.4f, 25, 2, 4},
                             {2.75f, 15, 2, 5.5f, 25, 2, 5},   {2.75f, 15, 2, 6.6f, 25, 2, 6},
                             {2.75f, 20, 2, 7.7f, 25, 3, 7},   {2.75f, 20, 2, 8.25f, 25, 3, 8},
                             {2.75f, 20, 3, 8.8f, 25, 3, 9},   {3.3f, 25, 3, 8.8f, 30, 4, 10},
                             {3.3f, 25, 3, 9.35f, 30, 4, 11},  {3.85f, 25, 3, 9.35f, 30, 4, 12},
                             {3.85f, 30, 3, 9.9f, 30, 4, 13},  {4.1f, 32, 3, 10.45f, 32, 4, 13},
                             {4.4f, 40, 3, 13.2f, 40, 4, 16}};
// The row is the result of Skin6, the column the image step. Skin 1 with side step 3 gives image
// 67.
constexpr int kSideImg6[3][3] = {{16, 17, 18}, {65, 66, 67}, {88, 89, 90}};
constexpr int kCentreImg6[3][4] = {{11, 12, 13, 14}, {68, 69, 70, 71}, {80, 81, 82, 83}};
// Folds unknown skins to 0, so the result can index the three rows of the image tables directly.
int Skin6() {
    const int s = ItemManager::indexSkinSpaceship6;
    return s == 1 || s == 2 ? s : 0;
}

// ---- ship 7: delayed singles with random spread and two aimed side bullets ----
struct Row7 {
    // n is the number of single bullets per shot, d the damage of each, and a the damage of each
    // of the two aimed side bullets.
    int n;
    float d, a;
};
constexpr Row7 kShip7[15] = {{1, 1.6f, 1}, {2, 1.6f, 2}, {3, 1.5f, 3}, {4, 1.5f, 4}, {4, 2.25f, 5},
                             {5, 2.2f, 6}, {5, 2.5f, 6}, {6, 2.3f, 6}, {6, 2.7f, 6}, {7, 2.6f, 6},
                             {7, 2.6f, 6}, {7, 2.8f, 7}, {7, 3, 8},    {8, 3, 8},    {9, 3, 8}};

// ---- ship 8: a tight cluster of fast main bullets ----
constexpr Gun kP8_0[] = {{0, 0, 0, 1.9f}};
constexpr Gun kP8_1[] = {{0.05f, 0, 0, 1.9f}, {-0.05f, 0, 0, 1.9f}};
constexpr Gun kP8_2[] = {{0, 0, 0, 1.5f}, {0.1f, -0.15f, 0, 1.5f}, {-0.1f, -0.15f, 0, 2}};
constexpr Gun kP8_3[] = {{0, 0, 0, 2.5f}, {0.1f, -0.15f, 0, 2.5f}, {-0.1f, -0.15f, 0, 2.5f}};
constexpr Gun kP8_4[] = {{0, 0, 0, 3}, {0.1f, -0.15f, 0, 4}, {-0.1f, -0.15f, 0, 3}};
// Four guns of equal damage: a close front pair and a wider pair set 0.15 back. Levels 10 to 12
// append a third pair, further out and further back.
#define P8_QUAD(d) {0.05f, 0, 0, d}, {-0.05f, 0, 0, d}, {0.15f, -0.15f, 0, d}, {-0.15f, -0.15f, 0, d}
constexpr Gun kP8_5[] = {P8_QUAD(3)};
constexpr Gun kP8_6[] = {P8_QUAD(3.5f)};
constexpr Gun kP8_7[] = {P8_QUAD(4)};
constexpr Gun kP8_8[] = {{0, 0, 0, 4}, {0.1f, -0.15f, 0, 4}, {-0.1f, -0.15f, 0, 4}, {0.2f, -0.3f, 0, 4}, {-0.2f, -0.3f, 0, 2}};
constexpr Gun kP8_9[] = {{0, 0, 0, 3.5f}, {0.1f, -0.15f, 0, 4}, {-0.1f, -0.15f, 0, 4}, {0.2f, -0.3f, 0, 4}, {-0.2f, -0.3f, 0, 4}};
constexpr Gun kP8_10[] = {P8_QUAD(3), {0.25f, -0.3f, 0, 3.4f}, {-0.25f, -0.3f, 0, 3.4f}};
constexpr Gun kP8_11[] = {P8_QUAD(3), {0.25f, -0.3f, 0, 3}, {-0.25f, -0.3f, 0, 4}};
constexpr Gun kP8_12[] = {P8_QUAD(3.5f), {0.25f, -0.3f, 0, 4}, {-0.25f, -0.3f, 0, 4}};
constexpr Gun kP8_13[] = {{0.05f, 0, 0, 4}, {-0.05f, 0, 0, 4}, {0.15f, -0.15f, 0, 3.5f}, {-0.15f, -0.15f, 0, 3.5f},
                          {0.25f, -0.3f, 0, 4}, {-0.25f, -0.3f, 0, 4}};
#undef P8_QUAD
// Super: factors of the super wing.
constexpr Gun kP8_14[] = {{0, 0, 0, 4},         {0.1f, -0.15f, 0, 4},  {-0.1f, -0.15f, 0, 4}, {0.2f, -0.3f, 0, 4},
                          {-0.2f, -0.3f, 0, 5}, {0.3f, -0.45f, 0, 5}, {-0.3f, -0.45f, 0, 5}};
constexpr std::array<std::span<const Gun>, 15> kShip8 = {kP8_0, kP8_1, kP8_2,  kP8_3,  kP8_4,  kP8_5,  kP8_6, kP8_7,
                                                         kP8_8, kP8_9, kP8_10, kP8_11, kP8_12, kP8_13, kP8_14};
constexpr float kSpeed8[15] = {20, 25, 25, 30, 30, 35, 35, 35, 40, 40, 45, 45, 45, 50, 60};
// k multiplies the damage. The rest are the images of the main and side bullets and the type
// number given to both.
struct Skin8 {
    float k;
    int main, side, type;
};
Skin8 SkinOf8() {
    switch (ItemManager::indexSkinSpaceship8) {
        case 1: return {1.2f, 77, 78, 100};
        case 2: return {1.4f, 63, 64, 100};
        default: return {1.0f, 22, 23, 30};
    }
}

}  // namespace

// ---------------------------------------------------------------- ship 2

void PlayerController::FireGreen(int level) {
    // Levels outside the table fire nothing. The muzzle is one unit above the ship, and the super
    // wing factor applies at level 14 only.
    if (!InRange(level)) return;
    const engine::Vector3 p = transform()->position();
    const float w = level == 14 ? dmgSuperWing : 1.0f;
    for (const Gun& g : kGreen[static_cast<size_t>(level)]) {
        FireGreen({p.x + g.dx, p.y + 1.0f + g.dy, p.z}, g.angle, 0, g.dmg * w, 14.0f);
    }
}

void PlayerController::FireGreen(engine::Vector3 posFire, float rot, int /*type*/, float dmg, float speed) {
    const int u = PowerUp(2);
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", posFire, Rot(rot));
    if (!b) return;
    // Doubled before the bonuses are worked out, so the upgrade and skin shares double along with
    // the base.
    if (player && player->evolve_currentActiveTime > 0.0f) {
        b->AttachEvolveBullet2();
        dmg *= 2.0f;
    }
    const int skin = ItemManager::indexSkinSpaceship2;
    const int image = skin == 1 ? 29 : skin == 2 ? 76 : skin == 3 ? 99 : 1;
    const float bonus = skin == 1 ? 0.5f : skin == 2 ? 1.0f : skin == 3 ? 0.7f : 0.0f;
    // The upgrade and skin bonuses are both shares of the same base and add up instead of
    // compounding. With damage 1.452, upgrade 4 and skin 1 the factor is 1 + 0.414 + 0.5, which
    // gives about 2.78.
    const float d = dmg + static_cast<float>(u) * 9.0f * dmg * 1.15f / 100.0f + bonus * dmg;
    b->setBull(image, 1, d, speed, nullptr, 0, 0, 0.0f, 0.0f, 0.0f, BulletController::DEFAULT_SORTORDER);
}

// ---------------------------------------------------------------- ship 3

void PlayerController::FireYellow(int level) {
    if (!InRange(level)) return;
    const engine::Vector3 p = transform()->position();
    const engine::Vector3 o{p.x, p.y + 0.7f, p.z};
    const float speed = kYellowSpeed[level];
    // Low levels have complete tables of their own. Higher ones combine level 5's positions with a
    // row of kYellowDamage, whose first row belongs to level 6, hence the subtraction below.
    if (level <= 5) {
        for (const Gun& g : kYellowLow[static_cast<size_t>(level)]) FireYellow({o.x + g.dx, o.y + g.dy, o.z}, g.dmg, speed);
        return;
    }
    const auto& dmg = kYellowDamage[level - 6];
    const float w = level == 14 ? dmgSuperWing : 1.0f;
    for (size_t i = 0; i < 6; ++i) {
        const Gun& g = kYellow5[i];
        FireYellow({o.x + g.dx, o.y + g.dy, o.z}, dmg[i] * w, speed);
    }
    // The seventh damage belongs to the centre gun, which is not in kYellow5 and is fired
    // separately, slightly ahead of the others.
    FireYellow({o.x, o.y + 0.15f, o.z}, dmg[6] * w, speed);
}

void PlayerController::FireYellow(engine::Vector3 posFire, float dmg, float speed) {
    const int u = PowerUp(3);
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", posFire, engine::Quaternion::identity());
    if (!b) return;
    const int skin = ItemManager::indexSkinSpaceship3;
    // Unlike ship 2, the skin multiplies the upgraded damage. Base 1.15 with upgrade 5 becomes
    // 1.771, and skin 2 doubles that to 3.542.
    float d = dmg + dmg * 9.0f * static_cast<float>(u) * 1.2f / 100.0f;
    d *= SkinFactor3(skin);
    b->setBull(SkinImage3(skin), 1, d, speed, nullptr, 0, 0, 0.0f, 0.0f, 0.0f, BulletController::DEFAULT_SORTORDER);
}

// ---------------------------------------------------------------- ship 4

void PlayerController::FireBull4(int level) {
    if (!InRange(level)) return;
    const engine::Vector3 p = transform()->position();
    const engine::Vector3 o{p.x, p.y + 0.7f, p.z};
    const Row4& row = kShip4[level];
    const float dmg = level == 14 ? row.dmg * dmgSuperWing : row.dmg;
    FireBull4(o, 0.0f, row.t, dmg, 23.0f);
    // The table switches at level 9, so the first pairs change as well: the 15 degree pair moves
    // out by 0.1 and a third pair at 5 degrees joins.
    const Pair4* pairs = level < 9 ? kPairsLow : kPairsHigh;
    for (int i = 0; i < row.pairs; ++i) {
        const Pair4& pr = pairs[i];
        // Both sides use the same offset with the sign flipped. A negative angle turns the right
        // missile to the right, and each side looks for its own target, which may be null.
        FireAim({o.x + b4posX + pr.k, o.y + b4posY, o.z}, -pr.a, getDirRight());
        FireAim({o.x - (b4posX + pr.k), o.y + b4posY, o.z}, pr.a, getDirLeft());
    }
}

void PlayerController::FireBull4(engine::Vector3 posFire, float rot, int t, float dmg, float /*speed*/) {
    const int f = Owned(4);
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", posFire, Rot(rot));
    if (!b) return;
    const int skin = ItemManager::indexSkinSpaceship4;
    const int image = skin == 1 ? t + 28 : skin == 2 ? t + 39 : skin == 3 ? t + 96 : t;
    const float bonus = skin == 1 ? 0.5f : skin == 2 ? 1.0f : skin == 3 ? 0.75f : 0.0f;
    const float d = static_cast<float>(f * 10) * dmg / 100.0f * 0.8f + dmg + bonus * dmg;
    // Integer division turns the image number into a box: t 6 gives 0, 7 and 8 give 1, and 9 gives
    // 2. It uses t and not the skin's image, so a skin does not alter the collider.
    b->setBull(image, (t - 5) / 2, d, 23.0f, nullptr, 0, 0, 0.0f, 0.0f, 0.0f, BulletController::DEFAULT_SORTORDER);
}

void PlayerController::FireAim(engine::Vector3 posFire, float rot, engine::Transform* dir) {
    const int f = Owned(4);
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", posFire, Rot(rot));
    if (!b) return;
    const int skin = ItemManager::indexSkinSpaceship4;
    const int image = skin == 1 ? 38 : skin == 2 ? 49 : skin == 3 ? 106 : 10;
    const float factor = skin == 1 ? 1.5f : skin == 2 ? 2.0f : skin == 3 ? 1.75f : 1.0f;
    // Missile damage ignores the weapon level and grows only with every full ten saved units: 9
    // gives 1 step, 25 gives 3, so 2.4 before the skin. The super factor follows the super flag
    // here, not level 14.
    float d = static_cast<float>(1 + f / 10) * 0.8f * factor;
    if (super) d *= dmgSuperWing;
    b->setBull(image, 3, d, 15.0f, dir, 0, 0, 0.0f, 0.0f, 0.0f, BulletController::DEFAULT_SORTORDER);
}

// ---------------------------------------------------------------- targets of ships 4, 7 and 9

namespace {

// Finds a homing target by sweeping a circle of radius 7.2 up from a point one unit beside the
// ship. Only the one hit the cast returns is tested: if its contact point is on or beyond the
// limits, the result is null and no second candidate is tried. The left and right circles overlap
// widely, so both sides can pick the same target.
engine::Transform* SweepFrom(const PlayerController& pc, float side) {
    const engine::Vector3 p = pc.transform()->position();
    const engine::Vector3 u = pc.transform()->up();
    const engine::RaycastHit2D hit =
        engine::Physics2D::CircleCast({p.x + side, p.y}, 7.2f, {u.x, u.y}, 12.8f, pc.maskCheck);
    if (!hit) return nullptr;
    const engine::Vector2 q = hit.point;
    if (q.x <= -5.0f || q.x >= 5.0f || q.y >= 7.2f || q.y <= -4.0f) return nullptr;
    return hit.transform();
}

}  // namespace

engine::Transform* PlayerController::getDirLeft() const { return SweepFrom(*this, -1.0f); }
engine::Transform* PlayerController::getDirRight() const { return SweepFrom(*this, 1.0f); }

// ---------------------------------------------------------------- ship 6

void PlayerController::FireBull6(int level) {
    if (!InRange(level)) return;
    const engine::Vector3 p = transform()->position();
    // After InRange the level is a valid row. The super wing factor w scales damages only; speeds
    // and images come straight from the row.
    const Row6& r = kShip6[level];
    const int skin = Skin6();
    const float w = level == 14 ? dmgSuperWing : 1.0f;
    const int side = kSideImg6[skin][r.sideImg - 1];
    const int centre = kCentreImg6[skin][r.centreImg - 1];
    const int sort = BulletController::DEFAULT_SORTORDER;
    // Regular side bullets are what an injected-explosion ring copies later.
    for (float dx : {-0.52f, 0.52f}) {
        // Stored with the super factor but without the saved-unit and skin bonuses. FireBull6 adds
        // those when the ring is fired, so storing the final damage would count them twice.
        bull6_injExp_dmg = r.sideDmg * w;
        bull6_injExp_spd = r.sideSpd;
        bull6_injExp_img = side;
        FireBull6({p.x + dx, p.y + 0.7f, p.z}, r.sideDmg * w, r.sideSpd, side, 7, 0, sort, 0.0f);
    }
    // Box 6 marks the centre bullet, and the overload below uses it to decide which bullet gets
    // the injected explosion. The side bullets use box 7 and never do.
    FireBull6({p.x, p.y + 0.7f, p.z}, r.centreDmg * w, r.centreSpd, centre, 6, r.type, sort, 0.0f);
}

// Also used by the explosion ring and by FireSub8, so a change to the scaling here reaches ship
// 8's side bullets as well.
void PlayerController::FireBull6(engine::Vector3 posFire, float dmg, float speed, int img, int box, int type,
                                 int sortOrder, float rot) {
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", posFire, Rot(rot));
    if (!b) return;
    const int u = Owned(6);
    const int skin = Skin6();
    const float k = skin == 1 ? 1.3f : skin == 2 ? 1.6f : 1.0f;
    // Each saved unit adds 9.5%, and the skin factor multiplies the sum: damage 10 with a saved 2
    // and skin 1 gives 11.9 times 1.3, or 15.47.
    const float d = (dmg + dmg * static_cast<float>(u) * 10.0f / 100.0f * 0.95f) * k;
    if (box == 6 && player && player->evolve_currentActiveTime > 0.0f) b->AttachInjExpBullet();
    b->setBull(img, box, d, speed, nullptr, type, 0, 0.0f, 0.0f, 0.0f, sortOrder);
}

void PlayerController::Bull6_InjectedExplode(engine::Vector3 posFire) {
    const int n = bull6_injExp_num;
    // Returning early also protects the division by n below.
    if (n < 1) return;
    for (int i = 0; i < n; ++i) {
        // Spreads n copies of the last side bullet evenly around the circle, 45 degrees apart for
        // n = 8, with 15% more damage. They use box 7, so they carry no injected explosion and
        // cannot set off another ring.
        FireBull6(posFire, bull6_injExp_dmg * 1.15f, bull6_injExp_spd, bull6_injExp_img, 7, 0,
                  BulletController::DEFAULT_SORTORDER, 360.0f / static_cast<float>(n) * static_cast<float>(i));
    }
}

// ---------------------------------------------------------------- ship 7

void PlayerController::FireBull7(int level) {
    if (!InRange(level)) return;
    const engine::Vector3 p = transform()->position();
    const Row7& r = kShip7[level];
    const float w = level == 14 ? dmgSuperWing : 1.0f;
    for (int i = 0; i < r.n; ++i) {
        // Each bullet waits its own random moment of up to 0.1, so the volley comes out as a
        // ragged burst. The start point is fixed now, so the bullets do not follow the ship if it
        // moves in the meantime.
        StartCoroutine(Shooting7({p.x, p.y + 1.3f, p.z}, r.d * w, 30.0f, engine::Random::Range(0.0f, 0.1f), 7));
    }
    const bool skin2 = ItemManager::indexSkinSpaceship7 == 2;
    const float dx = skin2 ? 0.6f : 0.5f, dy = skin2 ? 0.8f : 1.1f;
    // The two aimed bullets start sideways, 90 degrees out. The target sweep runs on every shot,
    // even when FireAimBull7 then holds fire.
    FireAimBull7({p.x - dx, p.y + dy, p.z}, r.a * w, 90.0f, getDirLeft(), 0.0f);
    FireAimBull7({p.x + dx, p.y + dy, p.z}, r.a * w, -90.0f, getDirRight(), 0.0f);
}

engine::Routine PlayerController::Shooting7(engine::Vector3 posFire, float dmg, float speed, float timedelay,
                                            int /*type*/) {
    co_await engine::WaitForSeconds{timedelay};
    // Read after the wait, so a level change in between already counts. The spread limit grows by
    // one degree every three levels: 4 at level 0, 8 at level 14.
    const int s = levelBull / 3;
    const float angle = static_cast<float>(engine::Random::Range(-(4 + s), 4 + s));
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", posFire, Rot(angle));
    if (!b) co_return;
    const int u = Owned(7);
    float d = dmg * (1.0f + 0.08f * static_cast<float>(u));
    const int skin = ItemManager::indexSkinSpaceship7;
    d *= skin == 1 ? 1.25f : skin == 2 ? 1.5f : skin == 3 ? 1.35f : 1.0f;
    b->setBullet(d, speed, nullptr, 20, 15.0f);
}

void PlayerController::FireAimBull7(engine::Vector3 posFire, float damage, float rot, engine::Transform* dir,
                                    float /*speed*/) {
    // No aimed bullet leaves while secCD is above zero. This method only reads the value, so both
    // sides of one shot see the same answer.
    if (secCD > 0.0f) return;
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayerNew2", posFire, Rot(rot));
    if (!b) return;
    float d = damage * (1.0f + 0.08f * static_cast<float>(Owned(7)));
    if (ItemManager::indexSkinSpaceship7 == 2) d *= 1.5f;
    const bool evolve = player && player->evolve_currentActiveTime > 0.0f;
    // The speed argument is ignored; the evolve state decides between 15 and 10.
    b->setBullet(d, evolve ? 15.0f : 10.0f, dir, 21, 15.0f);
}

void PlayerController::FireBull7Evolve() {
    GameManager* gm = GameManager::Instance.get();
    // The empty test must come before the draw below, which needs at least one entry to pick from.
    if (!gm || gm->aliveEnemies.empty()) return;
    Enemy* target = nullptr;
    // A destroyed entry can still sit in the list until the round prunes it.
    for (int tries = 0; tries < 4 && !target; ++tries) {
        // The index is valid only because the integer form of Range leaves out its upper bound.
        // Each try draws afresh and may hit the same dead entry again.
        target = gm->aliveEnemies[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(gm->aliveEnemies.size())))].get();
    }
    // After four misses no shot is fired, even if a live enemy is in the list.
    if (!target) return;
    const engine::Vector3 at = target->transform()->position();
    const engine::Vector3 from = evolve7_bullOri ? evolve7_bullOri->position() : transform()->position();
    auto* ex = PoolUtils::Spawn<MGEvolveBull7Explosion>("BullPlayer_7Evolve", from, engine::Quaternion::identity());
    if (!ex) return;
    // The bullet part is optional and gets its damage before Fire starts the shot. Damage depends
    // on the level alone: 4.5 at level 10. Its own speed is 0.
    if (BulletController* b = ex->bulletCtrl.get()) {
        b->setBullet(static_cast<float>(levelBull) * 0.3f + 1.5f, 0.0f, nullptr, 21, 15.0f);
    }
    ex->Fire(at);
}

// ---------------------------------------------------------------- ship 8

void PlayerController::FireBull8(int level) {
    // Stands before the range check, so the shield is raised even for a level that fires nothing.
    // It is requested on each shot unless the evolve level is at least 1 and shield8everActive is
    // set.
    if (player && !(player->evolveLevel() >= 1 && player->shield8everActive)) player->ActiveShield(5.0f);
    if (!InRange(level)) return;
    const engine::Vector3 p = transform()->position();
    const float w = level == 14 ? dmgSuperWing : 1.0f;
    // The offsets are added to the ship's own position, with no forward shift like the other ships
    // have.
    for (const Gun& g : kShip8[static_cast<size_t>(level)]) FireBull8({p.x + g.dx, p.y + g.dy, p.z}, g.dmg * w, kSpeed8[level]);
    FireSub8(level);
}

void PlayerController::FireBull8(engine::Vector3 posFire, float dmg, float speed) {
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", posFire, engine::Quaternion::identity());
    if (!b) return;
    const Skin8 s = SkinOf8();
    // Each saved unit adds 8%, and the skin then multiplies the sum: a saved 5 with skin 1 gives
    // 1.4 times 1.2, or 1.68 times the base.
    const float d = (dmg + dmg * static_cast<float>(Owned(8)) * 10.0f / 100.0f * 0.8f) * s.k;
    b->setBull(s.main, 8, d, speed, nullptr, s.type, 0, 0.0f, 0.0f, 0.0f, BulletController::DEFAULT_SORTORDER);
}

void PlayerController::FireSub8(int level) {
    // While checkFire is set the side pair is skipped, so it fires at its own pace and not with
    // every main shot.
    if (checkFire) return;
    const engine::Vector3 p = transform()->position();
    const Skin8 s = SkinOf8();
    // Grows by one with each level, from 1 at level 0 to 15 at level 14, times the skin factor.
    // The super wing factor is not applied.
    const float d = static_cast<float>(level + 1) * s.k;
    FireBull6({p.x + 0.38f, p.y + 0.5f, p.z}, d, 30.0f, s.side, 8, s.type, -2, 0.0f);
    FireBull6({p.x - 0.38f, p.y + 0.5f, p.z}, d, 30.0f, s.side, 8, s.type, -2, 0.0f);
    checkFire = true;
    // The delay before EndSub shortens with level: 0.8 at level 0, 0.6 at level 4, 0.1 at level
    // 14. A level of 16 or more would bring it to zero or below; FireBull8 rejects such levels
    // before it gets here.
    Invoke("EndSub", 0.8f - 0.05f * static_cast<float>(level), [this] { EndSub(); });
}
