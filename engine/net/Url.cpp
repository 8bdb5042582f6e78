/*
 * Splits an absolute web address into scheme, host, port and target, and refuses what does not
 * fit. Parse works from left to right: it cuts at "://", then at the end of the authority, checks
 * host and port, and escapes the target last. The first failed check gives its reason and an empty
 * result, so no half-filled Url gets out. Origin and ForLog join the parts again, while
 * EncodeComponent escapes raw text before it goes into an address.
 */
#include "engine/net/Url.h"

#include <cctype>

namespace engine {
namespace {

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool IsUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~'; }

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// High half of the byte first: 0x2F gives "%2F". The parameter is unsigned so that bytes from 0x80
// up cannot index below the table.
void AppendEscaped(std::string& out, unsigned char c) {
    static const char* digits = "0123456789ABCDEF";
    out += '%';
    out += digits[c >> 4];
    out += digits[c & 15];
}

bool ValidHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    for (char ch : host) {
        auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c) && c != '-' && c != '.') return false;
    }
    return host.front() != '.' && host.front() != '-';
}

// Checks the characters only; two is the least because "::" is the shortest address.
bool ValidIpv6(std::string_view host) {
    if (host.size() < 2) return false;
    for (char ch : host)
        if (!IsHexDigit(ch) && ch != ':' && ch != '.') return false;
    return true;
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text, std::string* error) {
    Url url;
    size_t sep = text.find("://");
    if (sep == std::string_view::npos) {
        Fail(error, "not an absolute address");
        return std::nullopt;
    }
    for (char c : text.substr(0, sep)) url.Scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (url.Scheme != "http" && url.Scheme != "https") {
        Fail(error, "only http and https addresses are allowed");
        return std::nullopt;
    }
    std::string_view rest = text.substr(sep + 3);
    size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view target = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    if (authority.find('@') != std::string_view::npos) {
        Fail(error, "user names in addresses are not allowed");
        return std::nullopt;
    }

    std::string_view portText;
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos || !ValidIpv6(authority.substr(1, close - 1))) {
            Fail(error, "bad IPv6 host");
            return std::nullopt;
        }
        url.Host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                Fail(error, "bad host");
                return std::nullopt;
            }
            portText = after.substr(1);
        }
    } else {
        // With "a:b:80" the last colon splits off the port, and the one left in "a:b" then fails
        // the host check.
        size_t colon = authority.rfind(':');
        std::string_view host = authority.substr(0, colon);
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
        if (!ValidHostName(host)) {
            Fail(error, "missing or bad host");
            return std::nullopt;
        }
        for (char c : host) url.Host += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }

    url.Port = url.Scheme == "https" ? 443 : 80;
    // A bracketed address has colons of its own, so there only a non-empty port text counts; a
    // plain "host:" does enter and is refused.
    if (authority.find(':') != std::string_view::npos && (authority.front() != '[' || !portText.empty())) {
        // Five digits at most keep the sum below within an int (99999 at worst) before the range
        // check.
        if (portText.empty() || portText.size() > 5) {
            Fail(error, "bad port");
            return std::nullopt;
        }
        int port = 0;
        for (char c : portText) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                Fail(error, "bad port");
                return std::nullopt;
            }
            port = port * 10 + (c - '0');
        }
        if (port < 1 || port > 65535) {
            Fail(error, "bad port");
            return std::nullopt;
        }
        url.Port = port;
    }

    // The fragment stays on this side; characters a URL cannot carry are escaped, the rest
    // (including escapes the caller made) goes as given.
    target = target.substr(0, target.find('#'));
    // A request needs a path: "?q=1" becomes "/?q=1", and an address with only a fragment becomes
    // "/".
    if (target.empty() || target.front() == '?') url.Target = "/";
    for (char ch : target) {
        auto c = static_cast<unsigned char>(ch);
        // '%' is not in this list, which is what leaves the caller's escapes whole. Bytes from
        // 0x7f up are escaped one by one, so a two-byte UTF-8 letter becomes two escapes.
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
            c == '{' || c == '|' || c == '}')
            AppendEscaped(url.Target, c);
        else
            url.Target += ch;
    }
    return url;
}

// Takes raw text only: '%' is escaped too, so "a%20b" would come out as "a%2520b".
std::string Url::EncodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c))
            out += ch;
        else
            AppendEscaped(out, c);
    }
    return out;
}

std::string Url::Origin() const {
    // A colon in Host can only mean IPv6, since Parse refuses it in names; without the brackets
    // the port could not be told from the address.
    std::string host = Host.find(':') != std::string::npos ? "[" + Host + "]" : Host;
    return Scheme + "://" + host + ":" + std::to_string(Port);
}

std::string Url::ForLog() const { return Origin() + Target.substr(0, Target.find('?')); }

}  // namespace engine
