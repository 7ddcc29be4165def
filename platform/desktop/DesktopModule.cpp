/*
 * Exports the C entry returning a static table of the backend's functions.
 */
#include "platform/desktop/DesktopModule.h"

#include "platform/desktop/DesktopApp.h"

extern "C" const DesktopModule* brewhaven_desktop_module() {
    static const DesktopModule module{runDesktop, desktopScreenshot};
    return &module;
}
