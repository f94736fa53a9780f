#include "tools/ToolsRegistration.h"

#include "framework/Registrar.h"
#include "framework/SceneNames.h"

void RegisterTools(Registrar& registrar) {
    namespace s = scene_names;
    // Screens whose content arrives later.
    for (const char* name : {s::kDataTool, s::kBuffer}) registrar.Placeholder(name);
}
