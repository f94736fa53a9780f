#pragma once
// Flies a wave enemy in along its path (straight or curved, looping, with an optional second
// path, by teleport route or by a sudden appearance), then runs the end-of-path step that hands
// it to an attack or starts its manoeuvre: chase, jumps, place swaps, move-around, squid moves
// or a slot walk. Stun and freeze holds from player bullets live here too.
//
// Every move kills the one tracked tween twnMove first and takes moveSpdMult as time scale.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "enemies/flight/EnemyFlyObject.h"

namespace engine {
class Animator;
class Collider2D;
}  // namespace engine

class Enemy;
class EventManager;
class EnemyGunCtr;

class EnemyFly : public engine::Component {
public:
    // ---- template ----
    engine::Ref<engine::Animator> squidAnimator;
    engine::Ref<EnemyGunCtr> enemeGunCtr;
    engine::Ref<Enemy> enemy;

    // ---- level data (through StartFly) and state ----
    std::vector<engine::Vector3> paths;
    bool loopPath = false;
    bool isCuver = false;
    float durationMove = 0.0f;
    bool hitTofly = false;
    float durationHit = 0.0f;
    bool jumpToChar = false;
    float delayJump = 0.0f;
    bool moveToChar = false;
    float durationMoveToChar = 0.0f;
    bool newType = false;
    float delayTimeStart = 0.0f;
    float flyEndless = 0.0f;
    float delayFlyEndless = 5.0f;
    bool checkStun = false;
    bool startCheckStun = false;
    engine::Vector3 localPos{};
    engine::Ref<engine::Transform> mTransform;
    float speedEnemySlow = 0.0f;
    bool isHaveFire = false;
    bool isSquidMove = false;
    float timeDelayMoveSquid = 0.0f;
    float durationSquidMove = 0.0f;
    float durationBetweentSquidMove = 0.0f;
    bool lookAtCharacter = false;
    engine::Ref<engine::Transform> vectorDown;
    bool isMoveRound = false;
    bool isLoopMoveAroud = false;
    float delayStartMoveAround = 0.0f;
    float delayNextMoveAround = 0.0f;
    bool moveAroudChar = false;
    engine::Quaternion rote = engine::Quaternion::identity();
    float timeAround = 0.0f;
    float nextSwad = 1.0f;
    bool isSwapped = false;
    int lastIndexSwapped = -1;
    bool swapping = false;
    bool isMoveType2 = false;
    float durationNextPointV2 = 1.0f;
    float durationTransit = 1.0f;
    float durationMove2 = 2.0f;
    float speedMove2 = 2.0f;
    std::vector<engine::Vector3> pathsV2;
    int isNewApear = 0;
    int currentSwapp = 0;
    bool isSwappedEnemy = false;
    float durationSwap = 0.0f;
    int totalPointSwapp = 0;
    std::vector<int> pathsIDSwap;
    int idSwapp = 0;
    int nextPosision = 1;
    bool isTeleEnemy = false;
    float timeBetwenMove = 0.0f;
    float durationMoveTele = 0.0f;
    bool checkHit = false;
    static constexpr int CLEAR_TRAIL_FRAMES = 3;
    int curClearTrailFrames = 0;
    engine::tween::Tween twnMove;
    float moveSpdMult = 1.0f;

    // ---- lifecycle ----
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // The only tag OnTriggerEnter2D looks at.
    using TriggerTagsOwner = EnemyFly;
    static constexpr std::string_view kTriggerTags[] = {"bull"};

    // ---- path flight ----
    void StartFly(const std::vector<engine::Vector3>& paths, bool loopPath, bool isCuver, float durationMove,
                  bool hitTofly, float durationHit, bool jumpToChar, float delayJump, bool moveToChar,
                  float durationMoveToChar, bool newType, float delayTimeStart, bool isSquidMove,
                  float timeDelayMoveSquid, float durationSquidMove, float durationBetweentSquidMove, bool isMoveRound,
                  bool isLoopMoveAroud, float delayStartMoveAround, float delayNextMoveAround, float nextSwad,
                  bool isSwapped, bool isMoveType2, float durationNextPointV2, float durationTransit,
                  float durationMove2, float speedMove2, const std::vector<engine::Vector3>& pathsV2, int isNewApear,
                  bool isSwappedEnemy, float durationSwap, int totalPointSwapp, const std::vector<int>& pathsIDSwap,
                  int idSwapp, bool isTeleEnemy, float timeBetwenMove, float durationMoveTele, float flyEndless,
                  float timedelayFlyEndless);
    // The same from a spawner's record.
    void StartFly(const EnemyFlyObject& o, float timedelayFlyEndless);
    // While parked in a pool at load: the down marker made and room for paths of these lengths,
    // so that the first StartFly of a round allocates nothing.
    void PrepareParked(size_t pathPoints, size_t pathPointsV2, size_t swapPoints);
    void Move();
    void EndMove();
    void CheckMoveV2();
    void MoveType2();
    void MoveTele();
    void SetMoveSpeedMult(float spdMult);

    // ---- manoeuvres and holds ----
    void MoveToChar();
    void Jump();
    void EndJump();
    void EndMoveLocal();
    void TakeDmg();
    void Swapped();
    void Swapping();
    void OpSwapping(engine::Vector3 opLocal, float dist);
    void MoveAroundChar();
    void EndMoveAroundChar();
    void DoSquidMove();
    void MoveSquid(engine::Vector3 tem);
    void DoSwappEnemy();
    void Stun(float delay);
    void CancelStun();
    void BeFrozen(float delay);
    void CancelFrozen();

    // The event the swap wave's spawner raises on the event bus: every slot-walking enemy
    // subscribed in its end-of-path step starts walking.
    static constexpr const char* kSwappedEnemyEvent = "SwappedEnemy";

private:
    void EnsureDownMarker();
    engine::Routine StartTeleMove();
    engine::Routine ScaleApear(int count);
    engine::Routine TeleApear(int count);
    engine::tween::Tween Track(engine::tween::Tween t);
    void KillMove();
    void SetBoxCollider(bool enabled);
    engine::Transform* PlayerTransform() const;
    engine::Vector3 PathPoint(int index) const;
    void Subscribe();
    void Unsubscribe();

    // The bus the walk listens on; listener ids belong to that bus only.
    engine::Ref<EventManager> swapBus_;
    int swapListenerId_ = 0;
};
