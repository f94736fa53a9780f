#pragma once
class Registrar;

// The profile's popups: the restore question and the new-game confirmation.
void RegisterProfile(Registrar& registrar);
