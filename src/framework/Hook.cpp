/*
 * Builds the hook list on first call, so static hooks can register during start-up.
 */
#include "framework/Hook.h"

namespace hook_detail {

std::vector<Entry>& All() {
    static auto* all = new std::vector<Entry>;
    return *all;
}

}  // namespace hook_detail
