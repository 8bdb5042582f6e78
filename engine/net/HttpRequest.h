#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One web request as the transport sends it.
struct HttpRequest {
    enum class Method { Get, PostForm };
    Method RequestMethod = Method::Get;
    std::string Url;  // absolute http(s) address, query included
    // PostForm: the form fields, sent in this order as application/x-www-form-urlencoded.
    std::vector<std::pair<std::string, std::string>> Form;
    float TimeoutSeconds = 10.f;             // connect, and each read or write
    size_t MaxBodyBytes = 32 * 1024 * 1024;  // longer answers fail rather than fill memory
};

}  // namespace engine
