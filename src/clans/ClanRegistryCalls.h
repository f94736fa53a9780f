#pragma once
// The clan requests the general registry (backend/PeyroRequestBehaviour.h) holds: the clans folder
// adds one component of each to the registry's host and makes the sends behind the registry's
// clan entry points. Handed down at start-up.
void RegisterClanRegistryCalls();
