/*
 * Picks each link from its environment variable when that holds an https address, and otherwise
 * from the built-in default, with both links sharing chooseLinkUrl.
 */
#include "screens/TermsLinks.h"

#include <cstdlib>

#include "engine/Log.h"
#include "engine/WebAddress.h"

bool isAbsoluteHttpsUrl(const std::string& url) { return eng::webAddressScheme(url) == "https"; }

std::string chooseLinkUrl(const char* value, const char* variable, const std::string& fallback) {
    // An unset variable must return here because building a std::string from a null pointer is
    // undefined.
    if (!value) return fallback;
    if (isAbsoluteHttpsUrl(value)) return value;
    eng::log("%s is not an absolute https address (\"%s\"); using %s", variable,
             eng::printableForLog(value).c_str(), fallback.c_str());
    return fallback;
}

std::string termsOfServiceUrl() {
    return chooseLinkUrl(std::getenv(kTermsUrlVariable), kTermsUrlVariable, kDefaultTermsUrl);
}

std::string privacyPolicyUrl() {
    return chooseLinkUrl(std::getenv(kPrivacyUrlVariable), kPrivacyUrlVariable, kDefaultPrivacyUrl);
}
