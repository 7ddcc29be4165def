#pragma once
// What the desktop keeps between sessions that is no saved game: the crash copy
// and the window's size, in the state folder ($XDG_STATE_HOME/brewhaven), apart
// from the saves in the data folder.
#include <optional>
#include <string>

#include "engine/Geometry.h"

namespace desktop {

// The state folder: DATA_DIR_OVERRIDE when not empty (--data-dir keeps a run's
// files together), else $XDG_STATE_HOME/brewhaven when that is set and absolute,
// else HOME/.local/state/brewhaven; "" when there is no home.
std::string stateFolder(const std::string& dataDirOverride);

// Makes STATE_DIR, and moves into it the crash copy an older version wrote into the
// data folder DATA_DIR, with one log line (a copy already in STATE_DIR is newer and
// stays). False, with one log line, when STATE_DIR cannot be made.
bool prepareStateFolder(const std::string& dataDir, const std::string& stateDir);

// The window size kept in STATE_DIR at the last exit, in pixels; nullopt when none
// was kept or the file is not one this game wrote.
std::optional<eng::Size> keptWindowSize(const std::string& stateDir);
// Keeps SIZE (pixels) in STATE_DIR (made if missing) for the next launch; false,
// with one log line, when it cannot be written.
bool keepWindowSize(const std::string& stateDir, eng::Size size);

}  // namespace desktop
