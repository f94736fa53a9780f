#pragma once
// The shell's popups (dialogs, waiting, generic popups, the popup manager) and the flag sprites.
class Registrar;

void RegisterFramework(Registrar& registrar);
