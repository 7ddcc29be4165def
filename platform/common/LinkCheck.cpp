/*
 * Lets an address through only when the engine finds a scheme in it, and logs a refused one in
 * printable form.
 */
#include "platform/common/LinkCheck.h"

#include "engine/Log.h"
#include "engine/WebAddress.h"

namespace platform {

bool checkLinkForOpening(const std::string& url) {
    if (eng::webAddressScheme(url).empty()) {
        eng::log("OPEN URL refused (not an http or https address): %s",
                 eng::printableForLog(url).c_str());
        return false;
    }
    return true;
}

}  // namespace platform
