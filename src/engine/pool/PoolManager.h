#pragma once
// The registry of pools by name. A Pool registers itself when it wakes and leaves when it is
// destroyed; World::Reset empties the registry.
#include <string_view>

namespace engine {

class Pool;

class PoolManager {
public:
    // The pool registered under `name`, else a new object of that name carrying one.
    static Pool* Create(std::string_view name);
    // The pool registered under `name`; nullptr with a logged error when there is none.
    static Pool* Get(std::string_view name);
    // The same without the error line.
    static Pool* Find(std::string_view name);
    static bool Has(std::string_view name) { return Find(name) != nullptr; }

    // Used by Pool. A second pool under a taken name is refused (logged).
    static bool Register(std::string_view name, Pool* pool);
    static void Unregister(const Pool* pool);
};

}  // namespace engine
