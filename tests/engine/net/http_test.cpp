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
using testsupport::ScriptedResponse;

namespace {

// Real sockets: pump as the frame loop would, bounded so a hang fails instead of blocking.
bool PumpUntilDone(const std::shared_ptr<WebRequestOperation>& op) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!op->isDone() && std::chrono::steady_clock::now() < deadline) {
        WebRequest::PollAll();
        if (!op->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return op->isDone();
}

class HttpTest : public ::testing::Test {
protected:
    void TearDown() override { WebRequest::AbortAll(); }
    testsupport::TestHttpServer server;
};

TEST_F(HttpTest, GetAndPostRoundTripBodiesAndHeaders) {
    const std::string binary("\x00\x01\xff reply", 9);
    server.Respond("/get", ScriptedResponse::Reply(200, binary)
                               .WithHeader("Date", "Tue, 15 Nov 1994 08:12:31 GMT")
                               .WithHeader("X-Extra", "yes"));
    server.Respond("/post", ScriptedResponse::Reply(201, "created"));

    WebRequest get = WebRequest::Get(server.url("/get?x=1"));
    get.SetRequestHeader("X-Token", "abc");
    auto getOp = get.Send();
    EXPECT_FALSE(getOp->isDone()) << "completes only inside PollAll";
    EXPECT_EQ(WebRequest::InFlight(), 1u);
    ASSERT_TRUE(PumpUntilDone(getOp));
    EXPECT_EQ(getOp->result(), Result::Success);
    EXPECT_EQ(getOp->responseCode(), 200);
    EXPECT_EQ(getOp->error(), "");
    EXPECT_EQ(getOp->downloadHandler().text(), binary);
    EXPECT_EQ(getOp->GetResponseHeader("date"), "Tue, 15 Nov 1994 08:12:31 GMT");
    EXPECT_EQ(getOp->GetResponseHeader("X-EXTRA"), "yes");
    EXPECT_EQ(getOp->GetResponseHeader("X-Missing"), "");
    EXPECT_EQ(WebRequest::InFlight(), 0u);

    const std::vector<uint8_t> body{0x82, 0x00, 0xa4, 't', 'y', 'p', 'e', 0xff};
    WebRequest post = WebRequest::Post(server.url("/post"), body);
    post.SetRequestHeader("Content-Type", "application/json");
    post.timeoutSeconds = 5;
    auto postOp = post.Send();
    ASSERT_TRUE(PumpUntilDone(postOp));
    EXPECT_EQ(postOp->result(), Result::Success);
    EXPECT_EQ(postOp->responseCode(), 201);
    EXPECT_EQ(postOp->downloadHandler().text(), "created");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/get");
    EXPECT_EQ(requests[0].header("x-token"), "abc");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].body, std::string(body.begin(), body.end()));
    EXPECT_EQ(requests[1].header("Content-Type"), "application/json");
    EXPECT_FALSE(requests[1].hasHeader("Expect"));
}

TEST_F(HttpTest, PostWithoutContentTypeSendsNone) {
    auto op = WebRequest::Post(server.url("/p"), {1, 2, 3}).Send();
    ASSERT_TRUE(PumpUntilDone(op));
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_FALSE(server.requests()[0].hasHeader("Content-Type"));
}

TEST_F(HttpTest, HttpErrorStatusIsProtocolErrorWithStatusLineAndBody) {
    struct Case {
        int status;
        const char* line;
    };
    for (const Case& c : {Case{404, "HTTP/1.1 404 Not Found"}, Case{500, "HTTP/1.1 500 Internal Server Error"}}) {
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
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);

    auto op = WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/").Send();
    ASSERT_TRUE(PumpUntilDone(op));
    ::close(fd);
    EXPECT_EQ(op->result(), Result::ConnectionError);
    EXPECT_TRUE(op->isNetworkError());
    EXPECT_EQ(op->error(), "Couldn't connect to server");
    EXPECT_EQ(op->responseCode(), 0);
}

TEST_F(HttpTest, TimeOutAgainstSlowServer) {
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
    ASSERT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(server.requests()[1].path, "/bad");
}

TEST_F(HttpTest, AbortCompletesAtOnceAndOnlyOnce) {
    server.Respond("/slow", ScriptedResponse::Reply(200).WithDelay(8000));
    auto op = WebRequest::Get(server.url("/slow")).Send();
    int completions = 0;
    op->OnCompleted([&] { ++completions; });
    WebRequest::PollAll();
    op->Abort();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->result(), Result::ConnectionError);
    EXPECT_EQ(op->error(), "Request aborted");
    EXPECT_EQ(WebRequest::InFlight(), 0u);
    op->Abort();
    WebRequest::AbortAll();
    WebRequest::PollAll();
    EXPECT_EQ(completions, 1);
}

TEST_F(HttpTest, CompletionCallbackMaySendAgain) {
    // A retry is started from the completion of the failed attempt.
    server.Respond("/first", ScriptedResponse::Reply(503));
    server.Respond("/second", ScriptedResponse::Reply(200, "ok"));
    std::shared_ptr<WebRequestOperation> retry;
    auto first = WebRequest::Get(server.url("/first")).Send();
    first->OnCompleted([&] { retry = WebRequest::Get(server.url("/second")).Send(); });
    ASSERT_TRUE(PumpUntilDone(first));
    ASSERT_TRUE(retry);
    ASSERT_TRUE(PumpUntilDone(retry));
    EXPECT_EQ(retry->downloadHandler().text(), "ok");
}

}  // namespace
