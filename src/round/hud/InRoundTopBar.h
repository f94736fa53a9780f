#pragma once
// Drives the round's currency bar: it slides down when the round leaves play (paused, lost,
// won, out of time) and back up when play resumes, hiding the round's quest progress while it
// is down. Tutorial rounds keep the bar where it is.
#include "engine/Component.h"
#include "engine/Object.h"
#include "profile/GoldInapp.h"

namespace game_round {

class InRoundTopBar : public engine::Component {
public:
    engine::Ref<GoldInapp> bar;
    void Update() override;
};

}  // namespace game_round
