#pragma once
// The special drone and special ship popups the level select opens and the round's back key closes.
namespace hangar {

void RegisterSpecialModePopupTemplates();

}  // namespace hangar
