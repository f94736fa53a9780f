// Any bytes as a house-ad picture from the file host or the cache folder: a picture within the
// bound on its sides with pixels for every one of them, or nothing with a reason; whatever
// decodes encodes again and decodes to the same pixels.
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/image/PngCodec.h"
#include "services/FileCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    const auto decoded = platform::DecodePng(data, size, VASKPlugins::kMaxAdPictureSide);
    if (!decoded.picture) {
        if (decoded.error.empty()) std::abort();
        return 0;
    }
    const platform::Picture& p = *decoded.picture;
    if (p.width < 1 || p.height < 1 || p.width > VASKPlugins::kMaxAdPictureSide || p.height > VASKPlugins::kMaxAdPictureSide ||
        p.rgba.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4) {
        std::abort();
    }
    const auto again = platform::EncodePng(p);
    if (!again) std::abort();
    const auto round = platform::DecodePng(*again, VASKPlugins::kMaxAdPictureSide);
    if (!round.picture || round.picture->rgba != p.rgba) std::abort();
    return 0;
}
