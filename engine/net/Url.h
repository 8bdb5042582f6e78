#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An absolute http or https address taken apart, checked before anything goes on the wire.
class Url {
public:
    std::string Scheme;  // "http" or "https"
    std::string Host;    // a name or an address; IPv6 addresses without the brackets
    int Port = 0;        // the scheme's default when the address names none
    std::string Target;  // path and query, "/" at least; characters not allowed in a URL percent-encoded

    // Empty (with the reason in `error`) for anything but http(s)://host[:port][/path][?query].
    static std::optional<Url> Parse(std::string_view text, std::string* error = nullptr);

    // Percent-encoding of one query or form component: everything but A-Z a-z 0-9 - _ . ~
    // becomes %XX (a space is %20).
    static std::string EncodeComponent(std::string_view text);

    // "http://host:port" for the client; "http://host:port/path" for messages (no query, which
    // may carry what the caller would rather not see logged).
    std::string Origin() const;
    std::string ForLog() const;
};

}  // namespace engine
