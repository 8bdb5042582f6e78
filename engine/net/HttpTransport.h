#pragma once
#include <functional>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

// Sends web requests on worker threads, so a frame never waits on the network. The answer comes
// back through the main-thread queue: `onDone` runs on the main thread at the start of a later
// frame, exactly once per request, failures included.
//
// No server can hold the game up: a request ends at its deadline wherever it is (queued,
// connecting, or reading a trickle), which frees its worker; at most MaxPerHost requests to one
// host (scheme, name and port) run at once, so a slow server cannot take every worker.
class HttpTransport {
public:
    static constexpr int MaxWorkers = 4;
    static constexpr int MaxPerHost = 2;
    static constexpr int MaxRedirects = 10;

    static void Send(HttpRequest request, std::function<void(HttpResponse)> onDone);

    // The deadline of requests that set none: 30 s unless changed (tests set it low).
    static float DefaultDeadlineSeconds();
    static void SetDefaultDeadlineSeconds(float seconds);

    // The application/x-www-form-urlencoded body of a form.
    static std::string FormBody(const std::vector<std::pair<std::string, std::string>>& form);

    // Requests queued or on the wire right now.
    static int Pending();
};

}  // namespace engine
