/*
 * Runs the HTTP client against a scripted local server, or against a raw socket where a test needs
 * a refusal or a body of undeclared length. Sending a request returns a shared operation, and the
 * test pumps the client until that operation is done before it reads the result, status, headers
 * and body. In-flight requests are counted across the whole client rather than per test, so the
 * fixture clears them after each test. The expectations separate three kinds of failure: no usable
 * reply, an HTTP error status, and a reply over its size limit.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/net/WebRequest.h"
#include "support/TestHttpServer.h"

using engine::net::HttpMethod;
using engine::net::WebRequest;
using engine::net::WebRequestOperation;
using Result = engine::net::WebRequestOperation::Result;
using testsupport::PumpUntilDone;
using testsupport::ScriptedResponse;

namespace {

class HttpTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT has left the test early, and before the server member is destroyed.
    // A request still pending then neither outlives its server nor shows up in the next test's
    // InFlight count.
    void TearDown() override { WebRequest::AbortAll(); }
    testsupport::TestHttpServer server;
};

TEST_F(HttpTest, GetAndPostRoundTripBodiesAndHeaders) {
    // The explicit length of 9 is needed because the text starts with a zero byte: built from a
    // plain C string it would be empty, and the body comparison would prove nothing.
    const std::string binary("\x00\x01\xff reply", 9);
    server.Respond("/get", ScriptedResponse::Reply(200, binary)
                               .WithHeader("Date", "Tue, 15 Nov 1994 08:12:31 GMT")
                               .WithHeader("X-Extra", "yes"));
    server.Respond("/post", ScriptedResponse::Reply(201, "created"));

    WebRequest get = WebRequest::Get(server.url("/get?x=1"));
    get.SetRequestHeader("X-Token", "abc");
    auto getOp = get.Send();
    EXPECT_FALSE(getOp->isDone()) << "completes only inside PollAll";
    // The request counts as in flight from Send on, before the first poll.
    EXPECT_EQ(WebRequest::InFlight(), 1u);
    ASSERT_TRUE(PumpUntilDone(getOp));
    EXPECT_EQ(getOp->result(), Result::Success);
    EXPECT_EQ(getOp->responseCode(), 200);
    EXPECT_EQ(getOp->error(), "");
    EXPECT_EQ(getOp->downloadHandler().text(), binary);
    // Header names are looked up in another case than the server sent them, and an absent header
    // reads as an empty string.
    EXPECT_EQ(getOp->GetResponseHeader("date"), "Tue, 15 Nov 1994 08:12:31 GMT");
    EXPECT_EQ(getOp->GetResponseHeader("X-EXTRA"), "yes");
    EXPECT_EQ(getOp->GetResponseHeader("X-Missing"), "");
    EXPECT_EQ(WebRequest::InFlight(), 0u);

    // The zero byte in second place would shorten the body to one byte if any step treated it as a
    // C string.
    const std::vector<uint8_t> body{0x82, 0x00, 0xa4, 't', 'y', 'p', 'e', 0xff};
    WebRequest post = WebRequest::Post(server.url("/post"), body);
    post.SetRequestHeader("Content-Type", "application/json");
    post.timeoutSeconds = 5;
    auto postOp = post.Send();
    ASSERT_TRUE(PumpUntilDone(postOp));
    EXPECT_EQ(postOp->result(), Result::Success);
    EXPECT_EQ(postOp->responseCode(), 201);
    EXPECT_EQ(postOp->downloadHandler().text(), "created");

    // The GET was finished before the POST was sent, so the order of the recorded requests is
    // fixed. The recorded path leaves out the query: "/get?x=1" arrives as "/get".
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/get");
    EXPECT_EQ(requests[0].header("x-token"), "abc");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].body, std::string(body.begin(), body.end()));
    EXPECT_EQ(requests[1].header("Content-Type"), "application/json");
    // An Expect header would announce that the client waits for an interim reply before it sends
    // the body.
    EXPECT_FALSE(requests[1].hasHeader("Expect"));
}

// libcurl labels a POST body as form data when no type is given, so the client has to suppress
// that header itself. Just the recorded request matters here; the reply to "/p" is not checked.
TEST_F(HttpTest, PostWithoutContentTypeSendsNone) {
    auto op = WebRequest::Post(server.url("/p"), {1, 2, 3}).Send();
    ASSERT_TRUE(PumpUntilDone(op));
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_FALSE(server.requests()[0].hasHeader("Content-Type"));
}

// An error status is still a complete exchange: the code and body stay readable, and the error
// text is the status line rather than a libcurl message.
TEST_F(HttpTest, HttpErrorStatusIsProtocolErrorWithStatusLineAndBody) {
    struct Case {
        int status;
        const char* line;
    };
    for (const Case& c : {Case{404, "HTTP/1.1 404 Not Found"}, Case{500, "HTTP/1.1 500 Internal Server Error"}}) {
        // Both passes use the same path, so the second pass relies on the new script taking effect
        // over the first.
        server.Respond("/e", ScriptedResponse::Reply(c.status, "details"));
        auto op = WebRequest(HttpMethod::POST, server.url("/e")).Send();
        ASSERT_TRUE(PumpUntilDone(op));
        EXPECT_EQ(op->result(), Result::ProtocolError) << c.status;
        EXPECT_TRUE(op->isHttpError());
        EXPECT_EQ(op->responseCode(), c.status);
        EXPECT_EQ(op->error(), c.line);
        EXPECT_EQ(op->downloadHandler().text(), "details");
    }
}

TEST_F(HttpTest, RefusedConnectionCarriesCurlText) {
    // A bound socket that never listens: the kernel refuses connections to its port.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // The port stays zero, which lets the kernel choose a free one; getsockname then writes the
    // chosen port back into addr.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);

    // The descriptor stays open until the request is done, which keeps another process from taking
    // the port and answering.
    auto op = WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/").Send();
    ASSERT_TRUE(PumpUntilDone(op));
    ::close(fd);
    EXPECT_EQ(op->result(), Result::ConnectionError);
    EXPECT_TRUE(op->isNetworkError());
    // This is libcurl's own wording, so a library version that phrases it differently fails here
    // without any change in the client.
    EXPECT_EQ(op->error(), "Couldn't connect to server");
    // No status line was received, so the code stays 0.
    EXPECT_EQ(op->responseCode(), 0);
}

TEST_F(HttpTest, TimeOutAgainstSlowServer) {
    // The delay has to outlast the one-second limit set below, or the reply would win.
    server.Respond("/slow", ScriptedResponse::Reply(200, "late").WithDelay(8000));
    WebRequest request = WebRequest::Get(server.url("/slow"));
    request.timeoutSeconds = 1;
    auto op = request.Send();
    ASSERT_TRUE(PumpUntilDone(op));
    EXPECT_EQ(op->result(), Result::ConnectionError);
    EXPECT_EQ(op->error(), "Timeout was reached");
}

TEST_F(HttpTest, BrokenRepliesAreConnectionErrors) {
    for (auto script : {ScriptedResponse::Dropped(), ScriptedResponse::Garbage()}) {
        server.Respond("/bad", script);
        auto op = WebRequest::Get(server.url("/bad")).Send();
        ASSERT_TRUE(PumpUntilDone(op));
        EXPECT_EQ(op->result(), Result::ConnectionError) << op->error();
        EXPECT_FALSE(op->error().empty());
        EXPECT_EQ(op->responseCode(), 0);
    }
    // Two sends and exactly two recorded requests: neither broken reply led to a silent second
    // attempt.
    ASSERT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(server.requests()[1].path, "/bad");
}

TEST_F(HttpTest, AbortCompletesAtOnceAndOnlyOnce) {
    server.Respond("/slow", ScriptedResponse::Reply(200).WithDelay(8000));
    auto op = WebRequest::Get(server.url("/slow")).Send();
    int completions = 0;
    op->OnCompleted([&] { ++completions; });
    // One poll gives the client a chance to work on the transfer before it is aborted.
    WebRequest::PollAll();
    op->Abort();
    // Abort finishes the operation itself; no further poll is needed for the result or the
    // in-flight count.
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->result(), Result::ConnectionError);
    EXPECT_EQ(op->error(), "Request aborted");
    EXPECT_EQ(WebRequest::InFlight(), 0u);
    // A second Abort, AbortAll and another poll each get a chance to complete the operation again,
    // yet the callback count must stay at 1.
    op->Abort();
    WebRequest::AbortAll();
    WebRequest::PollAll();
    EXPECT_EQ(completions, 1);
}

TEST_F(HttpTest, CompletionCallbackMaySendAgain) {
    // A retry is started from the completion of the failed attempt.
    server.Respond("/first", ScriptedResponse::Reply(503));
    server.Respond("/second", ScriptedResponse::Reply(200, "ok"));
    // Declared outside the callback, which assigns it by reference while the first operation is
    // being pumped.
    std::shared_ptr<WebRequestOperation> retry;
    auto first = WebRequest::Get(server.url("/first")).Send();
    // Sending from here adds a request while the client is still completing another, so its
    // bookkeeping must tolerate a change at that point.
    first->OnCompleted([&] { retry = WebRequest::Get(server.url("/second")).Send(); });
    ASSERT_TRUE(PumpUntilDone(first));
    ASSERT_TRUE(retry);
    ASSERT_TRUE(PumpUntilDone(retry));
    EXPECT_EQ(retry->downloadHandler().text(), "ok");
}

}  // namespace

namespace {

// A hostile or broken server cannot make the game hold an answer of any size.
TEST_F(HttpTest, AnswerLongerThanItsLimitIsCutAndReportedAsAnError) {
    const std::string big(300 * 1024, 'b');
    server.Respond("/big", ScriptedResponse::Reply(200, big));
    server.Respond("/fits", ScriptedResponse::Reply(200, std::string(1000, 'f')));
    struct Case {
        const char* path;
        std::size_t limit;
        Result result;
        // Compared for successful rows alone; the other rows just require that no more than the
        // limit was stored.
        std::size_t kept;
    };
    // The limit is inclusive: 1000 bytes pass a limit of 1000 and fail one of 999. The big body is
    // 307200 bytes, over the 65536 of its first row and within the default limit.
    const Case cases[] = {
        {"/fits", 1000, Result::Success, 1000},
        {"/fits", 999, Result::DataProcessingError, 0},
        {"/big", 64 * 1024, Result::DataProcessingError, 0},
        {"/big", engine::net::kDefaultMaxBodyBytes, Result::Success, big.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.limit));
        WebRequest request = WebRequest::Get(server.url(c.path));
        request.maxBodyBytes = c.limit;
        auto op = request.Send();
        ASSERT_TRUE(PumpUntilDone(op));
        EXPECT_EQ(op->result(), c.result) << op->error();
        EXPECT_LE(op->downloadHandler().data.size(), c.limit);
        if (c.result == Result::Success) {
            EXPECT_EQ(op->downloadHandler().data.size(), c.kept);
        } else {
            EXPECT_NE(op->error().find("larger than " + std::to_string(c.limit) + " bytes"), std::string::npos)
                << op->error();
        }
    }
}

// The same, when the server does not say the length ahead: the body runs until it closes.
TEST_F(HttpTest, AnswerOfUndeclaredLengthIsCutAtItsLimit) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Listening starts before the thread does, so a connection made before accept runs waits in
    // the queue instead of being refused.
    ASSERT_EQ(listen(listener, 1), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::thread answer([listener] {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0) return;
        char request[4096];
        (void)!read(client, request, sizeof request);
        // Without a Content-Length the client learns the size just by receiving, so the limit has
        // to be applied to the bytes as they arrive.
        const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
        (void)!write(client, head.data(), head.size());
        // 64 chunks of 16 KiB offer 1 MiB, far above the 4096 bytes allowed.
        const std::string chunk(16 * 1024, 's');
        for (int i = 0; i < 64; ++i) {
            if (write(client, chunk.data(), chunk.size()) < 0) break;
        }
        close(client);
    });
    WebRequest request = WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    request.maxBodyBytes = 4096;
    auto op = request.Send();
    // The outcome is kept and asserted after the join. A failing ASSERT here would return with the
    // thread still joinable, and its destructor would end the whole program.
    const bool done = PumpUntilDone(op);
    answer.join();
    close(listener);
    ASSERT_TRUE(done);
    EXPECT_EQ(op->result(), Result::DataProcessingError) << op->error();
    EXPECT_NE(op->error().find("larger than 4096 bytes"), std::string::npos) << op->error();
    // Here the bytes up to the limit are kept, so a failed operation can hold a partial body.
    EXPECT_EQ(op->downloadHandler().data.size(), 4096u) << "cut at the limit";
}

TEST_F(HttpTest, HeadersOnlyRequestEndsWhenTheBodyBegins) {
    server.Respond("/time", ScriptedResponse::Reply(200, std::string(2 * 1024 * 1024, 't'))
                                .WithHeader("Date", "Tue, 03 Mar 2026 10:00:00 GMT"));
    server.Respond("/missing", ScriptedResponse::Reply(404, "not here").WithHeader("Date", "Tue, 03 Mar 2026 10:00:00 GMT"));
    WebRequest request = WebRequest::Get(server.url("/time"));
    request.headersOnly = true;
    auto op = request.Send();
    ASSERT_TRUE(PumpUntilDone(op));
    EXPECT_EQ(op->result(), Result::Success) << op->error();
    EXPECT_EQ(op->GetResponseHeader("date"), "Tue, 03 Mar 2026 10:00:00 GMT");
    EXPECT_TRUE(op->downloadHandler().data.empty());

    // The same request object is sent again with headersOnly still set; an error status must still
    // be reported, with its headers readable.
    request.url = server.url("/missing");
    auto missing = request.Send();
    ASSERT_TRUE(PumpUntilDone(missing));
    EXPECT_EQ(missing->result(), Result::ProtocolError);
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_EQ(missing->GetResponseHeader("date"), "Tue, 03 Mar 2026 10:00:00 GMT");
}

TEST_F(HttpTest, EndlessHeadersAreCutAndReportedAsAnError) {
    ScriptedResponse reply = ScriptedResponse::Reply(200, "x");
    // Each header line is a little over 1000 bytes, so the 200 together come to about 200 kB.
    for (int i = 0; i < 200; ++i) reply.WithHeader("X-Filler-" + std::to_string(i), std::string(1000, 'h'));
    server.Respond("/headers", std::move(reply));
    auto op = WebRequest::Get(server.url("/headers")).Send();
    ASSERT_TRUE(PumpUntilDone(op));
    // Which failure is reported is left open; what counts is that it is no success and that at
    // most 70 headers were stored.
    EXPECT_NE(op->result(), Result::Success);
    EXPECT_LE(op->responseHeaders().size(), 70u);
}

}  // namespace
