// Loaded with LD_PRELOAD into the game by offline.sh: every connect() or send to an address outside
// loopback, and every name look-up of a host that is not local, is written as one line to the file
// named by $VOIDRUSH_NET_LOG. The calls then go on unchanged, so the game behaves as it would
// without the guard; the script fails when the file is not empty.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Appends one line to the log for a call that has been judged not local. It does nothing when the
// variable is unset or empty, or when the file can't be opened, so a logging failure does not stop
// the game's call. The file is opened and closed on each call, with no descriptor kept between
// calls. O_APPEND puts each line at the current end of the file, also when several processes write
// to it.
void Record(const char* what, const char* detail) {
    const char* path = std::getenv("VOIDRUSH_NET_LOG");
    if (!path || !*path) return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char line[512];
    const int n = std::snprintf(line, sizeof line, "%s %s (pid %d)\n", what, detail ? detail : "(null)",
                                static_cast<int>(getpid()));
    if (n > 0) {
        // snprintf returns the length the full text would have had, which can exceed the buffer.
        // With a 600-character name n is above 512, and 511 bytes are written: the part that fits,
        // without the terminator.
        const ssize_t ignored = write(fd, line, static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1);
        (void)ignored;
    }
    close(fd);
}

// Local sockets, loopback addresses and "no address" (a datagram socket's disconnect) are fine.
bool IsLocal(const sockaddr* addr, socklen_t len, char* text, size_t textSize) {
    // Filled in before any return, so the caller has printable text for families that get no
    // format of their own below.
    std::snprintf(text, textSize, "family %d", addr ? addr->sa_family : -1);
    // A length too short to hold the family field is treated like a missing address.
    if (!addr || len < static_cast<socklen_t>(sizeof(sa_family_t))) return true;
    switch (addr->sa_family) {
        case AF_UNIX:
        case AF_UNSPEC:
        case AF_NETLINK:
            return true;
        case AF_INET: {
            const auto* in = reinterpret_cast<const sockaddr_in*>(addr);
            inet_ntop(AF_INET, &in->sin_addr, text, static_cast<socklen_t>(textSize));
            std::snprintf(text + std::strlen(text), textSize - std::strlen(text), ":%u", ntohs(in->sin_port));
            return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
        }
        case AF_INET6: {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(addr);
            inet_ntop(AF_INET6, &in6->sin6_addr, text, static_cast<socklen_t>(textSize));
            // The port is set off by a word because IPv6 text contains colons itself.
            std::snprintf(text + std::strlen(text), textSize - std::strlen(text), " port %u", ntohs(in6->sin6_port));
            if (IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr)) return true;
            return IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr) && in6->sin6_addr.s6_addr[12] == 127;
        }
        default:
            return false;
    }
}

// No name at all (a service look-up), "localhost" and its sub-names, and loopback literals.
bool IsLocalName(const char* name) {
    if (!name || !*name) return true;
    const size_t n = std::strlen(name);
    constexpr const char kSuffix[] = ".localhost";
    if (strcasecmp(name, "localhost") == 0) return true;
    // The suffix is 10 characters, as sizeof also counts the terminator. For "a.localhost" n is 11
    // and the comparison starts at name + 1. The length test comes first so that the pointer can't
    // land before the start of a shorter name.
    if (n > sizeof kSuffix - 1 && strcasecmp(name + n - (sizeof kSuffix - 1), kSuffix) == 0) return true;
    in_addr v4{};
    if (inet_pton(AF_INET, name, &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, name, &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// A null address is skipped here, as when sendto is used on a connected socket; that destination
// was seen by connect.
void CheckAddress(const char* what, const sockaddr* addr, socklen_t len) {
    char text[128];
    if (addr && !IsLocal(addr, len, text, sizeof text)) Record(what, text);
}

void CheckName(const char* what, const char* name) {
    if (!IsLocalName(name)) Record(what, name);
}

}  // namespace

extern "C" {

// C linkage keeps the plain symbol name, which is what lets the dynamic linker bind the game's
// calls to this wrapper. The check runs first and the real call last, so the errno the caller
// reads is the one the real call left.
int connect(int fd, const sockaddr* addr, socklen_t len) {
    CheckAddress("connect", addr, len);
    // A function-local static is looked up on the first call and reused afterwards; its
    // initialisation is thread-safe.
    static auto real = Next<int (*)(int, const sockaddr*, socklen_t)>("connect");
    return real(fd, addr, len);
}

ssize_t sendto(int fd, const void* buf, size_t size, int flags, const sockaddr* addr, socklen_t len) {
    CheckAddress("sendto", addr, len);
    static auto real = Next<ssize_t (*)(int, const void*, size_t, int, const sockaddr*, socklen_t)>("sendto");
    return real(fd, buf, size, flags, addr, len);
}

ssize_t sendmsg(int fd, const msghdr* msg, int flags) {
    // The destination travels inside the message header, so the header must be non-null before it
    // is read.
    if (msg) CheckAddress("sendmsg", static_cast<const sockaddr*>(msg->msg_name), msg->msg_namelen);
    static auto real = Next<ssize_t (*)(int, const msghdr*, int)>("sendmsg");
    return real(fd, msg, flags);
}

int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** res) {
    CheckName("getaddrinfo", node);
    static auto real = Next<int (*)(const char*, const char*, const addrinfo*, addrinfo**)>("getaddrinfo");
    return real(node, service, hints, res);
}

hostent* gethostbyname(const char* name) {
    CheckName("gethostbyname", name);
    static auto real = Next<hostent* (*)(const char*)>("gethostbyname");
    return real(name);
}

hostent* gethostbyname2(const char* name, int af) {
    CheckName("gethostbyname2", name);
    static auto real = Next<hostent* (*)(const char*, int)>("gethostbyname2");
    return real(name, af);
}

int gethostbyname_r(const char* name, hostent* ret, char* buf, size_t buflen, hostent** result, int* h_errnop) {
    CheckName("gethostbyname_r", name);
    static auto real =
        Next<int (*)(const char*, hostent*, char*, size_t, hostent**, int*)>("gethostbyname_r");
    return real(name, ret, buf, buflen, result, h_errnop);
}

int gethostbyname2_r(const char* name, int af, hostent* ret, char* buf, size_t buflen, hostent** result,
                     int* h_errnop) {
    CheckName("gethostbyname2_r", name);
    static auto real =
        Next<int (*)(const char*, int, hostent*, char*, size_t, hostent**, int*)>("gethostbyname2_r");
    return real(name, af, ret, buf, buflen, result, h_errnop);
}

}  // extern "C"
