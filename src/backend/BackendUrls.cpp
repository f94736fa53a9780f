/*
 * Joins a configured base address to an endpoint path; a base made only of slashes counts as
 * empty.
 */
#include "backend/BackendUrls.h"

namespace backend_urls {

std::string Endpoint(std::string_view key, std::string_view path) {
    std::string base = WebServiceConfig::Get(key);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base.empty() ? std::string() : base + std::string(path);
}

}  // namespace backend_urls
