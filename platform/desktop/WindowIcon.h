#pragma once
// The program's icon, compiled in from the build's generated icons, for the
// window to show (the desktop entry's icon is the installed one).
#include <string_view>

namespace desktop {

// The 64 x 64 icon's PNG bytes.
std::string_view windowIconPng();

}  // namespace desktop
