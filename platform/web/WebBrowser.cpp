#include "platform/web/WebBrowser.h"

#include <emscripten.h>

#include "platform/common/LinkCheck.h"

namespace web {
namespace {

EM_JS(void, jsOpenInNewTab, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer'); });

}  // namespace

bool WebBrowser::open(const std::string& url) {
    if (!platform::checkLinkForOpening(url)) return false;
    // Runs a frame after the click, still inside the browser's grace period for
    // pages a player's tap may open.
    jsOpenInNewTab(url.c_str());
    return true;
}

}  // namespace web
