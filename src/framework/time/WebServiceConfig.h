#pragma once
// Addresses of the public web services the shell reads (the web-time server, the geolocation
// service), kept in the data file "Config/WebServices" so that a build can point elsewhere
// without a code change. Tests override single entries.
#include <string>
#include <string_view>

class WebServiceConfig {
public:
    static constexpr std::string_view kWebTimeUrl = "webTimeUrl";
    static constexpr std::string_view kGeoIpUrl = "geoIpUrl";

    // The override, else the data file's entry, else the built-in address. A missing file or
    // one that is not a JSON object is reported once and the built-in addresses serve.
    static std::string Get(std::string_view key);

    static void Override(std::string_view key, std::string url);
    // Drops the overrides and forgets the data file, so the next Get reads it again.
    static void Reset();
};
