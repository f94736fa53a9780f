#pragma once
// Templates of the other screens' popups that the shell opens or closes (pause, pause-for-advert,
// special modes, gun recommendation, spin). Their screens may register richer ones
// later; a later registration replaces these.
void RegisterNeighbourPopupTemplates();
