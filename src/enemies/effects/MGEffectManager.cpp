/*
 * Counts the living impact effects of each kind against maxima from the game configuration, and
 * drives one shared particle effect. Impact effects report themselves through AddImpact and
 * RemoveImpact; neither enforces the cap, so a spawner has to ask isMaxImpactCount first. Init
 * opens a round by zeroing the counts and bumping the generation, and loads the maxima if none are
 * loaded yet. The state is static and outlives a world, so a reset hook clears it.
 */
#include "enemies/effects/MGEffectManager.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/render/ParticleSystem.h"
#include "player/ImpactType.h"
#include "round/GameManager.h"

namespace {

// The position in this table is the number of the ImpactType and also the slot in the count and
// maximum arrays, so the three must keep the same order.
constexpr const char* kKindNames[MGEffectManager::kKinds] = {"BulletImpact", "DeadExplosion"};

// A whole decimal number held by a JSON number or string; false for anything else.
bool ReadDecimal(const nlohmann::json& v, int& out) {
    // The range is checked in 64 bits before narrowing, so 3000000000 is refused instead of
    // wrapping. A fractional number such as 5.0 is neither an integer nor a string here and is
    // refused too.
    if (v.is_number_integer()) {
        const auto n = v.get<long long>();
        if (n < INT32_MIN || n > INT32_MAX) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    const char* first = s.data();
    const char* last = s.data() + s.size();
    while (first < last && *first == ' ') ++first;
    while (last > first && last[-1] == ' ') --last;
    // from_chars takes a minus sign but no plus, so the plus is stepped over by hand: " +12 "
    // reads as 12.
    if (first < last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, out);
    // The text must be used up to its end. For "12a" the result is false although `out` may
    // already hold 12, so callers must go by the result and not by `out`.
    return ec == std::errc() && ptr == last && first != last;
}

}  // namespace

// Called from both Init and LoadMaxima, whichever runs first; the static flag keeps the hook from
// being added twice.
void MGEffectManager::EnsureResetHook() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::World::AddResetHook([] {
        count_.fill(0);
        ForgetMaxima();
        shieldDisrupt_.Reset();
        // Counts on instead of returning to 0, so an effect counted before the reset cannot match
        // the number of a later round.
        ++generation_;
    });
}

// Gives -1 for a number outside the known kinds; the callers then leave such an effect uncounted
// and uncapped instead of indexing past the arrays.
int MGEffectManager::Index(ImpactType iType) {
    const int i = static_cast<int>(iType);
    return i >= 0 && i < kKinds ? i : -1;
}

int MGEffectManager::ParseImpactType(const std::string& name) {
    for (int i = 0; i < kKinds; ++i) {
        if (name == kKindNames[i]) return i;
    }
    return -1;
}

void MGEffectManager::ForgetMaxima() {
    max_.fill(kNoMax);
    maximaLoaded_ = false;
}

void MGEffectManager::LoadMaxima(const nlohmann::json& config) {
    EnsureResetHook();
    max_.fill(kNoMax);
    // Set before the configuration is examined, so a missing or bad one is reported once and not
    // read again at each Init. ForgetMaxima or a world reset allows another read.
    maximaLoaded_ = true;
    if (config.is_null()) {
        // The reader has already said why the file could not be read.
        engine::Log::Warning("Game configuration could not be read: impact effects are not capped");
        return;
    }
    const auto member = config.is_object() ? config.find("maxImpactCount") : config.end();
    if (!config.is_object() || member == config.end() || !member->is_object()) {
        engine::Log::Warning("Game configuration has no \"maxImpactCount\" object: impact effects are not capped");
        return;
    }
    for (auto it = member->begin(); it != member->end(); ++it) {
        const int kind = ParseImpactType(it.key());
        int value = 0;
        if (kind < 0) {
            engine::Log::Warning("maxImpactCount: unknown impact kind \"" + it.key() + "\" skipped");
        } else if (!ReadDecimal(it.value(), value) || value < 0) {
            engine::Log::Warning("maxImpactCount: value of \"" + it.key() + "\" is not a whole number >= 0, skipped");
        } else {
            // A maximum of 0 is valid: the kind then reports as full even with no effect alive.
            max_[static_cast<size_t>(kind)] = value;
        }
    }
    // Runs after the entries so that it catches kinds that were absent as well as those whose
    // value was skipped.
    for (int i = 0; i < kKinds; ++i) {
        if (max_[static_cast<size_t>(i)] == kNoMax) {
            engine::Log::Warning(std::string("maxImpactCount: no maximum for ") + kKindNames[i] + ", not capped");
        }
    }
}

void MGEffectManager::Init() {
    EnsureResetHook();
    count_.fill(0);
    // Goes together with zeroing the counts. An effect surviving from the last round holds the old
    // number, so its OnDisable skips RemoveImpact; otherwise it would lower a count it was never
    // added to, say from 3 to 2.
    ++generation_;
    if (!maximaLoaded_) LoadMaxima(GameManager::configGame());
    EnsureShieldDisruptEffect();
}

void MGEffectManager::EnsureShieldDisruptEffect() {
    if (shieldDisrupt_) return;
    // A missing template is passed over silently, and the next Init or PlayShieldDisruptEffect
    // tries again.
    if (!engine::Resources::HasTemplate(kShieldDisruptPath)) return;
    engine::GameObject* go = engine::Instantiate(kShieldDisruptPath);
    if (!go) return;
    auto* ps = go->GetComponent<engine::ParticleSystem>();
    if (!ps) ps = go->GetComponentInChildren<engine::ParticleSystem>();
    if (!ps) {
        engine::Log::Warning(std::string(kShieldDisruptPath) + " has no particle system");
        return;
    }
    shieldDisrupt_ = ps;
}

bool MGEffectManager::isMaxImpactCount(ImpactType iType) {
    const int i = Index(iType);
    if (i < 0) return false;
    const int max = max_[static_cast<size_t>(i)];
    // With a maximum of 3, a count of 2 still answers false and 3 answers true.
    return max != kNoMax && count_[static_cast<size_t>(i)] >= max;
}

bool MGEffectManager::isMaxImpactCount(int iType) { return isMaxImpactCount(static_cast<ImpactType>(iType)); }

void MGEffectManager::AddImpact(ImpactType iType) {
    if (const int i = Index(iType); i >= 0) ++count_[static_cast<size_t>(i)];
}

void MGEffectManager::RemoveImpact(ImpactType iType) {
    // A removal without a matching add stops at 0; a negative count would let extra effects past
    // the cap.
    if (const int i = Index(iType); i >= 0 && count_[static_cast<size_t>(i)] > 0) --count_[static_cast<size_t>(i)];
}

int MGEffectManager::impactCount(ImpactType iType) {
    const int i = Index(iType);
    return i < 0 ? 0 : count_[static_cast<size_t>(i)];
}

int MGEffectManager::impactCountMax(ImpactType iType) {
    const int i = Index(iType);
    return i < 0 ? kNoMax : max_[static_cast<size_t>(i)];
}

engine::ParticleSystem* MGEffectManager::shieldDisruptEffect() { return shieldDisrupt_.get(); }

void MGEffectManager::PlayShieldDisruptEffect(engine::Vector3 position) {
    EnsureShieldDisruptEffect();
    engine::ParticleSystem* ps = shieldDisrupt_.get();
    if (!ps) return;
    ps->transform()->SetPosition(position);
    if (!ps->gameObject()->activeSelf()) ps->gameObject()->SetActive(true);
    // There is only one instance, so a second break cuts the first short. Clearing drops the
    // particles still alive from the earlier burst before the new one starts.
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->Play(true);
}
