/*
 * Fixes how addresses are encoded, joined with query pairs and taken apart, without any network.
 * Single components are escaped, GenerateURL and QueryUrl put escaped pairs together, and
 * Url::Parse either returns normalised parts or refuses the text with an error.
 */
#include <gtest/gtest.h>

#include "engine/net/Url.h"
#include "framework/HTTPClientMain.h"
#include "framework/HTTPData.h"

using engine::Url;

namespace {

TEST(Url, EncodesQueryComponents) {
    // Escaping works on UTF-8 bytes with capital hex digits, so "ë" (C3 AB) becomes %C3%AB. A
    // space becomes %20, not a plus sign.
    const std::pair<std::string, std::string> cases[] = {
        {"x y", "x%20y"},
        {"a&b=c", "a%26b%3Dc"},
        {"Zoë", "Zo%C3%AB"},
        {"-_.~AZaz09", "-_.~AZaz09"},
        {"100%+/?#", "100%25%2B%2F%3F%23"},
        {"", ""},
    };
    for (auto& [raw, encoded] : cases) EXPECT_EQ(Url::EncodeComponent(raw), encoded) << raw;
}

TEST(Url, GenerateURLJoinsPairsInKeyOrder) {
    // The pairs come out sorted by key, whatever order they were given in. With no pairs
    // GenerateURL still returns "?", while QueryUrl below leaves the address as it was.
    EXPECT_EQ(HTTPData::GenerateURL({{"b", "x y"}, {"a", "1"}}), "?a=1&b=x%20y");
    EXPECT_EQ(HTTPData::GenerateURL({}), "?");
    EXPECT_EQ(HTTPClientMain::QueryUrl("http://h/p", {{"a", "1"}, {"b", "x y"}}), "http://h/p?a=1&b=x%20y");
    EXPECT_EQ(HTTPClientMain::QueryUrl("http://h/p?k=v", {{"a", "1"}}), "http://h/p?k=v&a=1")
        << "an address with a query already gets the pairs after &";
    EXPECT_EQ(HTTPClientMain::QueryUrl("http://h/p?k=v", {}), "http://h/p?k=v");
}

TEST(Url, ParsesHttpAndHttpsAddresses) {
    struct Case {
        std::string Text, Scheme, Host;
        int Port;
        std::string Target;
    };
    // Parsing lower-cases scheme and host, fills in port 80 or 443, turns an empty path into "/",
    // escapes spaces, drops the fragment and takes the brackets off an IPv6 host.
    const Case cases[] = {
        {"http://127.0.0.1:8080/a/b?x=1", "http", "127.0.0.1", 8080, "/a/b?x=1"},
        {"HTTPS://Example.COM", "https", "example.com", 443, "/"},
        {"http://host?q=1", "http", "host", 80, "/?q=1"},
        {"http://host/a b#frag", "http", "host", 80, "/a%20b"},
        {"http://[::1]:9000/x", "http", "::1", 9000, "/x"},
    };
    for (const Case& c : cases) {
        auto url = Url::Parse(c.Text);
        // An assertion, because the lines below dereference the result.
        ASSERT_TRUE(url) << c.Text;
        EXPECT_EQ(url->Scheme, c.Scheme) << c.Text;
        EXPECT_EQ(url->Host, c.Host) << c.Text;
        EXPECT_EQ(url->Port, c.Port) << c.Text;
        EXPECT_EQ(url->Target, c.Target) << c.Text;
    }
    EXPECT_EQ(Url::Parse("http://h:81/p?secret=1")->ForLog(), "http://h:81/p") << "no query in the log";
}

TEST(Url, RefusesWhatIsNotAnHttpAddress) {
    // Besides missing or foreign schemes, this covers an empty host, a user name in the address,
    // and ports that are zero, above 65535 or not a number.
    for (const char* text : {"", "host/path", "ftp://host/x", "file:///etc/passwd", "http://", "http:///x",
                             "http://user:pw@host/", "http://host:0/", "http://host:99999/", "http://host:8a/",
                             "http://ho st/", "http://[zz]/", "javascript://x"}) {
        std::string error;
        EXPECT_FALSE(Url::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
