#pragma once
// HTTP exchanges over libcurl's multi interface. Nothing here blocks: Send() only queues the
// transfer, and WebRequest::PollAll(), called once per frame by the frame loop, moves every
// transfer forward and completes the operations that have finished. A routine awaits the
// operation returned by Send(). Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AsyncOperation.h"

namespace engine::net {

enum class HttpMethod { GET, POST, PUT, HEAD, DELETE };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The bytes of a response body, kept whole.
struct DownloadHandler {
    std::vector<uint8_t> data;

    std::string text() const { return std::string(data.begin(), data.end()); }
};

class WebRequestOperation;

// What an answer may bring unless the request says otherwise: more than any reply this game
// reads, far less than a hostile server could send.
inline constexpr std::size_t kDefaultMaxBodyBytes = std::size_t{1} << 20;
// Every header line of one answer together.
inline constexpr std::size_t kMaxHeaderBytes = std::size_t{64} << 10;

class WebRequest {
public:
    WebRequest(HttpMethod requestMethod, std::string requestUrl) : method(requestMethod), url(std::move(requestUrl)) {}

    static WebRequest Get(std::string url) { return WebRequest(HttpMethod::GET, std::move(url)); }
    static WebRequest Post(std::string url, std::vector<uint8_t> body);

    // Adds a header, or replaces an earlier one of the same name (names compare without case).
    void SetRequestHeader(std::string name, std::string value);

    // Queues the transfer; the returned operation completes during a later PollAll().
    // The request itself may be dropped or reused once sent: the operation keeps a copy.
    // Only this machine is ever asked: an address whose host is not loopback (see
    // IsLoopbackUrl) completes at once as a ConnectionError naming the refusal, without a
    // name look-up or a connection; a redirect elsewhere ends the same way, and proxies set in
    // the environment are not used.
    std::shared_ptr<WebRequestOperation> Send() const;

    // True for an http or https address whose host is "localhost", an IPv4 address in
    // 127.0.0.0/8 or the IPv6 address ::1.
    static bool IsLoopbackUrl(std::string_view url);

    HttpMethod method;
    std::string url;
    std::vector<uint8_t> body;
    HttpHeaders headers;
    int timeoutSeconds = 0;  // whole exchange; 0 = no limit
    // The most body bytes kept. A longer answer is cut there (nothing more is read) and
    // completes as a DataProcessingError that names the limit.
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
    // Only the status line and headers are wanted: the transfer ends when the body begins, and
    // completes as it would have with an empty body.
    bool headersOnly = false;

    // Moves every transfer in flight forward without waiting. Never throws.
    static void PollAll();
    // Lock-step mode (tests and the headless pilot, whose frames run far faster than real
    // time): the frame's poll first waits, up to `maxWaitMs` of wall time, until every exchange
    // in flight has ended, so an answer from this machine always arrives on the next frame.
    // 0 switches it off (the player's real-time run never waits).
    static void SetLockStep(int maxWaitMs);
    // The frame loop's poll: PollAll, after the lock-step wait when that is on.
    static void PollForFrame();
    static std::size_t InFlight();
    // Aborts every transfer in flight (shutdown, test teardown).
    static void AbortAll();
};

class WebRequestOperation : public AsyncOperation {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    ~WebRequestOperation() override;
    WebRequestOperation(const WebRequestOperation&) = delete;
    WebRequestOperation& operator=(const WebRequestOperation&) = delete;

    Result result() const { return result_; }
    bool isNetworkError() const { return result_ == Result::ConnectionError; }
    bool isHttpError() const { return result_ == Result::ProtocolError; }
    // HTTP status of the final response; 0 when none arrived.
    long responseCode() const { return responseCode_; }
    // For a network failure libcurl's own text ("Couldn't connect to server"); for an HTTP
    // error the response's status line ("HTTP/1.1 404 Not Found"); empty on success.
    const std::string& error() const { return error_; }
    const DownloadHandler& downloadHandler() const { return download_; }
    // Headers of the final response (after redirects), in the order received.
    const HttpHeaders& responseHeaders() const { return responseHeaders_; }
    // The first header of that name, compared without case; empty when absent.
    std::string GetResponseHeader(std::string_view name) const;
    const std::string& url() const { return url_; }

    // Stops the transfer now; the operation completes as a ConnectionError "Request aborted".
    // Does nothing once the operation has completed.
    void Abort();

private:
    friend class WebRequest;
    friend struct TransferRegistry;
    struct Transfer;

    explicit WebRequestOperation(std::string url);
    // Called by the pump when libcurl reports the transfer done.
    void Finish(int curlCode);

    std::string url_;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::string statusLine_;
    DownloadHandler download_;
    HttpHeaders responseHeaders_;
    std::unique_ptr<Transfer> transfer_;
};

using WebRequestOperationPtr = std::shared_ptr<WebRequestOperation>;

}  // namespace engine::net
