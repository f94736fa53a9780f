#pragma once
// The clan home screen (completed with subsystem 13).
#include "framework/Singleton.h"

class ClanHomeManager : public Singleton<ClanHomeManager> {
public:
    // Closes the last clan popup, else the chat panel, else goes home.
    void BackAction();
};
