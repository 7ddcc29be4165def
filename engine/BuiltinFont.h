#pragma once
// The font compiled into the program: the last resort of every label, so text is
// drawn even when no font file of the asset folder can be opened.
#include <string_view>

namespace eng {

// The font path that names the built-in font; renderers open it from builtinFontData().
inline constexpr const char* kBuiltinFont = "<built-in font>";
// The bytes of the built-in font (an OpenType file); never empty.
std::string_view builtinFontData();

}  // namespace eng
