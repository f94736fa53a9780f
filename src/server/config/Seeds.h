#pragma once
// First-start data for the live-ops services, kept under resources/server/: rtdb/<Node>.json
// (each file one top-level node of the realtime tree) and remote_config.json (one object of
// key -> value). Every file is read and checked before anything is written, so a bad seed
// changes nothing and names the file at fault.
#include <string>

namespace server {
class Store;
}

namespace server::seeds {

struct Loaded {
    int nodes = 0;
    int values = 0;
    bool skipped = false;  // the database already held live-ops data
    std::string error;
};

// With `onlyIntoEmpty`, nothing is loaded when the tree or the configuration already holds data.
Loaded Load(Store& store, const std::string& dir, bool onlyIntoEmpty);

}  // namespace server::seeds
