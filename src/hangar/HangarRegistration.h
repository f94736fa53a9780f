#pragma once
// The hangar's scenes (home, level select, upgrade, mode choosers), its popups and back-key actions.
class Registrar;

namespace hangar {

void RegisterHangar(Registrar& registrar);

}  // namespace hangar
