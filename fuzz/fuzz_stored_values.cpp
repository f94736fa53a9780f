// Any bytes as stored value texts (an edited or restored profile holds anything): the encoded
// counters decode to a number that is not negative, or to nothing; what a purchase grants, as the
// store keeps it with an open purchase, reads as itself or as nothing.
#include <cstdlib>

#include "FuzzSupport.h"
#include "liveops/InAppManager.h"
#include "profile/DecodeData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    for (const std::string& line : fuzzsupport::Lines(fuzzsupport::Text(data, size))) {
        if (const auto context = PurchaseContext::Decode(line)) {
            const auto again = context->Encode();
            if (!again || *again != line) std::abort();
        }
        const auto value = DecodeData::TryDecode(line);
        if (!value) continue;
        // A decoded counter is never negative. An edited text can decode above the storable
        // range (the counters' adds saturate for that); within it, what decodes must encode
        // back to a text that decodes to the same number.
        if (*value < 0) std::abort();
        if (*value <= DecodeData::MaxStorable() && DecodeData::TryDecode(DecodeData::Encode(*value)) != value) {
            std::abort();
        }
    }
    return 0;
}
