#pragma once
// The round clock: in ordinary rounds the whole seconds played, counted while the round is
// Playing; in PvP the remaining match seconds the match clock pushes to it.
#include <string>

#include "engine/Component.h"

class TimeController : public engine::Component {
public:
    int timebonus = 0;
    // PvP: the largest remaining-seconds value received, the match length as this client saw it.
    int matchTime = 0;
    void Update() override;
    // One more second played.
    void TimeUp() { ++timebonus; }
    // The match clock's remaining whole seconds, as decimal text; text that is not a number
    // leaves the clock as it was.
    void UpdatePvPRemainTime(const std::string& remainTime);

private:
    float acc_ = 0.0f;
};
