#include "framework/DownloadTextureCustom.h"

#include "engine/core/Log.h"
#include "engine/net/HttpTransport.h"

namespace {
struct Pending {
    bool Done = false;
    engine::HttpResponse Response;
};
}  // namespace

engine::Routine DownloadTextureCustom::Download(std::string url, Callback callback) {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    auto pending = std::make_shared<Pending>();
    engine::HttpRequest request;
    request.Url = url;
    engine::HttpTransport::Send(std::move(request), [pending](engine::HttpResponse response) {
        pending->Response = std::move(response);
        pending->Done = true;
    });
    // See HTTPClientMain: the frame keeps `pending` alive, the wait sees a plain pointer.
    const Pending* state = pending.get();
    co_await engine::WaitUntil{[state] { return state->Done; }};
    // A failed request is logged by the transport already.
    if (pending->Response.Ok) {
        std::string error;
        if (!texture->LoadImage(pending->Response.Body, &error))
            engine::Log::Warning("The picture downloaded from ", url.substr(0, url.find('?')),
                                 " was not loaded: ", error);
    }
    if (callback) callback(texture);
}
