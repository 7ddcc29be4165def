#pragma once
// Checks on web addresses that come from outside (settings, catalogues) before
// anything opens them.
#include <string>

namespace eng {

// "http" or "https" when URL is an absolute address of that scheme (any case)
// with a host and without spaces or control characters; "" otherwise.
std::string webAddressScheme(const std::string& url);
// TEXT with control bytes shown as '?', so it cannot forge a log line.
std::string printableForLog(const std::string& text);

}  // namespace eng
