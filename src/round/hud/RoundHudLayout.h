#pragma once
// The display layer a round scene gives its UIGameplay: a canvas with the pause button
// ("HUD/BtnPause") and the bottom bar ("HUD/BotContent") that holds the item buttons.
class UIGameplay;

namespace game_round {

void BuildRoundHud(UIGameplay& ui);

}  // namespace game_round
