#pragma once
// GET /cdn/<file>: the files of one folder (the house-ad configuration and pictures, the level
// and boss bundles), each with a version tag and a cache lifetime, so a client that holds the
// current copy gets a bare 304. Only plain file names in that folder are served: no folders, no
// way out of it.
#include <string>

namespace server::web {
class Router;
}

namespace server::cdn {

inline constexpr int kMaxAgeSeconds = 300;

// Letters, digits, '_', '-' and '.', not starting with '.', at most 128 bytes.
bool IsFileName(const std::string& name);

void AddRoutes(web::Router& http, std::string folder);

}  // namespace server::cdn
