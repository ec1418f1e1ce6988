/*
 * Checks and rewrites addresses as plain text, with no shared state and no network access.
 * urlEncode escapes a single query value, encodeBlanks changes only the spaces of a whole address,
 * and isSafeHttpsUrl answers yes or no without changing its input, so blanks have to be encoded
 * before that check.
 */
#include "engine/services/services.h"

#include <string_view>

namespace eng {

namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '.' || c == '_' || c == '~';
}

} // namespace

std::string urlEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Where char is signed, a byte above 0x7f would shift to a negative index into kHex. Byte
        // 0xE9 gives indexes 14 and 9, so "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0f]);
        }
    }
    return out;
}

bool isSafeHttpsUrl(const std::string& url) {
    static constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kScheme[i]) return false;
    }
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    // A host must follow, and no user name that could dress one host up as another.
    const std::size_t hostEnd = url.find_first_of("/?#", kScheme.size());
    const std::string_view host = std::string_view(url).substr(
        kScheme.size(), (hostEnd == std::string::npos ? url.size() : hostEnd) - kScheme.size());
    return !host.empty() && host.find('@') == std::string_view::npos && host.front() != ':';
}

std::string encodeBlanks(const std::string& url) {
    std::string out;
    out.reserve(url.size());
    for (const char c : url) {
        if (c == ' ') out += "%20";
        else out.push_back(c);
    }
    return out;
}

} // namespace eng
