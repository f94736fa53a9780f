#pragma once
// A loopback HTTP server for tests: binds 127.0.0.1 on a port the OS picks, answers on its own
// thread with scripted responses, and records every request it receives.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {
class WebRequestOperation;
}

namespace testsupport {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string method;
    std::string path;
    HeaderList headers;
    std::string body;

    // First header of that name, compared without case; empty when absent.
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
};

struct ScriptedResponse {
    enum class Kind {
        Reply,           // an HTTP answer
        DropConnection,  // read the request, then close the socket without a byte
        Garbage,         // read the request, answer bytes that are not HTTP, close
    };

    Kind kind = Kind::Reply;
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    HeaderList headers;
    int delayMs = 0;  // wait before answering (cut short when the server stops)

    static ScriptedResponse Reply(int status, std::string body = {});
    static ScriptedResponse Dropped();
    static ScriptedResponse Garbage();
    ScriptedResponse& WithHeader(std::string name, std::string value);
    ScriptedResponse& WithDelay(int ms);
};

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Script first, then take the URL: a dropped or garbage answer is served from a second,
    // raw socket listener, and url() points at it when the path is scripted so.
    std::string url(std::string_view path = "/") const;
    int port() const;

    // Answer for an exact path (query excluded); other paths get the default (200, empty).
    void Respond(std::string path, ScriptedResponse response);
    void RespondByDefault(ScriptedResponse response);

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Pumps the engine's HTTP client as the frame loop would until `op` is done, for at most 10 s of
// wall time, so that a hang fails the test instead of blocking it. True when it finished.
bool PumpUntilDone(const std::shared_ptr<engine::net::WebRequestOperation>& op);

}  // namespace testsupport
