#pragma once
// The event screen (completed with the event subsystem).
#include "framework/Singleton.h"

class Manager : public Singleton<Manager> {
public:
    // Goes back one level; from the main view to "Home".
    void Back();
};
