#pragma once
// The event screen: only what other screens call; its own content is not built yet.
#include "framework/Singleton.h"

class Manager : public Singleton<Manager> {
public:
    // Goes back one level; from the main view to "Home".
    void Back();
};
