/*
 * Picks the folder for the desktop's own state, makes it, and keeps a crash copy and a two-number
 * window size there. Nothing is held in memory between calls: callers pass the folder in, and an
 * empty path means there is nowhere to keep anything.
 */
#include "platform/desktop/StateFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/Log.h"
#include "platform/common/UserFolders.h"
#include "platform/desktop/CrashCopy.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// The window's size at the last exit: "WIDTH HEIGHT\n", in pixels.
constexpr const char* kWindowSizeFile = "window-size";

bool makeFolder(const std::string& dir) {
    std::error_code ec;
    // A folder that already exists makes this return false with no error, so success is read from
    // the error code.
    fs::create_directories(dir, ec);
    return !ec;
}

}  // namespace

std::string stateFolder(const std::string& dataDirOverride) {
    if (!dataDirOverride.empty()) return dataDirOverride;
    return platform::userFolder("XDG_STATE_HOME", ".local/state");
}

bool prepareStateFolder(const std::string& dataDir, const std::string& stateDir) {
    if (stateDir.empty()) return false;
    if (!makeFolder(stateDir)) {
        eng::log("crash: cannot make the state folder %s", stateDir.c_str());
        return false;
    }
    std::error_code ec;
    fs::path old = fs::path(dataDir) / kLastSessionFile;
    fs::path now = fs::path(stateDir) / kLastSessionFile;
    // With an empty data folder, the old path would be relative to the working folder. Nothing to
    // move still counts as success.
    if (dataDir.empty() || fs::equivalent(dataDir, stateDir, ec) || !fs::is_regular_file(old, ec) ||
        fs::exists(now, ec))
        return true;
    // Another file system has no rename: a copy, then the old one goes.
    fs::rename(old, now, ec);
    // The old copy goes only once the new one is complete; a failed copy leaves it in place.
    if (ec && fs::copy_file(old, now, ec)) fs::remove(old, ec);
    if (ec)
        eng::log("crash: could not move %s to %s (%s)", old.c_str(), now.c_str(),
                 ec.message().c_str());
    else
        eng::log("crash: moved the last crash's copy to %s", now.c_str());
    return true;
}

std::optional<eng::Size> keptWindowSize(const std::string& stateDir) {
    if (stateDir.empty()) return std::nullopt;
    std::ifstream in(fs::path(stateDir) / kWindowSizeFile);
    int w = 0, h = 0;
    char end = 0;
    // The second read skips the final newline and must find nothing: "960 640\n" passes, "960" or
    // "960 640 x" does not.
    if (!(in >> w >> h) || (in >> end)) return std::nullopt;
    return eng::Size{static_cast<float>(w), static_cast<float>(h)};
}

bool keepWindowSize(const std::string& stateDir, eng::Size size) {
    fs::path file = fs::path(stateDir) / kWindowSizeFile;
    bool ok = !stateDir.empty() && makeFolder(stateDir);
    if (ok) {
        std::ofstream out(file, std::ios::trunc);
        out << static_cast<int>(size.width) << ' ' << static_cast<int>(size.height) << '\n';
        // Closing flushes the buffer, so a full disk shows up in the check after it.
        out.close();
        ok = !out.fail();
    }
    if (!ok) eng::log("window: cannot keep the window's size in %s", file.c_str());
    return ok;
}

}  // namespace desktop
