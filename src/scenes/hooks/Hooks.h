#pragma once
// The calls the lower floors (the shell, the profile) make into the floors above them, handed
// down before anything runs: the game's registration and every test's engine reset install them.
// Each install sets every hook of its floor; installing again sets the same calls.
class Registrar;

namespace scenes {

void InstallHooks();
void InstallShellHooks();
void InstallProfileHooks();
void InstallGameplayFloorHooks();
// The calls the live-ops, hangar and competitions screens make into PvP, clans and chat.
void InstallFeatureFloorHooks();

// The shell's own screens (settings, about, message, name entry) and what back means on the
// rooms', competitions' and clans' screens.
void RegisterShellScreens(Registrar& registrar);
void RegisterBackKeyActions(Registrar& registrar);
// The back key's check of what stands over the screen, part of the shell's hooks.
void HandDownBackKey();

}  // namespace scenes
