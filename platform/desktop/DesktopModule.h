#pragma once
// The desktop backend as the program loads it: the shared module "desktop",
// whose one entry hands over the backend's two operations. The headless
// runner never loads it unless a script asks for a screenshot.
#include <string>

#include "platform/common/Options.h"

struct DesktopModule {
    // runDesktop (DesktopApp.h).
    int (*run)(const Options& options);
    // desktopScreenshot (DesktopApp.h).
    bool (*screenshot)(const std::string& file);
};

// The module's name and its entry, a C function taking nothing and returning
// const DesktopModule*.
inline constexpr const char* kDesktopModule = "desktop";
inline constexpr const char* kDesktopModuleEntry = "brewhaven_desktop_module";
