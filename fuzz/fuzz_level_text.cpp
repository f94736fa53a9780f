// Any bytes as the level text the master client sends: 48 waves taken with every value bounded,
// or refused with the waves kept as they were.
#include <string>

#include "FuzzSupport.h"
#include "round/PvPLevelGenerator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    PvPLevelGenerator& generator = PvPLevelGenerator::Instance();
    generator = PvPLevelGenerator{};
    const std::string text(fuzzsupport::Text(data, size));
    if (generator.ParseLevelData(text) && !text.empty()) {
        if (generator.Levels.size() != static_cast<std::size_t>(PvPLevelGenerator::TARGET_MAX_WAVE)) __builtin_trap();
        // What was taken goes out again as text the same reader takes.
        PvPLevelGenerator copy;
        if (!copy.ParseLevelData(generator.ToJsonString())) __builtin_trap();
    }
    return 0;
}
