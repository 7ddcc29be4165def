#pragma once
// The player's folders as the XDG base directories name them, the game's own
// folder inside each.
#include <string>

namespace platform {

// The home folder: $HOME when absolute, else the password database's; "" when
// neither has one (a service started with `env -i` and no user entry).
std::string homeFolder();

// VARIABLE's folder (XDG_DATA_HOME, XDG_STATE_HOME) with "/brewhaven", when the
// variable is set and absolute; else HOME/UNDER_HOME/brewhaven (".local/share");
// "" when there is no home either.
std::string userFolder(const char* variable, const char* underHome);

}  // namespace platform
