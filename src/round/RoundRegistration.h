#pragma once
// The round's scenes, its popups (pause, pause-for-advert, save-me), pickups and back-key actions.
class Registrar;

namespace game_round {

void RegisterRound(Registrar& registrar);

}  // namespace game_round
