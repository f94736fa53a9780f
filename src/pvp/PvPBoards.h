#pragma once
// The player's stable id, under which the rooms, history, arena, clan rooms, tournaments and the
// PvP boards know this player.
#include <string>

class VeVUzUDuvevuRezid {
public:
    // The stored id under "currentID"; made when missing or a placeholder: the server's id for
    // this player when it has one, else 10 random characters.
    static std::string GetOrRandomUserId();
};
