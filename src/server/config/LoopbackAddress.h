#pragma once
// The HOST:PORT part of an address this server connects to (its store, its Redis): the host must
// be a loopback address, as nothing this server does may reach off its own machine, and it is
// never looked up by name ("localhost" is taken as 127.0.0.1).
#include <string>
#include <string_view>

namespace server::config {

struct HostPort {
    std::string host;
    int port = 0;
    std::string error;  // why it was refused; empty when it is good
};

// `hostPort` is HOST, HOST:PORT, [IPV6] or [IPV6]:PORT; without a port, `defaultPort`. `shown`
// names the whole address in the reasons (never pass one that may hold a secret).
HostPort ParseLoopbackHostPort(std::string_view hostPort, int defaultPort, const std::string& shown);

bool IsLoopbackHost(const std::string& host);

}  // namespace server::config
