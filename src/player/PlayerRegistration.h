#pragma once
// The player's ship, bullet, debuff and screen-effect templates.
class Registrar;

void RegisterPlayer(Registrar& registrar);
