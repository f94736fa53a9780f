#pragma once
// The clan screens.
class Registrar;

void RegisterClans(Registrar& registrar);
