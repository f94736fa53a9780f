#pragma once
// The store receipts (code 90): a purchase counts on the server (its VIP points, the
// subscription it bought) only once the receipt's signature checks out under the store's key,
// which comes from the server's settings, and only once per transaction, whoever sends it again.
#include <string>

namespace server::backend {
class DispatchTable;
}

namespace server::receipts {

// `storeKey` empty: no receipt can be checked, so every one is answered "not available" and
// nothing is counted.
void RegisterReceiptHandlers(backend::DispatchTable& table, const std::string& storeKey);

}  // namespace server::receipts
