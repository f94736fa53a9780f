#pragma once
// The gun recommendation and the spin popups the home screen and the back key open and close.
void RegisterLiveOpsPopupTemplates();
