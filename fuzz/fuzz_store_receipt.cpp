// Any bytes as a store receipt sent to the server: refused, or read into parts that put back
// together give the receipt again, and verified only when its signature is the key's.
#include <cstddef>
#include <cstdint>
#include <string>

#include "backend/messages/StoreMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The receipt rule is the wire's own (engine-free, nothing logged): no world is needed.
    const std::string receipt(reinterpret_cast<const char*>(data), size);
    static const std::string kKey = "fuzz-receipt-key";
    const auto parsed = store_receipt::Parse(receipt);
    const bool verified = store_receipt::Verify(receipt, kKey);
    if (!parsed) {
        if (verified) __builtin_trap();
        return 0;
    }
    if (parsed->signedPart.rfind(parsed->productId + "." + parsed->transactionId + ".", 0) != 0) __builtin_trap();
    if (parsed->signedPart + "." + parsed->signature != receipt) __builtin_trap();
    if (parsed->issuedSeconds < 0) __builtin_trap();
    // The receipt signed again with the key verifies; a signature the key did not give does not.
    const std::string resigned = parsed->signedPart + "." + store_receipt::Sign(parsed->signedPart, kKey);
    if (resigned.size() <= 512 && !store_receipt::Verify(resigned, kKey)) __builtin_trap();
    if (verified != (parsed->signature == store_receipt::Sign(parsed->signedPart, kKey))) __builtin_trap();
    return 0;
}
