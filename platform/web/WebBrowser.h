#pragma once
// Opens web pages (store links, terms pages) in a new browser tab.
#include <string>

#include "engine/Services.h"

namespace web {

class WebBrowser final : public eng::Browser {
public:
    // Opens URL with window.open (logging the open is the caller's job), without
    // handing the new page a way back to the game's; anything but an http or https
    // address logs one line and returns false.
    bool open(const std::string& url) override;
};

}  // namespace web
