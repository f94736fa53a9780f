/*
 * Runs HTTP exchanges with this machine over one shared libcurl multi handle. Send sets up an easy
 * handle whose callbacks write straight into the operation's own fields, then lists the operation
 * in a process-wide registry. PollAll drives the listed transfers, lets Finish turn each ended one
 * into a result, and runs the completion callbacks after that. The loopback rule is applied to the
 * URL before queuing, then again at each name look-up and each socket opened. The registry has no
 * lock, so sending, polling and aborting belong on one thread, and an easy handle must leave the
 * multi handle before it is freed.
 */
#include "engine/net/WebRequest.h"

#include <chrono>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/Log.h"

namespace engine::net {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The length test has to come first: this form of std::equal reads as many characters from b
    // as a holds, so a shorter b would be read past its end.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Without the cast a byte above 127 could reach tolower as a negative int, which is
               // undefined behaviour.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Tells a header the caller listed, even with an empty value, from one that Send has to add
// itself.
bool HasHeader(const HttpHeaders& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return EqualsNoCase(h.first, name); });
}

// Returns a view into the same characters, so a caller that keeps the result must copy it. "
// text/plain\r\n" becomes "text/plain", and a line of nothing but blanks becomes empty.
std::string_view TrimLine(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

constexpr const char* kAbortedText = "Request aborted";
constexpr const char* kRefusedText = "Refused: only addresses on this machine (loopback) are asked";

// Expects the host as libcurl's URL parser returns it, which leaves the brackets around an IPv6
// literal.
bool IsLoopbackHost(std::string_view host) {
    if (EqualsNoCase(host, "localhost") || host == "[::1]") return true;
    in_addr v4{};
    return inet_pton(AF_INET, std::string(host).c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

// Judges the binary address a connection would really use, whatever name led to it. Families other
// than IPv4 and IPv6 are turned down.
bool IsLoopbackSocket(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
    }
    if (address->sa_family == AF_INET6) {
        const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        return IN6_IS_ADDR_LOOPBACK(&a) || (IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127);
    }
    return false;
}

// Filled by OnHeader. Both pointers lead into the operation that owns the transfer, so they stay
// valid as long as the transfer exists.
struct HeaderSink {
    HttpHeaders* headers = nullptr;
    std::string* statusLine = nullptr;
    // Raw size, line ends included, counted before any trimming.
    std::size_t bytes = 0;
    bool cut = false;  // the headers passed kMaxHeaderBytes
};

// State for OnBody. The cut flag is how Finish tells a deliberate stop from other write errors,
// since libcurl reports the same code for both.
struct BodySink {
    DownloadHandler* download = nullptr;
    std::size_t limit = kDefaultMaxBodyBytes;
    bool headersOnly = false;
    bool cut = false;  // the body passed the limit, or began when only headers were wanted
};

}  // namespace

// What libcurl needs to stay alive while a transfer runs.
struct WebRequestOperation::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // libcurl reads the request body from this buffer without copying it, so it must not change
    // once Send has set CURLOPT_POSTFIELDS.
    std::vector<uint8_t> body;
    HeaderSink sink;
    bool refused = false;  // a hook stopped a look-up or a connection outside loopback
    BodySink bodySink;

    // The easy handle goes first because it still refers to the header list, which libcurl does
    // not copy. By this time the handle must already be out of the multi handle.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// Every transfer in flight, owned here so that an operation nobody awaits still finishes.
struct TransferRegistry {
    CURLM* multi = nullptr;
    // Remembers a failed start, so that later sends fail at once instead of trying and logging
    // again.
    bool initFailed = false;
    // True for the whole of PollAll, completion callbacks included, which turns a nested PollAll
    // into a no-op.
    bool polling = false;
    // Holds an operation from the moment its handle joins the multi handle until Detach or
    // AbortAll takes it out.
    std::vector<std::shared_ptr<WebRequestOperation>> inFlight;
    std::vector<std::shared_ptr<WebRequestOperation>> finished;  // reused between polls

    static TransferRegistry& Get() {
        static TransferRegistry registry;
        return registry;
    }

    ~TransferRegistry() {
        // Process exit: drop transfers quietly, no callbacks into a world being torn down.
        for (auto& op : inFlight) {
            // Each easy handle leaves the multi handle before the reset below frees it, and the
            // multi handle itself is cleaned up last.
            if (op->transfer_ && multi) curl_multi_remove_handle(multi, op->transfer_->easy);
            op->transfer_.reset();
        }
        inFlight.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    // Starts libcurl on first use. Returns null after a failure, which Send turns into a failed
    // operation.
    CURLM* Multi() {
        if (!multi && !initFailed) {
            if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK || !(multi = curl_multi_init())) {
                initFailed = true;
                Log::Error("WebRequest: libcurl could not be initialised");
            }
        }
        return multi;
    }

    // Takes the operation out of the multi handle and the in-flight list; the returned
    // pointer keeps it alive for the caller.
    std::shared_ptr<WebRequestOperation> Detach(WebRequestOperation* op) {
        std::shared_ptr<WebRequestOperation> kept;
        auto it = std::find_if(inFlight.begin(), inFlight.end(),
                               [op](const auto& p) { return p.get() == op; });
        if (it != inFlight.end()) {
            // Moved out before the erase, because the list may hold the last reference and the
            // caller still works with the raw pointer. The result stays null if the operation was
            // not listed.
            kept = std::move(*it);
            inFlight.erase(it);
        }
        // Needs transfer_ to be set still, so callers reset it only after Detach.
        if (op->transfer_ && multi) curl_multi_remove_handle(multi, op->transfer_->easy);
        return kept;
    }

    // Before every name look-up, redirects included: the address being fetched must be
    // loopback, so no query for another host ever leaves the machine.
    static int OnResolverStart(void*, void*, void* user) {
        auto* transfer = static_cast<WebRequestOperation::Transfer*>(user);
        char* current = nullptr;
        // After a redirect this is the new target, not the address first asked for. The string
        // belongs to the easy handle and must not be freed here.
        curl_easy_getinfo(transfer->easy, CURLINFO_EFFECTIVE_URL, &current);
        if (current && WebRequest::IsLoopbackUrl(current)) return 0;
        // A non-zero return ends the transfer with a general libcurl error, so the flag is what
        // lets Finish name the real reason.
        transfer->refused = true;
        return 1;
    }

    // The last line: whatever name was looked up, only a loopback socket is opened.
    static curl_socket_t OnOpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
        auto* transfer = static_cast<WebRequestOperation::Transfer*>(user);
        if (!IsLoopbackSocket(&address->addr)) {
            transfer->refused = true;
            return CURL_SOCKET_BAD;
        }
        // This hook replaces libcurl's own socket call, so it has to create the socket itself.
        // SOCK_CLOEXEC keeps the descriptor from passing to a program started with exec.
        return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    }

    // Keeps an exception from one callback from ending the loops in PollAll and AbortAll, which
    // still have other operations to complete.
    static void CompleteSafely(WebRequestOperation& op) {
        try {
            op.Complete();
        } catch (const std::exception& e) {
            Log::Error(std::string("WebRequest: completion callback threw: ") + e.what());
        } catch (...) {
            Log::Error("WebRequest: completion callback threw");
        }
    }
};

namespace {

// Returning fewer bytes than given makes libcurl end the transfer with a write error.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t n = size * count;
    std::vector<uint8_t>& kept = sink->download->data;
    // A body of exactly the limit passes. With a limit of 10, 8 bytes kept and 5 arriving, 13 is
    // too many: the first 2 are stored and the transfer ends.
    if (sink->headersOnly || kept.size() + n > sink->limit) {
        sink->cut = true;
        if (!sink->headersOnly) kept.insert(kept.end(), data, data + (sink->limit - kept.size()));
        return 0;
    }
    // A failed allocation becomes a short count, since an exception must not unwind through
    // libcurl's C code. cut stays false, so Finish gives libcurl's own text and not the size
    // message.
    try {
        kept.insert(kept.end(), data, data + n);
    } catch (...) {
        return 0;
    }
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<HeaderSink*>(user);
    const size_t n = size * count;
    sink->bytes += n;
    // Exactly kMaxHeaderBytes, 65536, is still accepted; one byte more ends the transfer.
    if (sink->bytes > kMaxHeaderBytes) {
        sink->cut = true;
        return 0;
    }
    try {
        // libcurl's buffer is not null-terminated and lasts only for this call, hence the explicit
        // length and the string copies below.
        std::string_view line = TrimLine(std::string_view(data, n));
        if (line.substr(0, 5) == "HTTP/") {
            // A new response (after a redirect or an interim 1xx): only the last one counts.
            sink->headers->clear();
            sink->statusLine->assign(line);
        } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
            sink->headers->emplace_back(std::string(TrimLine(line.substr(0, colon))),
                                        std::string(TrimLine(line.substr(colon + 1))));
        }
    } catch (...) {
        return 0;
    }
    return n;
}

}  // namespace

WebRequest WebRequest::Post(std::string url, std::vector<uint8_t> body) {
    WebRequest request(HttpMethod::POST, std::move(url));
    request.body = std::move(body);
    return request;
}

// A replaced header keeps its place and the spelling it was first given. Only the first match
// changes, which matters if duplicates were pushed into the public list directly.
void WebRequest::SetRequestHeader(std::string name, std::string value) {
    for (auto& h : headers) {
        if (EqualsNoCase(h.first, name)) {
            h.second = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
}

// Uses libcurl's own parser so that this check and the transfer read an address alike. Whatever
// cannot be parsed counts as not loopback, and with flags of 0 an address without a scheme is not
// completed by guesswork.
bool WebRequest::IsLoopbackUrl(std::string_view address) {
    CURLU* parts = curl_url();
    if (!parts) return false;
    bool loopback = false;
    if (curl_url_set(parts, CURLUPART_URL, std::string(address).c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            loopback = (EqualsNoCase(scheme, "http") || EqualsNoCase(scheme, "https")) && IsLoopbackHost(host);
        }
        // curl_url_get hands out copies that the caller frees. host is still null if the scheme
        // could not be read, and curl_free accepts that.
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parts);
    return loopback;
}

// Does not return null: a refusal or a failed set-up comes back as an operation that has already
// completed, its callbacks run before the caller receives it.
std::shared_ptr<WebRequestOperation> WebRequest::Send() const {
    std::shared_ptr<WebRequestOperation> op(new WebRequestOperation(url));
    // Only for use while the easy handle is not in the multi handle, because the reset frees it
    // without detaching. Until transfer_ is assigned, the local unique_ptr does the freeing.
    auto fail = [&](const char* text) {
        op->transfer_.reset();
        op->result_ = WebRequestOperation::Result::ConnectionError;
        op->error_ = text;
        TransferRegistry::CompleteSafely(*op);
        return op;
    };
    if (!IsLoopbackUrl(url)) {
        Log::Warning("WebRequest: refused \"" + url + "\": not an address on this machine");
        return fail(kRefusedText);
    }

    auto& registry = TransferRegistry::Get();
    CURLM* multi = registry.Multi();
    if (!multi) return fail(curl_easy_strerror(CURLE_FAILED_INIT));

    auto transfer = std::make_unique<WebRequestOperation::Transfer>();
    transfer->easy = curl_easy_init();
    if (!transfer->easy) return fail(curl_easy_strerror(CURLE_FAILED_INIT));
    transfer->body = body;
    CURL* easy = transfer->easy;

    // Both sinks write into the operation directly, so headers and body need no copying when the
    // transfer ends.
    transfer->sink = HeaderSink{&op->responseHeaders_, &op->statusLine_};
    transfer->bodySink = BodySink{&op->download_, maxBodyBytes, headersOnly};

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // A plain pointer that lets PollAll get from an easy handle back to its operation; the
    // in-flight list is what keeps the operation alive.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, op.get());
    // Stops libcurl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Following redirects relies on the two hooks set below, which check the new host and socket
    // at each hop.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->bodySink);
    // A declared length over the limit is refused before any of the body is read.
    if (!headersOnly) {
        // Left unset for headersOnly, where a large declared length would otherwise fail a request
        // that never wanted the body. A body that declares no length is held to the limit by
        // OnBody.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
    }
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer->sink);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");  // never a proxy from the environment
    curl_easy_setopt(easy, CURLOPT_RESOLVER_START_FUNCTION, &TransferRegistry::OnResolverStart);
    curl_easy_setopt(easy, CURLOPT_RESOLVER_START_DATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &TransferRegistry::OnOpenSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, transfer.get());
    if (timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));

    // An empty vector may return a null data(), and null POSTFIELDS would make libcurl ask a read
    // callback for the body. The static empty string gives it a valid address.
    static const char kEmpty[] = "";
    const char* bodyPtr = transfer->body.empty() ? kEmpty
                                                 : reinterpret_cast<const char*>(transfer->body.data());
    const bool sendsBody = method == HttpMethod::POST || method == HttpMethod::PUT;
    switch (method) {
        case HttpMethod::GET: curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L); break;
        // NOBODY also tells libcurl not to wait for a body, which changing only the verb would not
        // do.
        case HttpMethod::HEAD: curl_easy_setopt(easy, CURLOPT_NOBODY, 1L); break;
        case HttpMethod::POST: curl_easy_setopt(easy, CURLOPT_POST, 1L); break;
        // Only the verb changes here. The body is sent through the POSTFIELDS below, which on
        // their own would make this a POST.
        case HttpMethod::PUT: curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT"); break;
        case HttpMethod::DELETE: curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE"); break;
    }
    if (sendsBody) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, bodyPtr);
        // The explicit size lets the body contain zero bytes; otherwise libcurl would measure it
        // with strlen.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
    }

    // Only the caller's headers go out: libcurl's own form content type and its
    // "Expect: 100-continue" pause are switched off unless the caller asked for them.
    HttpHeaders outgoing = headers;
    if (sendsBody && !HasHeader(outgoing, "Content-Type")) outgoing.emplace_back("Content-Type", "");
    if (!HasHeader(outgoing, "Expect")) outgoing.emplace_back("Expect", "");
    for (const auto& [name, value] : outgoing) {
        // A name with nothing after the colon tells libcurl to leave that header out, so "Expect:"
        // removes it. A caller's header with an empty value is likewise left out, not sent empty.
        std::string line = value.empty() ? name + ":" : name + ": " + value;
        // Held in a separate variable because a failed append returns null while the old list
        // still exists and has to be freed by the transfer.
        curl_slist* next = curl_slist_append(transfer->headers, line.c_str());
        if (!next) return fail(curl_easy_strerror(CURLE_OUT_OF_MEMORY));
        transfer->headers = next;
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    // Only ownership moves, so easy and the addresses given to libcurl stay valid. It comes before
    // the add so that the operation owns the transfer from the moment it can run.
    op->transfer_ = std::move(transfer);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) return fail(curl_easy_strerror(CURLE_FAILED_INIT));
    registry.inFlight.push_back(op);
    return op;
}

void WebRequest::PollAll() {
    auto& registry = TransferRegistry::Get();
    // A completion callback that polls again must not walk the lists being walked here.
    if (registry.inFlight.empty() || registry.polling || !registry.multi) return;
    registry.polling = true;
    try {
        int running = 0;
        CURLMcode mc = curl_multi_perform(registry.multi, &running);
        if (mc != CURLM_OK) Log::Error(std::string("WebRequest: ") + curl_multi_strerror(mc));

        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(registry.multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            WebRequestOperation* op = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&op));
            const CURLcode code = msg->data.result;  // read before the handle goes
            if (!op) continue;
            // Keeps the operation alive through Finish, since the in-flight list may have held the
            // only reference.
            auto kept = registry.Detach(op);
            op->Finish(static_cast<int>(code));
            if (kept) registry.finished.push_back(std::move(kept));
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("WebRequest: ") + e.what());
    } catch (...) {
        Log::Error("WebRequest: unexpected failure while polling");
    }
    // Callbacks run only after libcurl's message queue has been drained.
    for (auto& op : registry.finished) TransferRegistry::CompleteSafely(*op);
    // Cleared while polling is still true. Callbacks may send new requests meanwhile, because
    // those go into inFlight and not into this list.
    registry.finished.clear();
    registry.polling = false;
}

namespace {
int lockStepMs = 0;
}  // namespace

void WebRequest::SetLockStep(int maxWaitMs) { lockStepMs = maxWaitMs > 0 ? maxWaitMs : 0; }

void WebRequest::PollForFrame() {
    auto& registry = TransferRegistry::Get();
    // With polling already true the inner PollAll would return at once and the loop would spin
    // until the deadline, so a call from a callback skips the wait.
    if (lockStepMs > 0 && !registry.polling && registry.multi) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockStepMs);
        // Requests sent by callbacks during the wait join the list and are waited for too, but the
        // deadline does not move.
        while (!registry.inFlight.empty() && std::chrono::steady_clock::now() < deadline) {
            int running = 0;
            // Gives newly added transfers a chance to open their sockets, so that the poll below
            // has something to wait on.
            curl_multi_perform(registry.multi, &running);
            int ready = 0;
            // Sleeps until a socket is ready (at most 1 ms), then lets PollAll complete.
            curl_multi_poll(registry.multi, nullptr, 0, 1, &ready);
            PollAll();
        }
    }
    PollAll();
}

std::size_t WebRequest::InFlight() { return TransferRegistry::Get().inFlight.size(); }

void WebRequest::AbortAll() {
    auto& registry = TransferRegistry::Get();
    // Taken out of the registry first, so that a callback may send a new request without changing
    // the list walked here or having that request aborted.
    auto aborted = std::move(registry.inFlight);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    registry.inFlight.clear();
    for (auto& op : aborted) {
        if (op->transfer_ && registry.multi) curl_multi_remove_handle(registry.multi, op->transfer_->easy);
        op->transfer_.reset();
        op->result_ = WebRequestOperation::Result::ConnectionError;
        op->error_ = kAbortedText;
    }
    // A second loop, so that all the operations have their final result before the first callback
    // runs; a callback that calls Abort on another one then finds nothing to do.
    for (auto& op : aborted) TransferRegistry::CompleteSafely(*op);
}

WebRequestOperation::WebRequestOperation(std::string url) : url_(std::move(url)) {}

// Defined here because the unique_ptr needs the full Transfer type to delete it, and the header
// only declares that type.
WebRequestOperation::~WebRequestOperation() = default;

std::string WebRequestOperation::GetResponseHeader(std::string_view name) const {
    for (const auto& [key, value] : responseHeaders_)
        if (EqualsNoCase(key, name)) return value;
    return {};
}

void WebRequestOperation::Abort() {
    if (result_ != Result::InProgress) return;
    // Holds this object until the function returns. The in-flight list may own the last reference,
    // and the lines below still use the members.
    auto kept = TransferRegistry::Get().Detach(this);
    transfer_.reset();
    result_ = Result::ConnectionError;
    error_ = kAbortedText;
    TransferRegistry::CompleteSafely(*this);
}

// Settles the result but does not complete the operation; PollAll does that later. The tests run
// from the most specific cause to the most general, because libcurl's code alone cannot tell a
// refusal or a cut from other failures.
void WebRequestOperation::Finish(int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    if (transfer_) curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &responseCode_);
    const BodySink* body = transfer_ ? &transfer_->bodySink : nullptr;
    const bool headersCut = transfer_ && transfer_->sink.cut;
    // Stopping at the first body byte is what headersOnly asks for, so it counts as a normal end.
    // The status is still judged below: a 404 ends as a ProtocolError.
    if (code == CURLE_WRITE_ERROR && body && body->cut && body->headersOnly) code = CURLE_OK;
    if (transfer_ && transfer_->refused) {
        result_ = Result::ConnectionError;
        error_ = kRefusedText;
        Log::Warning("WebRequest: refused a redirect from \"" + url_ + "\" to an address not on this machine");
    } else if (headersCut) {
        result_ = Result::DataProcessingError;
        error_ = "response headers larger than " + std::to_string(kMaxHeaderBytes) + " bytes";
    } else if ((code == CURLE_WRITE_ERROR && body && body->cut) || code == CURLE_FILESIZE_EXCEEDED) {
        result_ = Result::DataProcessingError;
        // CURLE_FILESIZE_EXCEEDED comes from a declared length over the limit, in which case
        // OnBody may never have run and cut is false.
        error_ = "response body larger than " + std::to_string(body ? body->limit : 0) + " bytes";
    } else if (code != CURLE_OK) {
        // A write error that gets this far was not caused by a limit; it comes from a callback
        // that could not store its data.
        result_ = (code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING)
                      ? Result::DataProcessingError
                      : Result::ConnectionError;
        error_ = curl_easy_strerror(code);
    } else if (responseCode_ >= 400) {
        result_ = Result::ProtocolError;
        error_ = statusLine_.empty() ? "HTTP " + std::to_string(responseCode_) : statusLine_;
    } else {
        result_ = Result::Success;
    }
    // Frees the easy handle, which PollAll has already detached. The body pointer above is invalid
    // from here on.
    transfer_.reset();
}

}  // namespace engine::net
