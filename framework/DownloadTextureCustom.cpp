#include "framework/DownloadTextureCustom.h"

#include "engine/core/Log.h"
#include "engine/image/ImageDecoder.h"
#include "engine/net/HttpTransport.h"

namespace {
struct Pending {
    bool Done = false;
    engine::HttpResponse Response;
    bool Decoded = false;
    engine::DecodedImage Image;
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
    engine::WaitUntil answered{[state] { return state->Done; }};
    co_await answered;
    // A failed request is logged by the transport already.
    if (pending->Response.Ok) {
        // Decoded on the decoding thread; only the finished pixels come back to this frame.
        engine::ImageDecoder::DecodeAsync(std::move(pending->Response.Body), [pending](engine::DecodedImage image) {
            pending->Image = std::move(image);
            pending->Decoded = true;
        });
        engine::WaitUntil decoded{[state] { return state->Decoded; }};
        co_await decoded;
        std::string error;
        if (!texture->Apply(std::move(pending->Image), &error))
            engine::Log::Warning("The picture downloaded from ", url.substr(0, url.find('?')), " was not loaded: ", error);
    }
    if (callback) callback(texture);
}
