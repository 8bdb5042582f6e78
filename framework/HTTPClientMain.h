#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"
#include "framework/HTTPResponseCallback.h"
#include "framework/SingletonGame.h"

// A small asynchronous web client. Every call returns at once; the request runs off the main
// thread and the callback runs on it, from a routine on this object, once the request is over
// (failures too: the caller reads the outcome from the wrapper). If this object is destroyed or
// deactivated first, the callback never runs.
class HTTPClientMain : public SingletonGame<HTTPClientMain> {
public:
    using Callback = std::function<void(const HTTPResponseCallback&)>;
    using Fields = std::map<std::string, std::string>;

    // A form POST with one field per entry (an empty map sends an empty form).
    void POST(const std::string& urlPost, const Fields& data, Callback callback);
    void POSTFullUrl(const std::string& urlPost, const Fields& data, Callback callback);
    // GET of urlPost followed by HTTPData::GenerateURL(data).
    void GET(const std::string& urlPost, const Fields& data, Callback callback);
    void GETFullUrl(const std::string& urlPost, Callback callback);
    void GETFullUrl(const std::string& urlPost, const Fields& data, Callback callback);

    // The address GET asks for: an address that has a query already gets the pairs after "&".
    static std::string QueryUrl(const std::string& urlPost, const Fields& data);

private:
    void Request(engine::HttpRequest request, Callback callback);
};
