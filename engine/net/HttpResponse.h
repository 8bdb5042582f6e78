#pragma once
#include <string>

namespace engine {

// The outcome of a finished web request. A request that got no answer (bad address, refused,
// timed out) has StatusCode 0 and says why in Error; an answer outside 2xx is not Ok either.
struct HttpResponse {
    bool Ok = false;
    int StatusCode = 0;
    std::string Body;  // raw bytes
    std::string ContentType;
    std::string Error;  // empty when Ok
    std::string Url;    // what was asked for

    bool IsNetworkError() const { return StatusCode == 0; }
};

}  // namespace engine
