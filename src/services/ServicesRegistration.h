#pragma once
// The platform services' popups (the house interstitial).
class Registrar;

void RegisterServices(Registrar& registrar);
