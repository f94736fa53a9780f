#pragma once
// Control of many tweens at once, by target or id, and the library's frame update.
//
// A tween matches a target (or id) when it, or any tween inside it when it is a sequence, has
// that target (or id); the whole root tween is then affected. Each call returns how many root
// tweens it reached. A null target matches nothing. Transform shortcuts target their transform,
// so Kill(transform) is "kill every tween of this transform" and Pause/Play(transform) freeze
// and resume them.
#include <string_view>

#include "engine/Random.h"

namespace engine::tween {

int Kill(const void* target, bool complete = false);
int KillById(int id, bool complete = false);
int KillById(std::string_view id, bool complete = false);
int KillAll(bool complete = false);

int Pause(const void* target);
int PauseById(int id);
int PauseById(std::string_view id);
int PauseAll();

int Play(const void* target);
int PlayById(int id);
int PlayById(std::string_view id);
int PlayAll();

int Complete(const void* target);
int CompleteById(int id);
int CompleteById(std::string_view id);

// A string literal is an id, never a target: use the ById forms.
int Kill(const char*, bool = false) = delete;
int Pause(const char*) = delete;
int Play(const char*) = delete;
int Complete(const char*) = delete;

// Some alive, unfinished tween of the target exists (paused ones count).
bool IsTweening(const void* target);
bool IsTweeningId(int id);
bool IsTweeningId(std::string_view id);
bool IsTweening(const char*) = delete;

// Root tweens alive (paused and waiting ones included), and those of them playing.
int ActiveCount();
int PlayingCount();

// The stream that shakes draw from; reseeded to RandomStream::DefaultSeed when the world resets.
RandomStream& EffectRandom();

// Advances every tween by one frame. The world calls this in its tween phase (FramePhase::Update);
// benchmarks and tools that run without World::Step may call it directly.
void UpdateTweens(float deltaTime, float unscaledDeltaTime);

}  // namespace engine::tween
