#pragma once
#include <string>

#include "engine/net/HttpResponse.h"

// One finished web request, handed to the caller's callback. `data` says how it went (Ok,
// StatusCode, Error); text() is the answer's body as text.
class HTTPResponseCallback {
public:
    engine::HttpResponse data;

    HTTPResponseCallback() = default;
    explicit HTTPResponseCallback(engine::HttpResponse response) : data(std::move(response)) {}

    const std::string& text() const { return data.Body; }
};
