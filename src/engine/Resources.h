#pragma once
// Object templates ("prefabs") registered under their resource path, and data files under the
// resource folder, both loaded by path without extension.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/RegistrationSite.h"

namespace engine {

class GameObject;
class Transform;

// A template builds a fresh copy onto the root object it is given (name already set).
struct Template {
    std::string path;
    std::string name;  // the last segment of the path
    std::function<void(GameObject& root)> build;
};

class Resources {
public:
    // Adds the template at `path`. A path already registered from another call site is refused
    // with an error naming both sites (false); the same site again replaces its own entry.
    static bool RegisterTemplate(const std::string& path, std::function<void(GameObject& root)> build,
                                 CallSite where = CallSite::current());
    // A deliberate override of a registered template (or a plain registration when there is none).
    static void ReplaceTemplate(const std::string& path, std::function<void(GameObject& root)> build,
                                CallSite where = CallSite::current());
    static bool HasTemplate(std::string_view path);
    // Every registered template path, sorted.
    static std::vector<std::string> TemplatePaths();
    static void ClearTemplates();

    // The template at `path`, or nullptr with a logged error.
    static const Template* Load(std::string_view path);
    // The text of the data file at `path` (tried with .json, .txt, .bytes and as given), or
    // nothing with a logged error. Paths never leave the resource folder.
    static std::optional<std::string> LoadText(std::string_view path);
    // The same without the error line, for optional files.
    static std::optional<std::string> TryLoadText(std::string_view path);

    // The resource folder: $VOIDRUSH_RESOURCES, else the one beside the sources.
    static const std::string& root();
    static void SetRoot(std::string root);
};

// Builds a copy of the template, named after it with "(Clone)" appended, as engines name copies.
GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Loads the template at `path` and instantiates it; nullptr (logged) when there is none.
GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);

}  // namespace engine
