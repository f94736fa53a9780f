#pragma once
// Where the backend's endpoints are. The addresses are settings of WebServiceConfig (the data file
// "Config/WebServices" or an override; `voidrush --server URL` points them all at the game's own
// server): a test server, two production hosts tried in turn, and the identity service. Each is a
// base address; an endpoint is the base followed by its path. An empty base means "not configured":
// the endpoint address is then empty too, and a request to it fails at once without leaving the
// machine.
#include <string>
#include <string_view>

#include "framework/time/WebServiceConfig.h"

namespace backend_urls {

inline constexpr std::string_view kTestServer = WebServiceConfig::kBackendTestUrl;
inline constexpr std::string_view kProductionHost1 = WebServiceConfig::kBackendHost1;
inline constexpr std::string_view kProductionHost2 = WebServiceConfig::kBackendHost2;
inline constexpr std::string_view kIdentity = WebServiceConfig::kBackendAuthUrl;
// The installation reports have a test server and one production host of their own.
inline constexpr std::string_view kReportTestServer = WebServiceConfig::kReportTestUrl;
inline constexpr std::string_view kReportHost = WebServiceConfig::kReportUrl;

inline constexpr std::string_view kGeneralApiPath = "/api1/as/pack";
inline constexpr std::string_view kReportsPath = "/api1/tolvar/pack";
inline constexpr std::string_view kClanPath = "/api1/krendle/pack";

// The base under `key` followed by `path`; empty when the base is not configured.
std::string Endpoint(std::string_view key, std::string_view path);

}  // namespace backend_urls
