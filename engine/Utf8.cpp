#include "engine/Utf8.h"

namespace eng {

uint32_t decodeUtf8(const std::string& text, size_t& at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // Per lead byte: the sequence's length, its smallest code point (so an overlong
    // form is caught) and the payload bits the lead itself carries.
    size_t n = lead >= 0xC2 && lead <= 0xDF   ? 2
               : lead >= 0xE0 && lead <= 0xEF ? 3
               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                              : 0;
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (n == 0 || at + n > text.size()) {
        ++at;
        return kNotUtf8;
    }
    uint32_t cp = lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(at + k) >> 6) != 2) {
            ++at;
            return kNotUtf8;
        }
        cp = (cp << 6) | (byte(at + k) & 0x3F);
    }
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++at;
        return kNotUtf8;
    }
    at += n;
    return cp;
}

}  // namespace eng
