#pragma once
// The web addresses of the terms-of-service and privacy-policy pages. Each has
// a default and can be overridden by an environment variable holding an
// absolute https address.
#include <string>

// Environment variables that override the two addresses.
inline constexpr const char* kTermsUrlVariable = "BREWHAVEN_TOS_URL";
inline constexpr const char* kPrivacyUrlVariable = "BREWHAVEN_PRIVACY_URL";
// The addresses used when no valid override is set.
inline constexpr const char* kDefaultTermsUrl = "https://brewhaven.example/terms";
inline constexpr const char* kDefaultPrivacyUrl = "https://brewhaven.example/privacy";

// Whether URL is an absolute https address: scheme https (any case), a non-empty
// host, and no spaces or control characters anywhere.
bool isAbsoluteHttpsUrl(const std::string& url);
// The address to use given the override VALUE of VARIABLE (nullptr when unset):
// VALUE when it is an absolute https address, otherwise FALLBACK. A set but
// refused value logs one line naming VARIABLE.
std::string chooseLinkUrl(const char* value, const char* variable, const std::string& fallback);
// The terms-of-service address, read from the environment on each call.
std::string termsOfServiceUrl();
// The privacy-policy address, read from the environment on each call.
std::string privacyPolicyUrl();
