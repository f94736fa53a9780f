#pragma once
// A marker on enemy shot objects; it carries no data.
#include "engine/Component.h"

class EShoot : public engine::Component {};
