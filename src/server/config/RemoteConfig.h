#pragma once
// Remote configuration: the operators' values by key, served whole as one JSON object of texts
// (GET /config/v1/values) with a version tag, so a client that already holds them gets a bare
// 304. Values are kept as the text the game converts itself, as the hosted service keeps them.
#include <map>
#include <string>

namespace server::web {
class Router;
}

namespace server {
class Store;
}

namespace server::config {

using Values = std::map<std::string, std::string>;

Values All(Store& store);
// Sets (or replaces) one value; the key is 1-100 bytes of letters, digits and '_'.
bool Set(Store& store, const std::string& key, const std::string& value, std::string& error);
bool IsKey(const std::string& key);

void AddRoutes(web::Router& http, Store& store);

}  // namespace server::config
