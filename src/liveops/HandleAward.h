#pragma once
// The remote-gift handler: takes the award in GAMESTATE::award (its title already checked and
// stored by the caller) as the pending one. Granting its reward sets belongs to the gift scene,
// which reads them from here.
#include <string>

#include "profile/GAMESTATE.h"

class HandleAward {
public:
    static void OK_Start() {
        Tit = GAMESTATE::award.Tit;
        ++started;
    }
    static inline std::string Tit;
    static inline int started = 0;
    static void ResetStatics() {
        Tit.clear();
        started = 0;
    }
};
