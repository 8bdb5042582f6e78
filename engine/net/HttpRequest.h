#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One web request as the transport sends it, with what it may take from the server.
struct HttpRequest {
    enum class Method { Get,
                        PostForm };
    Method RequestMethod = Method::Get;
    std::string Url;  // absolute http(s) address, query included
    // PostForm: the form fields, sent in this order as application/x-www-form-urlencoded.
    std::vector<std::pair<std::string, std::string>> Form;
    float TimeoutSeconds = 10.f;  // connect, and each read or write
    // The whole request, from Send to the answer, waiting for a worker included; 0 takes
    // HttpTransport::DefaultDeadlineSeconds().
    float DeadlineSeconds = 0.f;
    size_t MaxHeaderBytes = 64 * 1024;
    size_t MaxAnswerBytes = 32 * 1024 * 1024 + 64 * 1024;  // everything read, headers included
    size_t MaxBodyBytes = 32 * 1024 * 1024;                // the body as handed over (decompressed)
};

}  // namespace engine
