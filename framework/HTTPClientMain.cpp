/*
 * Sends web requests and delivers each answer through a coroutine on this component. The public
 * calls build a request and end in Request, which shares a Pending record between the transport's
 * completion handler and the waiting routine. The handler fills the record and the routine polls
 * it, then runs the callback.
 */
#include "framework/HTTPClientMain.h"

#include "engine/net/HttpTransport.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/HTTPData.h"

REGISTER_COMPONENT(HTTPClientMain);

namespace {

struct Pending {
    bool Done = false;
    engine::HttpResponse Response;
};

// Lives on the client's object: when the object goes, the routine goes, and so does the callback.
engine::Routine Await(std::shared_ptr<Pending> pending, HTTPClientMain::Callback callback) {
    // The frame keeps `pending` alive; the wait captures a plain pointer because g++ 12 mishandles
    // a co_await temporary whose lambda owns a shared_ptr.
    const Pending* state = pending.get();
    co_await engine::WaitUntil{[state] { return state->Done; }};
    // The wrapper is a temporary that lasts only for this call; a callback that needs the answer
    // later must copy it.
    if (callback) callback(HTTPResponseCallback(std::move(pending->Response)));
}

}  // namespace

void HTTPClientMain::Request(engine::HttpRequest request, Callback callback) {
    auto pending = std::make_shared<Pending>();
    // The routine starts before anything is sent: if it can't start, nobody would receive the
    // answer, so no request goes out.
    if (!StartCoroutine(Await(pending, std::move(callback)))) return;
    engine::HttpTransport::Send(std::move(request), [pending](engine::HttpResponse response) {
        pending->Response = std::move(response);
        // Set last, because the routine takes Response as soon as it sees Done.
        pending->Done = true;
    });
}

void HTTPClientMain::POST(const std::string& urlPost, const Fields& data, Callback callback) {
    engine::HttpRequest request;
    request.RequestMethod = engine::HttpRequest::Method::PostForm;
    request.Url = urlPost;
    request.Form.assign(data.begin(), data.end());
    Request(std::move(request), std::move(callback));
}

void HTTPClientMain::POSTFullUrl(const std::string& urlPost, const Fields& data, Callback callback) {
    POST(urlPost, data, std::move(callback));
}

std::string HTTPClientMain::QueryUrl(const std::string& urlPost, const Fields& data) {
    std::string query = HTTPData::GenerateURL(data);
    if (urlPost.find('?') != std::string::npos) {
        if (data.empty()) return urlPost;
        // The generated text starts with "?" even for an empty map, so index 0 exists. "/a?x=1"
        // with b=2 turns "?b=2" into "&b=2" and gives "/a?x=1&b=2".
        query[0] = '&';
    }
    return urlPost + query;
}

void HTTPClientMain::GET(const std::string& urlPost, const Fields& data, Callback callback) {
    GETFullUrl(QueryUrl(urlPost, data), std::move(callback));
}

void HTTPClientMain::GETFullUrl(const std::string& urlPost, Callback callback) {
    engine::HttpRequest request;
    request.Url = urlPost;
    Request(std::move(request), std::move(callback));
}

void HTTPClientMain::GETFullUrl(const std::string& urlPost, const Fields& data, Callback callback) {
    GET(urlPost, data, std::move(callback));
}
