/*
 * Counts a number up or down frame by frame, shows a stored record, or blinks its children. Roll
 * or OnEnable sets the start, the end and the speed, and Update moves tmp along and writes its
 * whole part until it reaches the end or the time runs out. Fade and Fade2 call each other by
 * timer until fadeCout is used up.
 */
#include "round/endscreens/RollNumber.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"

namespace {

constexpr float kBlinkSeconds = 0.15f;

// The record is kept per level, under a key that ends in the level number; 0 when there is none.
int HighScore() { return engine::Prefs::GetInt(stored_keys::HIGH_SCORE + std::to_string(GameManager::levelScene), 0); }

}  // namespace

void RollNumber::Awake() { mTransform = transform(); }

void RollNumber::OnEnable() {
    tmp = static_cast<float>(begin);
    speed = static_cast<float>(end - begin);
    if (hightScore) {
        roll = false;
        if (mesh) mesh->SetText(std::to_string(HighScore()));
    }
    if (highWave) {
        roll = false;
        if (mesh) mesh->SetText(std::to_string(EndlessLevelGenerator::GetHighestWave()));
    }
}

void RollNumber::Update() {
    if (roll) return;
    sec += engine::Time::deltaTime();
    // Also protects a record shown by OnEnable: with begin and end both 0, Update stops here and
    // leaves the text alone.
    if (static_cast<int>(tmp) == end) return;
    tmp += engine::Time::deltaTime() * speed;
    // Ends the count on exactly the final value, whatever the frame times added up to.
    if (tmp <= 0.0f || sec >= timeRoll) {
        roll = true;
        begin = end;
        tmp = static_cast<float>(end);
    }
    // The text changes only when the whole number does.
    const int value = static_cast<int>(tmp);
    // hasShown_ lets the first write through even when the value is 0, which is what shown_ starts
    // with.
    if (mesh && (!hasShown_ || value != shown_)) {
        mesh->SetText(std::to_string(value));
        shown_ = value;
        hasShown_ = true;
    }
}

void RollNumber::Roll(int start, int finish, float time) {
    sec = 0.0f;
    roll = false;
    begin = start;
    tmp = static_cast<float>(start);
    end = finish;
    speed = static_cast<float>(finish - start);
    timeRoll = time;
}

void RollNumber::SetRoll() {
    roll = false;
    begin = 0;
    tmp = 0.0f;
}

void RollNumber::UpdateHighScore() {
    if (mesh) mesh->SetText(std::to_string(HighScore()));
    Fade();
}

void RollNumber::ShowChildren(bool on) {
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(on);
}

void RollNumber::Fade() {
    ShowChildren(false);
    Invoke("Fade2", kBlinkSeconds, [this] { Fade2(); });
}

void RollNumber::Fade2() {
    // From 5 the children are hidden five times and end up visible. A later call finds the counter
    // spent and blinks once.
    --fadeCout;
    ShowChildren(true);
    // Counting down past zero would blink for good on a second call.
    if (fadeCout > 0) Invoke("Fade", kBlinkSeconds, [this] { Fade(); });
}
