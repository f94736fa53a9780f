// Any bytes as a MessagePack answer, decoded into the shapes answers take: refused with a message
// or decoded, never a crash or an allocation the input's size does not justify.
#include <map>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/net/MsgPack.h"

namespace {
template <class T>
void Decode(const uint8_t* data, size_t size) {
    auto result = engine::net::TryUnpack<T>(data, size);
    (void)result;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    Decode<std::map<std::string, std::string>>(data, size);
    Decode<std::map<std::string, std::vector<int64_t>>>(data, size);
    Decode<std::vector<std::map<std::string, double>>>(data, size);
    Decode<std::vector<std::string>>(data, size);
    Decode<std::string>(data, size);
    Decode<int>(data, size);
    Decode<float>(data, size);
    Decode<bool>(data, size);
    return 0;
}
