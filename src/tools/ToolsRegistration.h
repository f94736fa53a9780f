#pragma once
// The developer tools' scenes.
class Registrar;

void RegisterTools(Registrar& registrar);
