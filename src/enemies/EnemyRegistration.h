#pragma once
// The enemies' templates and the campaign's level and wave templates.
class Registrar;

void RegisterEnemies(Registrar& registrar);
