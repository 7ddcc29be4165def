#include "screens/TermsLinks.h"

#include <cctype>
#include <cstdlib>

#include "engine/Log.h"

namespace {

constexpr const char* kScheme = "https://";

bool isControlOrSpace(unsigned char c) { return c <= 0x20 || c == 0x7f; }

// The host of an authority "user@host:port" ("[v6]" keeps what is inside the brackets).
std::string hostOf(const std::string& authority) {
    size_t at = authority.rfind('@');
    std::string hostPort = at == std::string::npos ? authority : authority.substr(at + 1);
    if (!hostPort.empty() && hostPort.front() == '[') {
        size_t close = hostPort.find(']');
        return close == std::string::npos ? "" : hostPort.substr(1, close - 1);
    }
    return hostPort.substr(0, hostPort.find(':'));
}

// VALUE as it may appear in a log line: control bytes shown as '?'.
std::string printable(std::string value) {
    for (char& c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return value;
}

}  // namespace

bool isAbsoluteHttpsUrl(const std::string& url) {
    for (char c : url)
        if (isControlOrSpace(static_cast<unsigned char>(c))) return false;
    std::string scheme(kScheme);
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    size_t start = scheme.size();
    std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    return !hostOf(authority).empty();
}

std::string chooseLinkUrl(const char* value, const char* variable, const std::string& fallback) {
    if (!value) return fallback;
    if (isAbsoluteHttpsUrl(value)) return value;
    eng::log("%s is not an absolute https address (\"%s\"); using %s", variable,
             printable(value).c_str(), fallback.c_str());
    return fallback;
}

std::string termsOfServiceUrl() {
    return chooseLinkUrl(std::getenv(kTermsUrlVariable), kTermsUrlVariable, kDefaultTermsUrl);
}

std::string privacyPolicyUrl() {
    return chooseLinkUrl(std::getenv(kPrivacyUrlVariable), kPrivacyUrlVariable, kDefaultPrivacyUrl);
}
