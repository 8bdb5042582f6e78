#pragma once
#include <httplib.h>

#include <memory>
#include <string>

#include "engine/net/BoundedAnswer.h"

namespace engine {

// cpp-httplib clients whose connection reads and writes through a stream that enforces a
// BoundedAnswer: the library's own stream has a timeout per read only and no cap on headers.
// Internal to the HTTP transport.
class BoundedClient {
public:
    // A plain or TLS client for `scheme` ("http" or "https"), or null for anything else.
    static std::unique_ptr<httplib::ClientImpl> Create(const std::string& scheme, const std::string& host, int port,
                                                       BoundedAnswer& limits, float perReadSeconds);
};

}  // namespace engine
