#pragma once
// The home screen's gift and message buttons (completed with live-ops).
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/Singleton.h"

class Giftcontrol : public Singleton<Giftcontrol> {
public:
    engine::Ref<engine::GameObject> btnMessage;
    engine::Ref<engine::GameObject> btnSubscription;
};
