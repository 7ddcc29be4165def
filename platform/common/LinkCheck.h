#pragma once
// The one check every backend's browser makes before it opens an address.
#include <string>

namespace platform {

// True, after logging "OPEN URL : <url>" (unless the caller has, eng::callerLoggedOpen),
// when URL is an absolute http or https address (eng::webAddressScheme); otherwise
// logs the refusal and returns false.
bool checkLinkForOpening(const std::string& url);

}  // namespace platform
