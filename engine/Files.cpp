/*
 * Resolves asset names to paths and reads files, using two process-wide strings, the asset folder
 * and the tier. Each lookup builds its path from their current values and checks the disk again,
 * so a new folder or tier affects later calls only, not paths already returned.
 */
#include "engine/Files.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace eng {
namespace {

std::string& root() {
    static std::string r = "assets";
    return r;
}

std::string& tier() {
    static std::string t = "small";
    return t;
}

bool isFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDir(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void setAssetRoot(const std::string& dir) { root() = dir; }
const std::string& assetRoot() { return root(); }

void setAssetTier(const std::string& t) { tier() = t; }
const std::string& assetTier() { return tier(); }

// Both limits are exclusive: 1.5 still gives small and 3.0 still gives medium.
const char* tierForScale(float s) {
    if (s > 3.0f) return "large";
    if (s > 1.5f) return "medium";
    return "small";
}

std::string assetPath(const std::string& name) {
    // The test for ".." matches anywhere, so a name such as "a..b.png" is refused too.
    if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos ||
        name.find('\\') != std::string::npos)
        return "";
    std::string tiered = root() + "/" + tier() + "/" + name;
    if (isFile(tiered)) return tiered;
    std::string plain = root() + "/" + name;
    return isFile(plain) ? plain : "";
}

bool readFile(const std::string& path, std::string& out) {
    if (!isFile(path)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    // OUT is assigned only here, so a failed read leaves the caller's text as it was.
    out = ss.str();
    return true;
}

std::string findAssetRoot(const std::string& exePath, const std::string& installed) {
    // The slash is kept: "bin/game" gives "bin/". Without a slash, npos + 1 wraps to 0 and the
    // folder comes out empty.
    std::string dir = exePath.substr(0, exePath.find_last_of('/') + 1);
    if (dir.empty()) dir = "./";
    if (isDir(dir + "assets/small")) return dir + "assets";
    if (!installed.empty() && isDir(dir + installed + "/small")) return dir + installed;
    return "";
}

}  // namespace eng
