#pragma once
// The social screens: the login and invite reward popup.
class Registrar;

void RegisterSocial(Registrar& registrar);
