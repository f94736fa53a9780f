/*
 * Answers whether the device reports a network, and shows the offline notice itself, so a caller
 * need only stop on false.
 */
#include "social/Connection.h"

#include "engine/input/Device.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"

namespace social {

bool CheckConnection() {
    if (engine::Device::internetReachability() != engine::NetworkReachability::NotReachable) return true;
    // Without a dialog the answer is still false.
    if (DialogConfirm* dialog = DialogConfirm::Instance()) {
        dialog->Show(Localization::LocalizationManager::Instance()->GetLocalizedValue("msg_check_internet"));
    }
    return false;
}

}  // namespace social
