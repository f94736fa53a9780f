/*
 * Cycles ship pictures in an endless coroutine that ends only when cancelled, so starting and
 * stopping both cancel whatever runs first; two shuffles would otherwise fight over the one
 * avatar.
 */
#include "pvp/RandomShip.h"

#include "engine/Random.h"
#include "framework/ImageChange.h"
#include "profile/ItemManager.h"

void RandomShip::RandomShipAnimate() {
    if (ItemManager::isReplayPvP) return;
    StopAllCoroutines();
    StartCoroutine(Shuffle());
}

void RandomShip::StopRandomShip(int shipIndex) {
    StopAllCoroutines();
    // The index counts from zero and pictures from one: index 4 shows picture 5.
    ShowPicture(shipIndex + 1);
}

engine::Routine RandomShip::Shuffle() {
    for (;;) {
        ShowPicture(engine::Random::Range(1, 11));
        co_await engine::WaitForSeconds{kShuffleSeconds};
    }
}

void RandomShip::ShowPicture(int picture) {
    shownPicture = picture;
    if (ImageChange* avatar = shipAvatar.get()) avatar->ChangeImage(picture);
}
