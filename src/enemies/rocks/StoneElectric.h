#pragma once
// The electric rock: a rock in every way, with one more look, its crackle (`electronic`).
#include "enemies/rocks/Stone.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class StoneElectric : public Stone {
public:
    engine::Ref<engine::GameObject> electronic;
};
