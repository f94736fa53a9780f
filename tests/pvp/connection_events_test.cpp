// The multiplayer connection's failures reported under their names: a service that turns the
// connection away at its upgrade because it holds all the players it can is
// "PhotonMaxCCUReach"; every failed connection is "OnConnectionFail" with its cause.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "engine/input/Device.h"
#include "framework/time/WebServiceConfig.h"
#include "pvp/PvPPhotonEventHandler.h"
#include "services/AnalysticManager.h"
#include "support/EngineTest.h"

namespace {

// A service on this machine at its limit of players: it answers every upgrade with 503, as a
// server that holds all the connections it can does.
class FullService {
public:
    // Binds to the loopback address and listens before the thread starts, so a client may connect
    // as soon as the constructor returns: the connection waits in the queue until it is accepted.
    FullService() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname then reads back the number that
        // url() needs.
        addr.sin_port = 0;
        const int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                const int c = ::accept(fd_, nullptr, nullptr);
                // Accept fails once the destructor has shut the listener down, and that ends the
                // loop.
                if (c < 0) break;
                // The request is read before the reply, because closing a socket with unread data
                // can reset the connection and lose the 503.
                char buf[2048];
                (void)::recv(c, buf, sizeof buf, 0);
                static constexpr char kFull[] =
                    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                (void)::send(c, kFull, std::strlen(kFull), MSG_NOSIGNAL);
                ::close(c);
                ++answered_;
            }
        });
    }
    // The flag alone would not end a thread blocked in accept, so the listener is shut down to
    // wake it. The join must come before the thread member is destroyed, or the program would
    // terminate.
    ~FullService() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url() const { return "ws://127.0.0.1:" + std::to_string(port_); }
    int answered() const { return answered_; }

private:
    int fd_ = -1;
    int port_ = 0;
    // Atomic because the service's thread and the test's thread both use them.
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    std::thread thread_;
};

// Counts the logged events with exactly this name.
int Count(const std::string& name) {
    int n = 0;
    for (const auto& e : AnalysticManager::Instance()->events()) n += e.name == name ? 1 : 0;
    return n;
}

class ConnectionEvents : public testsupport::EngineTest {};

TEST_F(ConnectionEvents, AServiceAtItsLimitIsReportedAsSuch) {
    FullService full;
    // The address has to be replaced before Connect, which is when the handler uses it.
    WebServiceConfig::Override(WebServiceConfig::kRoomsUrl, full.url());
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    PvPPhotonEventHandler* handler = PvPPhotonEventHandler::Instance();
    handler->Connect();
    // Frames let the handler process results, and the short sleep gives the service's thread real
    // time to answer. The loop gives up after 600 passes, at least 1.2 seconds.
    for (int i = 0; i < 600 && Count("PhotonMaxCCUReach") == 0; ++i) {
        StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GE(full.answered(), 1);
    // At least one and not exactly one, since the handler may try again before the loop sees the
    // event.
    EXPECT_GE(Count("PhotonMaxCCUReach"), 1);
    EXPECT_GE(Count("OnConnectionFail"), Count("PhotonMaxCCUReach")) << "each a failed connection all the same";
    // Disconnects while the service is still up; it is destroyed at the end of this scope.
    handler->Disconnect();
    StepFrames(2);
}

// A failed handshake is not enough: one that ends with the stream closing is not a full service,
// and only the text about the declined upgrade is. An empty cause counts as not full.
TEST(ConnectionCauses, OnlyADeclinedUpgradeMeansTheServiceIsFull) {
    const struct {
        const char* cause;
        bool full;
    } cases[] = {
        {"handshake failed: The WebSocket handshake was declined by the remote peer", true},
        {"cannot connect: Connection refused", false},
        {"connection lost: End of file", false},
        {"handshake failed: end of stream", false},
        {"disconnected", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PvPPhotonEventHandler::IsFullServerCause(c.cause), c.full) << c.cause;
}

}  // namespace
