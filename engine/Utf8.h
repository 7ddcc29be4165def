#pragma once
// Reading UTF-8 as the standard defines it: the one decoder behind the trace's
// escaping, the fonts and the checks on web addresses.
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

// What decodeUtf8 gives for a byte that starts no well-formed sequence.
inline constexpr uint32_t kNotUtf8 = 0xFFFFFFFFu;

// The code point of the UTF-8 sequence at TEXT[AT], moving AT past it. A byte that
// starts no well-formed sequence (broken or cut short, an overlong form, a surrogate,
// or past U+10FFFF) gives kNotUtf8 and moves AT one byte on. AT must be < TEXT.size().
uint32_t decodeUtf8(const std::string& text, size_t& at);

}  // namespace eng
