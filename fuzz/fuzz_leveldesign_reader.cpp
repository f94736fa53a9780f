// Any bytes as a LevelDesign file: the reader must reject or read them, never crash or read out of
// bounds, and whatever it reads must be usable.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"

#include "enemies/leveldata/LevelDataReader.h"
#include "engine/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    engine::JsonResult doc = engine::TryParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!doc) return 0;
    auto result = leveldata::ReadLevelDesignFile(*doc.value);
    if (result.error) (void)result.error->Describe();
    return 0;
}
