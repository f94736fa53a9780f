#pragma once
// Marks the ship's fireball effect so the player bullet it rides on can find and release it.
#include "engine/Component.h"

class FireBallParticle : public engine::Component {};
