// Program entry: the scripted headless runner or the desktop window.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Files.h"
#include "platform/common/Modules.h"
#include "platform/common/Options.h"
#include "platform/common/Outputs.h"
#include "platform/desktop/DesktopModule.h"
#include "platform/headless/Autoplay.h"
#include "platform/headless/Runner.h"

#ifndef BREWHAVEN_ASSETS_FROM_PROGRAM
// Left undefined by the build, this becomes an empty string, so findAssetRoot and the no-asset
// message below can use it unconditionally.
#define BREWHAVEN_ASSETS_FROM_PROGRAM ""
#endif

namespace {

// The /proc link gives the real path of the running binary even when it was found through PATH;
// argv0 is the fallback and may be a bare name. readlink writes no terminator, so the string is
// built from the returned length.
std::string executablePath(const char* argv0) {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) return std::string(buf, static_cast<size_t>(n));
    return argv0 ? argv0 : "";
}

// stat follows symbolic links, so a link to a folder counts; a path that cannot be read counts as
// no folder.
bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

#ifdef BREWHAVEN_HAS_DESKTOP
// The desktop backend, loaded on first use; nullptr (one line on stderr) when it
// cannot be.
const DesktopModule* desktop() {
    // The static runs its initialiser once, so a failed load is remembered too: later calls return
    // nullptr without a second attempt or message.
    static const DesktopModule* module = [] {
        std::string error;
        auto entry = platform::moduleFunction<const DesktopModule* (*)()>(
            kDesktopModule, kDesktopModuleEntry, error);
        if (!entry) std::fprintf(stderr, "brewhaven: no desktop backend: %s\n", error.c_str());
        return entry ? entry() : nullptr;
    }();
    return module;
}
#endif

// Autoplay wins over a script when both are given with headless. A desktop backend that fails to
// load gives 1, a build without one gives 2.
int run(const Options& options) {
#ifdef BREWHAVEN_HAS_DESKTOP
    // A screenshot is the one thing a headless run needs the window system for.
    headless::setScreenshotHook([](const std::string& file) {
        // The module is loaded inside the hook, so a headless run that takes no screenshot does
        // not load it.
        const DesktopModule* d = desktop();
        return d && d->screenshot(file);
    });
#endif
    if (options.headless && !options.autoplay.empty()) {
        headless::AutoplayOptions play;
        play.game = options.autoplay;
        play.hard = options.hard;
        play.levels = options.levels;
        play.seed = options.seed;
        play.reaction = options.reaction;
        play.dataDir = options.dataDir;
        play.continueSaved = options.continueSaved;
        return headless::runAutoplay(play, options.report, options.trace);
    }
    if (options.headless)
        return headless::runScriptFile(options.script, options.trace, options.dataDir);
#ifdef BREWHAVEN_HAS_DESKTOP
    const DesktopModule* d = desktop();
    return d ? d->run(options) : 1;
#else
    std::fprintf(stderr, "brewhaven: this build has no desktop backend; use --headless\n");
    return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "brewhaven: %s (brewhaven --help lists the options)\n", error.c_str());
        return 2;
    }
    if (options.help || options.version) {
        // Piped into a full disk or a closed reader, the text is lost: say so, as cat would.
        std::string text = options.help ? usageText() : versionText() + "\n";
        if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "brewhaven: cannot write to standard output (%s)\n",
                         std::strerror(errno));
            return 1;
        }
        return 0;
    }
    std::string assets = options.assets;
    if (assets.empty()) {
        std::string program = executablePath(argv[0]);
        assets = eng::findAssetRoot(program, BREWHAVEN_ASSETS_FROM_PROGRAM);
#ifdef BREWHAVEN_BUILD_ASSETS
        if (assets.empty() && isFolder(BREWHAVEN_BUILD_ASSETS)) assets = BREWHAVEN_BUILD_ASSETS;
#endif
        if (assets.empty()) {
            std::string dir = program.substr(0, program.find_last_of('/') + 1);
            std::fprintf(stderr,
                         "brewhaven: no asset folder in %sassets nor in %s%s; name one with "
                         "--assets DIR\n",
                         dir.c_str(), dir.c_str(), BREWHAVEN_ASSETS_FROM_PROGRAM);
            return 2;
        }
    } else if (!isFolder(assets)) {
        std::fprintf(stderr, "brewhaven: the asset folder %s (--assets) does not exist\n",
                     assets.c_str());
        return 2;
    }
    // Every file the run will write is tried now, before any window: a typo found
    // after ten minutes of play would lose the recording.
    if (std::string unwritable = platform::unwritableOutput(options); !unwritable.empty()) {
        std::fprintf(stderr, "brewhaven: %s\n", unwritable.c_str());
        return 2;
    }
    eng::setAssetRoot(assets);

    int code = run(options);
    platform::logMappedLibraries();
    return code;
}
