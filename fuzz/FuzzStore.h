#pragma once
// The server store the server-side fuzz targets share: one in-memory database for the whole run,
// opened at the first input with every table made.
#include <memory>

#include "server/store/Store.h"

namespace fuzzsupport {

inline server::Store& SharedServerStore() {
    static std::unique_ptr<server::Store> store = server::Store::Open(":memory:").store;
    return *store;
}

}  // namespace fuzzsupport
