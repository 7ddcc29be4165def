#pragma once
// The windowed desktop program: services, window, input and the frame loop.
#include <string>

#include "platform/common/Options.h"

// Installs the desktop services, launches the game, opens its window and runs
// frames until the window closes or --quit-after ends the run. Expects the asset
// folder to be set already. Returns the process exit code: 0 on a clean exit,
// 1 when the game refuses to launch or no window can be made.
int runDesktop(const Options& options);

// Writes the running scene (and any ad placeholders up) at the view's frame size
// to FILE as PNG; the headless runner's screenshot command calls it. False (one
// log line) when there is no view or the file cannot be written.
bool desktopScreenshot(const std::string& file);
