#pragma once
// The waiting room's reveal of a random-ship match: the ship picture shuffles every 0.1 s until
// the room stops it on the ship the server assigned.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ImageChange;

class RandomShip : public engine::Component {
public:
    static constexpr float kShuffleSeconds = 0.1f;
    // Picture n shows ship n (1 to 10).
    engine::Ref<ImageChange> shipAvatar;
    int shownPicture = 0;

    // Starts the shuffle (not in a rematch: the player has seen the ship already).
    void RandomShipAnimate();
    // Ends the shuffle on the assigned ship (its number minus one).
    void StopRandomShip(int shipIndex);

private:
    engine::Routine Shuffle();
    void ShowPicture(int picture);
};
