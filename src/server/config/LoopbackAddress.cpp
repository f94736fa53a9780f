#include "server/config/LoopbackAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <charconv>

namespace server::config {

bool IsLoopbackHost(const std::string& host) {
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

HostPort ParseLoopbackHostPort(std::string_view hostPort, int defaultPort, const std::string& shown) {
    HostPort out;
    std::string host;
    std::string_view port;
    if (!hostPort.empty() && hostPort.front() == '[') {
        const size_t close = hostPort.find(']');
        if (close == std::string_view::npos) {
            out.error = shown + ": the host's ] is missing";
            return out;
        }
        host = std::string(hostPort.substr(1, close - 1));
        hostPort.remove_prefix(close + 1);
        if (!hostPort.empty() && hostPort.front() == ':') {
            port = hostPort.substr(1);
        } else if (!hostPort.empty()) {
            out.error = shown + ": nothing may follow the host but :PORT";
            return out;
        }
    } else {
        const size_t colon = hostPort.rfind(':');
        // Without a colon, substr(0, npos) keeps the whole text as the host.
        host = std::string(hostPort.substr(0, colon));
        if (colon != std::string_view::npos) port = hostPort.substr(colon + 1);
    }
    if (host == "localhost") host = "127.0.0.1";  // never a name look-up
    if (!IsLoopbackHost(host)) {
        out.error = shown + " is not on a loopback address; this server connects to nothing off its own machine";
        return out;
    }
    out.port = defaultPort;
    if (!port.empty()) {
        int number = 0;
        // The end check refuses trailing text such as "80x"; an overflowing number comes back
        // through ec.
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
        if (ec != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535) {
            out.error = shown + ": the port is not a number from 1 to 65535";
            return out;
        }
        out.port = number;
    }
    out.host = std::move(host);
    return out;
}

}  // namespace server::config
