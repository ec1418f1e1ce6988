/*
 * Fixes how text is made fit for an address and which addresses are accepted. Percent-encoding,
 * the https check and the encoding of blanks are tried on tables and single links, the last two
 * also in sequence.
 */
#include "engine/services/services.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(UrlEncode, KeepsOnlyUnreservedCharacters) {
    // Encoding goes byte by byte, so the two UTF-8 bytes of one letter become "%C3%A3". '%' is
    // encoded as well, so encoding a text twice changes it again: "%20" would become "%2520".
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {" ", "%20"},
        {"a,b", "a%2Cb"},
        {"#", "%23"},
        {"&", "%26"},
        {"a=b+c", "a%3Db%2Bc"},
        {"/?:@", "%2F%3F%3A%40"},
        {"N\xC3\xA3o", "N%C3%A3o"},
        {"100%", "100%25"},
        {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
        {"https://example.org/a?b=c",
         "https%3A%2F%2Fexample.org%2Fa%3Fb%3Dc"},
        {"Hey! I finished all the 100 levels on Quabrix! Do you want to try too?",
         "Hey%21%20I%20finished%20all%20the%20100%20levels%20on%20Quabrix%21%20Do%20you%20"
         "want%20to%20try%20too%3F"},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(urlEncode(text), encoded) << text;
}

TEST(SafeHttpsUrl, AcceptsOnlyPlainHttpsAddresses) {
    // The scheme matches in either case, but the host may not be empty and no user part may
    // precede it. The text with a NUL gives its length, 20 + 2 = 22, or it would end at the NUL
    // and pass.
    const std::pair<std::string, bool> cases[] = {
        {"https://example.org", true},
        {"https://example.org/quabrix/store?id=1&x=%20#top", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"https://example.org:8443/a", true},
        {"http://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://?q", false},
        {"https://user@evil.example/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"https://example.org/\t", false},
        {std::string("https://example.org/\0x", 22), false},
        {" https://example.org", false},
        {"", false},
    };
    for (const auto& [url, safe] : cases) EXPECT_EQ(isSafeHttpsUrl(url), safe) << url;
}

TEST(SafeHttpsUrl, ALinkWithPlainBlanksPassesOnceTheyAreEncoded) {
    // Unlike urlEncode, encodeBlanks keeps the comma and the address's own punctuation. A tab is
    // left as it is, so the last link is still refused.
    const std::string link = "https://share.example.org/intent/tweet?hashtags=Quabrix, Maker";
    EXPECT_FALSE(isSafeHttpsUrl(link));
    EXPECT_EQ(encodeBlanks(link),
              "https://share.example.org/intent/tweet?hashtags=Quabrix,%20Maker");
    EXPECT_TRUE(isSafeHttpsUrl(encodeBlanks(link)));
    EXPECT_FALSE(isSafeHttpsUrl(encodeBlanks("https://example.org/\ta b")));
}

} // namespace
} // namespace eng
