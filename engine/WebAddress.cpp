#include "engine/WebAddress.h"

#include <cctype>
#include <cstdint>
#include <utility>

#include "engine/Utf8.h"

namespace eng {
namespace {

// Code points an address never shows a player as they are, which could hide what it
// opens or forge a log line: the controls (Cc), the format characters (Cf: joiners,
// direction overrides, the soft hyphen, tags), the line and paragraph separators (Zl,
// Zp) and the spaces (Zs, U+00A0 and U+3000 among them). Ranges, first and last, in
// code point order.
constexpr std::pair<uint32_t, uint32_t> kHidden[] = {
    {0x0000, 0x0020},   {0x007F, 0x00A0},   {0x00AD, 0x00AD},   {0x0600, 0x0605},
    {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0x1680, 0x1680},   {0x180E, 0x180E},   {0x2000, 0x200F},
    {0x2028, 0x202F},   {0x205F, 0x2064},   {0x2066, 0x206F},   {0x3000, 0x3000},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool isHidden(uint32_t cp) {
    for (const auto& [first, last] : kHidden)
        if (cp >= first && cp <= last) return true;
    return false;
}

// PREFIX must be lower case, as only TEXT is folded.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The host of an authority "user@host:port" ("[v6]" keeps what is inside the brackets).
std::string hostOf(const std::string& authority) {
    // The last '@' ends the user part: "a@b@host:80" leaves "host:80".
    size_t at = authority.rfind('@');
    std::string hostPort = at == std::string::npos ? authority : authority.substr(at + 1);
    if (!hostPort.empty() && hostPort.front() == '[') {
        size_t close = hostPort.find(']');
        return close == std::string::npos ? "" : hostPort.substr(1, close - 1);
    }
    return hostPort.substr(0, hostPort.find(':'));
}

}  // namespace

std::string webAddressScheme(const std::string& url) {
    for (size_t i = 0; i < url.size();) {
        uint32_t cp = decodeUtf8(url, i);
        if (cp == kNotUtf8 || isHidden(cp)) return "";
    }
    for (const std::string scheme : {"https", "http"}) {
        std::string prefix = scheme + "://";
        if (!startsWithNoCase(url, prefix)) continue;
        size_t start = prefix.size();
        std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
        return hostOf(authority).empty() ? "" : scheme;
    }
    return "";
}

std::string printableForLog(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t from = i;
        uint32_t cp = decodeUtf8(text, i);
        // A plain space stays: a log line's own words are spaced with it.
        if (cp == kNotUtf8 || (isHidden(cp) && cp != ' '))
            out += '?';
        else
            out.append(text, from, i - from);
    }
    return out;
}

}  // namespace eng
