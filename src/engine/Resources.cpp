/*
 * Keeps a process-wide table of object templates by path and reads text files below a root folder.
 * Registration first settles who may hold a path through the claims map, then stores the builder;
 * Instantiate runs that builder on a new root object and attaches the parent afterwards. The text
 * loaders vet the path and then try a fixed list of extensions under root(). The state has no
 * locking, so calls must not overlap across threads.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include <ResourceDir.h>

namespace engine {

namespace {
struct ResourceState {
    std::map<std::string, Template, std::less<>> templates;
    // Has the same keys as templates: both registration calls write to the two maps and
    // ClearTemplates empties both.
    std::map<std::string, RegistrationClaim, std::less<>> claims;
    std::string root;
};
ResourceState& R() {
    static ResourceState r;
    return r;
}

// Refuses empty paths, a leading slash, backslashes and any segment that is exactly "..". So
// "a/../b" is refused while "a..b" passes, and a trailing slash just yields an empty last segment.
bool SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view seg = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (seg == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

// Binary mode keeps line endings as they are on disk. An empty file gives an empty string, while
// nullopt means that the file could not be opened.
std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

namespace {
void Store(const std::string& path, std::function<void(GameObject&)> build) {
    auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    R().templates[path] = Template{path, std::move(name), std::move(build)};
}
}  // namespace

bool Resources::RegisterTemplate(const std::string& path, std::function<void(GameObject&)> build,
                                 CallSite where) {
    RegistrationSite site = RegistrationSite::At(where);
    auto it = R().claims.find(path);
    if (it == R().claims.end()) {
        R().claims.emplace(path, RegistrationClaim{std::move(site), std::nullopt});
    } else if (it->second.Admits(site)) {
        // Take also forgets a replaced site. If B replaced A's template and A registers again, A
        // holds the path and a plain registration by B is refused from then on.
        it->second.Take(std::move(site));
    } else {
        Log::Error("Resources: template '" + path + "' is already registered by " + it->second.holder.Describe() +
                   "; refusing the second registration by " + site.Describe());
        return false;
    }
    Store(path, std::move(build));
    return true;
}

void Resources::ReplaceTemplate(const std::string& path, std::function<void(GameObject&)> build,
                                CallSite where) {
    RegistrationSite site = RegistrationSite::At(where);
    auto it = R().claims.find(path);
    if (it == R().claims.end()) {
        R().claims.emplace(path, RegistrationClaim{std::move(site), std::nullopt});
    } else {
        // Override remembers only the first site replaced: after A, B and C in turn, C holds the
        // path and A may still reclaim it, but B may not.
        it->second.Override(std::move(site));
    }
    Store(path, std::move(build));
}

std::vector<std::string> Resources::TemplatePaths() {
    std::vector<std::string> paths;
    for (const auto& [path, tpl] : R().templates) paths.push_back(path);
    return paths;
}

bool Resources::HasTemplate(std::string_view path) { return R().templates.find(path) != R().templates.end(); }

void Resources::ClearTemplates() {
    R().templates.clear();
    R().claims.clear();
}

const Template* Resources::Load(std::string_view path) {
    auto it = R().templates.find(path);
    if (it == R().templates.end()) {
        Log::Error("Resources: no template at '" + std::string(path) + "'");
        return nullptr;
    }
    // Points into the map, so it stays valid when other paths are added but dangles after
    // ClearTemplates. Registering the same path again changes the template behind it.
    return &it->second;
}

std::optional<std::string> Resources::TryLoadText(std::string_view path) {
    if (!SafeRelative(path)) return std::nullopt;
    std::string base = root() + "/" + std::string(path);
    // The first file that opens wins. "data/x" tries data/x.json before data/x, and "x.json" is
    // tried as x.json.json first and matches as given only at the end.
    for (const char* ext : {".json", ".txt", ".bytes", ""}) {
        if (auto text = ReadFile(base + ext)) return text;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // Checked here as well as in TryLoadText so that a refused path gets its own message instead
    // of "no text asset".
    if (!SafeRelative(path)) {
        Log::Error("Resources: refusing path outside the resource folder: '" + std::string(path) + "'");
        return std::nullopt;
    }
    auto text = TryLoadText(path);
    if (!text) Log::Error("Resources: no text asset at '" + std::string(path) + "'");
    return text;
}

const std::string& Resources::root() {
    auto& r = R();
    // The environment is read once and the result is kept, so later changes to the variable have
    // no effect. A variable that is set but empty counts as unset.
    if (r.root.empty()) {
        const char* env = std::getenv("VOIDRUSH_RESOURCES");
        r.root = env && *env ? env : VOIDRUSH_RESOURCE_DIR;
    }
    return r.root;
}

void Resources::SetRoot(std::string root) { R().root = std::move(root); }

GameObject* Instantiate(const Template& tpl, Transform* parent, bool worldPositionStays) {
    World::BeginConstruction();
    GameObject* g = GameObject::Create(tpl.name + "(Clone)", nullptr);
    if (tpl.build) tpl.build(*g);
    if (parent) g->transform()->SetParent(parent, worldPositionStays);
    World::EndConstruction();
    return g;
}

GameObject* Instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    World::BeginConstruction();
    GameObject* g = GameObject::Create(tpl.name + "(Clone)", nullptr);
    if (tpl.build) tpl.build(*g);
    if (parent) g->transform()->SetParent(parent, false);
    // Position and rotation come after the build and the parenting, so neither of those can
    // overwrite them.
    g->transform()->SetPosition(position);
    g->transform()->SetRotation(rotation);
    World::EndConstruction();
    return g;
}

GameObject* Instantiate(std::string_view path, Transform* parent) {
    const Template* t = Resources::Load(path);
    return t ? Instantiate(*t, parent) : nullptr;
}

}  // namespace engine
