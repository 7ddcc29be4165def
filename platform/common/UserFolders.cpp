#include "platform/common/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace platform {

std::string homeFolder() {
    // A session without HOME (a service, `env -i`) still has a home in the password
    // database; with neither, the current folder, wherever the game was started
    // from, is no place for the player's files.
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const struct passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    return home != nullptr && home[0] == '/' ? home : "";
}

std::string userFolder(const char* variable, const char* underHome) {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv(variable);
    if (xdg != nullptr && xdg[0] == '/') return (fs::path(xdg) / "brewhaven").string();
    std::string home = homeFolder();
    return home.empty() ? "" : (fs::path(home) / underHome / "brewhaven").string();
}

}  // namespace platform
