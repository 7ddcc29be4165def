/*
 * Scans an address for forbidden characters first, then matches its scheme, then cuts out the
 * authority and reduces it to a host, which is used only to test that it is not empty.
 */
#include "engine/WebAddress.h"

#include <cctype>

namespace eng {
namespace {

// Takes an unsigned char because bytes from 0x80 up are negative where char is signed and would
// pass as below 0x20.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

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
    for (char c : url)
        if (c == ' ' || isControl(static_cast<unsigned char>(c))) return "";
    for (const std::string scheme : {"https", "http"}) {
        std::string prefix = scheme + "://";
        if (!startsWithNoCase(url, prefix)) continue;
        size_t start = prefix.size();
        // Without a delimiter the search gives npos, and substr clips the huge count to the end of
        // the string.
        std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
        return hostOf(authority).empty() ? "" : scheme;
    }
    return "";
}

// Replaces byte for byte, so the length stays and UTF-8 sequences pass unchanged.
std::string printableForLog(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (isControl(static_cast<unsigned char>(c))) c = '?';
    return out;
}

}  // namespace eng
