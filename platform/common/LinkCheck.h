#pragma once
// The one check every backend's browser makes before it opens an address.
#include <string>

namespace platform {

// True when URL is an absolute http or https address (eng::webAddressScheme); otherwise
// logs the refusal and returns false. An open that goes ahead is the caller's to log.
bool checkLinkForOpening(const std::string& url);

}  // namespace platform
