// The two engine services the level-data readers touch, reduced to nothing so the fuzz targets
// link without the engine: logs are dropped and no resource exists.
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
void Log::Write(LogLevel, std::string_view) {}
std::optional<std::string> Resources::TryLoadText(std::string_view) { return std::nullopt; }
}  // namespace engine
