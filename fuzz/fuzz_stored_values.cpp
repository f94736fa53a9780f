// Any bytes as stored value texts (an edited or restored profile holds anything): the encoded
// counters decode to a storable number or to nothing.
#include <cstdlib>

#include "FuzzSupport.h"
#include "profile/DecodeData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    for (const std::string& line : fuzzsupport::Lines(fuzzsupport::Text(data, size))) {
        const auto value = DecodeData::TryDecode(line);
        if (!value) continue;
        if (*value > DecodeData::MaxStorable() || *value < DecodeData::MinStorable()) std::abort();
        // What decodes must encode back to a text that decodes to the same number.
        if (DecodeData::TryDecode(DecodeData::Encode(*value)) != value) std::abort();
    }
    return 0;
}
