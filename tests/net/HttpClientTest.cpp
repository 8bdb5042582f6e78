/*
 * Sends requests through HTTPClientMain and HttpTransport to a local test server and checks both
 * ends: what the server received and what the callback was given. The exchange runs on workers,
 * and the answer waits in MainThreadQueue until a frame steps, so nothing arrives without Step.
 * Most tests pass a Recorder to the client, call Finish to step until it has run, and then read
 * the Outcome. WaitForWorkers lets a test look at the moment between answer and delivery.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "engine/net/HttpTransport.h"
#include "framework/HTTPClientMain.h"
#include "net/NetTestSupport.h"

using namespace engine;

namespace {

class HttpClientTest : public NetFixture {
protected:
    // Answers as the callback saw them, and how many times it ran.
    struct Outcome {
        int Calls = 0;
        // Empty until the callback has run, so it is read only after Finish has succeeded.
        std::optional<HTTPResponseCallback> Response;
        std::thread::id Thread;
    };
    // The callback keeps a reference to the outcome, which must therefore live until the callback
    // has run or can no longer run.
    HTTPClientMain::Callback Recorder(Outcome& outcome) {
        return [&outcome](const HTTPResponseCallback& response) {
            ++outcome.Calls;
            outcome.Response = response;
            outcome.Thread = std::this_thread::get_id();
        };
    }
    // False when no callback came in time. The extra frames would let a second call raise Calls to
    // 2, which the checks for exactly 1 rely on.
    bool Finish(Outcome& outcome) {
        bool done = StepUntil([&] { return outcome.Calls > 0; });
        Step(3);  // and never again
        return done;
    }
};

TEST_F(HttpClientTest, FormPostSendsEveryFieldEncoded) {
    Outcome outcome;
    // Sent raw, the & would split the value into two fields. The server echoes the decoded fields,
    // so getting the same text back shows that the encoding was right.
    HTTPClientMain::Instance()->POST(_server.Url("/form"), {{"name", "Zoë & co=1"}, {"score", "12"}},
                                     Recorder(outcome));
    ASSERT_TRUE(Finish(outcome));
    EXPECT_EQ(outcome.Calls, 1);
    const HTTPResponseCallback& response = *outcome.Response;
    EXPECT_TRUE(response.data.Ok);
    EXPECT_EQ(response.data.StatusCode, 200);
    EXPECT_EQ(response.text(), "name=Zoë & co=1;score=12;");
    auto seen = _server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Method, "POST");
    EXPECT_EQ(seen[0].ContentType, "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, EmptyFormPostsAnEmptyBody) {
    Outcome outcome;
    HTTPClientMain::Instance()->POSTFullUrl(_server.Url("/form"), {}, Recorder(outcome));
    ASSERT_TRUE(Finish(outcome));
    EXPECT_TRUE(outcome.Response->data.Ok);
    auto seen = _server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].Body.empty());
    EXPECT_TRUE(seen[0].Params.empty());
}

TEST_F(HttpClientTest, GetAppendsTheEncodedQuery) {
    Outcome outcome;
    HTTPClientMain::Instance()->GET(_server.Url("/query"), {{"a", "1"}, {"b", "x y"}}, Recorder(outcome));
    ASSERT_TRUE(Finish(outcome));
    EXPECT_TRUE(outcome.Response->data.Ok);
    EXPECT_EQ(outcome.Response->text(), "a=1;b=x y;");
    auto seen = _server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    // The target is compared as sent: the space has to go out as %20.
    EXPECT_EQ(seen[0].Target, "/query?a=1&b=x%20y");
}

TEST_F(HttpClientTest, FullUrlGetsAreSentAsGiven) {
    Outcome plain, withData;
    // The %2B is already encoded. Encoding it again would give %252B, and the server would echo
    // a%2Bb in place of a+b.
    HTTPClientMain::Instance()->GETFullUrl(_server.Url("/query?k=a%2Bb"), Recorder(plain));
    HTTPClientMain::Instance()->GETFullUrl(_server.Url("/query"), {{"k", "v"}}, Recorder(withData));
    ASSERT_TRUE(Finish(plain));
    ASSERT_TRUE(Finish(withData));
    EXPECT_EQ(plain.Response->text(), "k=a+b;");
    EXPECT_EQ(withData.Response->text(), "k=v;");
}

TEST_F(HttpClientTest, FailuresStillCallBackOnceWithTheReason) {
    struct Case {
        std::string Url;
        int Status;
    };
    // Status 0 means that no HTTP answer came at all, as with a closed port, an unsupported scheme
    // or a malformed address. The 404 is a real answer but still counts as a failure with an error
    // text.
    const Case cases[] = {
        {_server.Url("/missing"), 404},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", 0},
        {"ftp://127.0.0.1/x", 0},
        {"not an address", 0},
    };
    for (const Case& c : cases) {
        Outcome outcome;
        HTTPClientMain::Instance()->GETFullUrl(c.Url, Recorder(outcome));
        ASSERT_TRUE(Finish(outcome)) << c.Url;
        EXPECT_EQ(outcome.Calls, 1) << c.Url;
        const HttpResponse& data = outcome.Response->data;
        EXPECT_FALSE(data.Ok) << c.Url;
        EXPECT_EQ(data.StatusCode, c.Status) << c.Url;
        EXPECT_FALSE(data.Error.empty()) << c.Url;
    }
}

TEST_F(HttpClientTest, RefusedConnectionSaysSo) {
    Outcome outcome;
    HTTPClientMain::Instance()->POST("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/form", {{"a", "1"}},
                                     Recorder(outcome));
    ASSERT_TRUE(Finish(outcome));
    EXPECT_TRUE(outcome.Response->data.IsNetworkError());
    EXPECT_EQ(outcome.Response->data.Error, httplib::to_string(httplib::Error::Connection));
}

TEST_F(HttpClientTest, CallbackRunsOnTheMainThreadOnlyWhenAFrameSteps) {
    Outcome outcome;
    HTTPClientMain::Instance()->GETFullUrl(_server.Url("/query?a=1"), Recorder(outcome));
    // Waits without stepping a frame, so the answer is queued but not yet delivered.
    ASSERT_TRUE(WaitForWorkers());
    EXPECT_EQ(outcome.Calls, 0) << "the answer is in, but no frame has run";
    EXPECT_GT(MainThreadQueue::PendingCount(), 0u);
    Step();
    EXPECT_EQ(outcome.Calls, 1);
    EXPECT_EQ(outcome.Thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, TransportAnswersOnTheMainThreadToo) {
    int calls = 0;
    std::thread::id thread;
    HttpResponse got;
    HttpRequest request;
    request.Url = _server.Url("/image.png");
    HttpTransport::Send(request, [&](HttpResponse response) {
        ++calls;
        thread = std::this_thread::get_id();
        got = std::move(response);
    });
    ASSERT_TRUE(WaitForWorkers());
    EXPECT_EQ(calls, 0);
    Step();
    // An ASSERT, because the values below are set only by the callback.
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(got.ContentType, "image/png");
    // PNG data contains zero bytes, so handling the body as a C string would cut it short.
    EXPECT_EQ(got.Body, MakePng(3, 2)) << "raw bytes, untouched";
}

TEST_F(HttpClientTest, AnswerLongerThanTheLimitFails) {
    HttpRequest request;
    request.Url = _server.Url("/image.png");
    // The PNG signature alone takes 8 bytes, so any complete image is over this limit. The answer
    // then fails as a whole, with no partial body.
    request.MaxBodyBytes = 10;
    std::optional<HttpResponse> got;
    HttpTransport::Send(request, [&](HttpResponse response) { got = std::move(response); });
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(got->Ok);
    EXPECT_TRUE(got->Body.empty());
    EXPECT_NE(got->Error.find("longer than"), std::string::npos);
}

TEST_F(HttpClientTest, NoCallbackOnceTheClientObjectIsGone) {
    Outcome outcome;
    HTTPClientMain* client = HTTPClientMain::Instance();
    client->GETFullUrl(_server.Url("/query?a=1"), Recorder(outcome));
    // The request is already under way when its owner goes. Waiting for the workers and stepping
    // three more frames gives a late answer time to arrive, so 0 calls means it was dropped and
    // not just pending.
    Destroy(client->gameObject());
    Step();
    ASSERT_TRUE(WaitForWorkers());
    Step(3);
    EXPECT_EQ(outcome.Calls, 0);
    EXPECT_EQ(_server.Requests().size(), 1u) << "the request itself still went out";
}

}  // namespace
