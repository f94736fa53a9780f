#pragma once
// What the back key does in rounds: close the round's popups, pause, leave a finished round or a
// multiplayer room through the round's own navigation.
class Registrar;

namespace game_round {

void RegisterRoundBackKeys(Registrar& registrar);

}  // namespace game_round
