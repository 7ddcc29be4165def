// Program entry: the scripted headless runner or the desktop window.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "engine/Files.h"
#include "platform/common/Modules.h"
#include "platform/common/Options.h"
#include "platform/desktop/DesktopModule.h"
#include "platform/headless/Autoplay.h"
#include "platform/headless/Runner.h"

#ifndef BREWHAVEN_ASSET_DIR
#define BREWHAVEN_ASSET_DIR ""
#endif

namespace {

std::string executablePath(const char* argv0) {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) return std::string(buf, static_cast<size_t>(n));
    return argv0 ? argv0 : "";
}

#ifdef BREWHAVEN_HAS_DESKTOP
// The desktop backend, loaded on first use; nullptr (one line on stderr) when it
// cannot be.
const DesktopModule* desktop() {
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

int run(const Options& options) {
#ifdef BREWHAVEN_HAS_DESKTOP
    // A screenshot is the one thing a headless run needs the window system for.
    headless::setScreenshotHook([](const std::string& file) {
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
        std::fprintf(stderr, "brewhaven: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    std::string assets = !options.assets.empty()
                             ? options.assets
                             : eng::findAssetRoot(executablePath(argv[0]), BREWHAVEN_ASSET_DIR);
    if (assets.empty())
        std::fprintf(stderr,
                     "brewhaven: no asset folder found (use --assets DIR); "
                     "pictures will show as placeholders\n");
    eng::setAssetRoot(assets);

    int code = run(options);
    platform::logMappedLibraries();
    return code;
}
