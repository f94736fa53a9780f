#pragma once
// The two live connections a round may leave open, as the home screen closes them: the
// multiplayer service (pvp/PvPPhotonEventHandler.h) and the chat service (chat/ChatHandler.h).
#include "chat/ChatHandler.h"
#include "pvp/PvPPhotonEventHandler.h"
