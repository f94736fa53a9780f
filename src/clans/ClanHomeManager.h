#pragma once
// The clan home screen: only its back action. Clan membership, lists and popups are not built yet.
#include "framework/Singleton.h"

class ClanHomeManager : public Singleton<ClanHomeManager> {
public:
    // Closes the last clan popup, else the chat panel, else goes home.
    void BackAction();
};
