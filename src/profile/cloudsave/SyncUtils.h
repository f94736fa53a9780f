#pragma once
// The cloud save's bookkeeping in the preferences store: the local version of each save id, the
// id of the last save, the account ids held back or waiting for a device link, the forced first
// save and the batch-save gate.
#include <array>
#include <string>
#include <string_view>

#include "backend/messages/DeviceType.h"
#include "profile/AccountType.h"

class SyncUtils {
public:
    using DeviceType = VaskClientLib::Data::DeviceType;

    static int GetVersionByID(std::string_view id);
    static void SaveVersionByID(std::string_view id, int version);
    static void ResetVersionByID(std::string_view id) { SaveVersionByID(id, 0); }

    // The device's unique identifier when none was stored.
    static std::string GetLastSyncID();
    static void SetLastSyncID(std::string_view id);

    static void PreventId(std::string_view id);
    static std::string GetPreventId();
    static bool HasPreventID() { return !GetPreventId().empty(); }
    static void DeletePreventID() { PreventId(""); }

    static bool IsForceReverting();
    static void SetForceRevertingState(int state);

    static void MissLinkID(std::string_view id);
    static std::string GetMissLinkID();
    static bool HasMissLinkID() { return !GetMissLinkID().empty(); }
    static void DeleteMissLinkID() { MissLinkID(""); }

    static void SaveLinkValidateId(std::string_view id);
    static std::string GetLinkValidateId();
    static void DeleteLinkValidateId() { SaveLinkValidateId(""); }

    // The batch gate: true, and the current local time stored under id + "date", when more than
    // `seconds` have passed since the time stored there. An id with no stored date (or one that
    // cannot be read) opens the gate, so its first batch save goes out and starts the count.
    static bool IsSendDurationPassed(std::string_view id, int seconds);

    static const std::string& GetDeviceId();
    static bool IsNetworkAvailable();
    // {Facebook id, Google id, Game Center id} with `id` in the slot of `type`, the others empty.
    static std::array<std::string, 3> GetIdListByAccountType(AccountType type, std::string_view id);
    static DeviceType GetDeviceTypeByAccountType(AccountType type) {
        return type == AccountType::Facebook ? DeviceType::FACEBOOK : DeviceType::WINDOW;
    }
};
