#pragma once
#include <functional>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

// Sends web requests on worker threads, so a frame never waits on the network. The answer comes
// back through the main-thread queue: `onDone` runs on the main thread at the start of a later
// frame, exactly once per request, failures included.
class HttpTransport {
public:
    static void Send(HttpRequest request, std::function<void(HttpResponse)> onDone);

    // The application/x-www-form-urlencoded body of a form.
    static std::string FormBody(const std::vector<std::pair<std::string, std::string>>& form);

    // Requests queued or on the wire right now.
    static int Pending();
};

}  // namespace engine
