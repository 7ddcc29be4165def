// Feeds arbitrary bytes to the plist reader: it must return true or false
// with an offset in the message, never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Plist.h"

namespace {

// Walks the tree so that every reachable member is touched under the sanitizers.
size_t countNodes(const eng::PlistValue& value) {
    size_t n = 1;
    for (const auto& item : value.array) n += countNodes(item);
    for (const auto& [key, item] : value.dict) n += countNodes(item) + (key.empty() ? 0 : 1);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::PlistValue value;
    std::string error;
    if (eng::parsePlist(text, value, error)) {
        if (value.type == eng::PlistValue::Type::None || !error.empty()) std::abort();
        countNodes(value);
        (void)value.number();
        (void)value.find("key");
    } else if (value.type != eng::PlistValue::Type::None ||
               error.find(" at byte ") == std::string::npos) {
        std::abort();
    }
    return 0;
}
