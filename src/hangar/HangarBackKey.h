#pragma once
// What the back key does on the hangar's screens and the menus it leads to: offer to quit at
// home, return from a menu to the level select or home, close an open ship panel.
class Registrar;

namespace hangar {

void RegisterHangarBackKeys(Registrar& registrar);

}  // namespace hangar
