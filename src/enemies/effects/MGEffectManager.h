#pragma once
// The impact-effect budget of the round: how many hit sparks and death blasts may be alive at
// once, and the one shared shield-break effect.
#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class ParticleSystem;
}

// Defined with the player's bullets: BulletImpact 0 (hit sparks), DeadExplosion 1 (death blasts).
enum class ImpactType : int;

// Caps how many impact effects of each kind may be alive at once. The maxima come from the
// game configuration's "maxImpactCount" object and are read once per run; the live counts
// restart with every round. A kind without a configured maximum is not capped.
class MGEffectManager {
public:
    static constexpr int kKinds = 2;
    static constexpr int kNoMax = -1;
    static constexpr const char* kShieldDisruptPath = "MG/FxEnemyShieldDisrupt";

    // Zeroes the counts (a new round), reads the maxima when none are stored yet and makes sure
    // the shared shield-break effect exists.
    static void Init();
    static bool isMaxImpactCount(ImpactType iType);
    static bool isMaxImpactCount(int iType);
    static void AddImpact(ImpactType iType);
    // Never goes below 0.
    static void RemoveImpact(ImpactType iType);
    // Moves the one shared shield-break effect to `position` and (re)starts it.
    static void PlayShieldDisruptEffect(engine::Vector3 position);

    static int impactCount(ImpactType iType);
    // kNoMax when the configuration gave no maximum for that kind.
    static int impactCountMax(ImpactType iType);
    // Bumped by every Init, so effects counted in an earlier round do not count out of this one.
    static int generation() { return generation_; }
    static engine::ParticleSystem* shieldDisruptEffect();

    // Stores the maxima of `config`'s "maxImpactCount" (keys are kind names, values decimal
    // integers, as numbers or text); bad entries are skipped with a warning. Replaces any stored.
    static void LoadMaxima(const nlohmann::json& config);
    // Forgets the maxima so the next Init reads the configuration again.
    static void ForgetMaxima();
    // "BulletImpact" / "DeadExplosion" -> kind index, -1 for any other name.
    static int ParseImpactType(const std::string& name);

private:
    static void EnsureResetHook();
    static void EnsureShieldDisruptEffect();
    static int Index(ImpactType iType);

    static inline std::array<int, kKinds> count_{};
    static inline std::array<int, kKinds> max_{kNoMax, kNoMax};
    static inline bool maximaLoaded_ = false;
    static inline int generation_ = 0;
    static inline engine::Ref<engine::ParticleSystem> shieldDisrupt_;
};
