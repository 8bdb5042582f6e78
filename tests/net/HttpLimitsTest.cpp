#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpTransport.h"
#include "net/NetTestSupport.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// Headers, then one byte of a long body every half second: each read gets data well within its
// 10 s timeout, so only a deadline on the whole request ends it.
void Trickle(int socket, const std::atomic<bool>& stop) {
    if (!RawServer::Send(socket, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n")) return;
    for (int tick = 0; !stop; ++tick) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (tick % 10 == 9 && !RawServer::Send(socket, "x")) return;
    }
}

class HttpLimitsTest : public NetFixture {
protected:
    struct Answer {
        std::optional<HttpResponse> Response;
        Clock::time_point At;
    };
    static std::shared_ptr<Answer> Get(const std::string& url) {
        auto answer = std::make_shared<Answer>();
        HttpRequest request;
        request.Url = url;
        HttpTransport::Send(request, [answer](HttpResponse response) {
            answer->Response = std::move(response);
            answer->At = Clock::now();
        });
        return answer;
    }
    static void ExpectFailure(const Answer& a, const std::string& reason) {
        ASSERT_TRUE(a.Response.has_value());
        EXPECT_FALSE(a.Response->Ok);
        EXPECT_EQ(a.Response->StatusCode, 0) << "no answer is handed over";
        EXPECT_TRUE(a.Response->Body.empty());
        EXPECT_NE(a.Response->Error.find(reason), std::string::npos) << a.Response->Error;
    }
};

TEST_F(HttpLimitsTest, AFloodOfHeadersIsCutOffAtSixtyFourKibibytes) {
    struct Case {
        const char* Name;
        std::string Start, Repeat;  // sent once, then over and over
    } cases[] = {
        {"many header lines", "HTTP/1.1 200 OK\r\n", "X-Pad: " + std::string(1000, 'a') + "\r\n"},
        {"a status line without end", "HTTP/1.1 200 ", std::string(1000, 'b')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::atomic<size_t> sent{0};
        {
            RawServer flood([&](int socket, const std::atomic<bool>& stop) {
                if (!RawServer::Send(socket, c.Start)) return;
                // Up to 300 MB, as long as the client keeps reading.
                while (!stop && sent < 300u * 1024 * 1024) {
                    if (!RawServer::Send(socket, c.Repeat)) return;
                    sent += c.Repeat.size();
                }
            });
            auto answer = Get(flood.Url("/"));
            ASSERT_TRUE(StepUntil([&] { return answer->Response.has_value(); }));
            ExpectFailure(*answer, "header block longer than 65536 bytes");
        }
        // What the kernel's buffers took before the client hung up, and no more.
        EXPECT_LT(sent.load(), 16u * 1024 * 1024);
    }
}

TEST_F(HttpLimitsTest, ASlowServerIsLeftAtTheRequestsDeadline) {
    // A body trickling in, and a TLS server that never answers the handshake (the library's own
    // wait there would be the 10 s read timeout).
    auto silent = [](int, const std::atomic<bool>& stop) {
        while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
    struct Case {
        const char* Name;
        std::function<void(int, const std::atomic<bool>&)> Behave;
        const char* Scheme;
    } cases[] = {{"trickle", Trickle, "http"}, {"silent handshake", silent, "https"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RawServer server(c.Behave);
        std::string url = server.Url("/slow");
        url.replace(0, 4, c.Scheme);
        const auto start = Clock::now();
        auto answer = Get(url);
        ASSERT_TRUE(StepUntil([&] { return answer->Response.has_value(); }));
        ExpectFailure(*answer, "timed out after 1.5 s");
        const double seconds = std::chrono::duration<double>(answer->At - start).count();
        EXPECT_GE(seconds, Deadline - 0.05);
        EXPECT_LT(seconds, Deadline + 2.0) << "the answer came long after the deadline";
    }
}

TEST_F(HttpLimitsTest, SlowRequestsToOneHostLeaveWorkersForOthers) {
    RawServer trickle(Trickle);
    std::vector<std::shared_ptr<Answer>> slow;
    for (int i = 0; i < 4; ++i) slow.push_back(Get(trickle.Url("/slow")));
    ASSERT_TRUE(StepUntil([&] { return trickle.Served() >= 2; }));

    // Another host, asked for while the slow ones hold what they may: answered at once.
    auto healthy = Get(_server.Url("/query?a=1"));
    ASSERT_TRUE(StepUntil([&] { return healthy->Response.has_value(); }));
    EXPECT_TRUE(healthy->Response->Ok) << healthy->Response->Error;
    for (const auto& s : slow) EXPECT_FALSE(s->Response.has_value()) << "a slow one ended before the healthy one";
    // Until the first deadline only two of the four reached the server.
    EXPECT_EQ(trickle.MostAtOnce(), HttpTransport::MaxPerHost);

    // Each slow one ends at its own deadline, on the wire or still waiting for a connection.
    ASSERT_TRUE(StepUntil([&] {
        for (const auto& s : slow)
            if (!s->Response) return false;
        return true;
    }));
    for (const auto& s : slow) ExpectFailure(*s, "timed out after 1.5 s");
}

}  // namespace
