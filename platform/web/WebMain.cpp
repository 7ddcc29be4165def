// Entry of the page: options from the page's address, the assets packed
// beside the program, then the browser runs the frames.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/common/Options.h"
#include "platform/web/WebApp.h"

namespace {

// Where the build packs the asset folder in the page's file system.
constexpr const char* kAssetFolder = "/assets";

// How the page reads each option its address may carry (the names of
// pageOptions(), which the loader lets through as --NAME [VALUE]): a flag, or a
// whole number in a range. The page carries no command-line parser of its own.
struct PageOption {
    const char* name;
    bool Options::*flag;
    int Options::*number;
    int least, most;
};
constexpr PageOption kPageOptions[] = {
    {"show-ads", &Options::showAds, nullptr, 0, 0},
    {"log-input", &Options::logInput, nullptr, 0, 0},
    {"ad-zone-status", nullptr, &Options::adZoneStatus, kMinAdZoneStatus, kMaxAdZoneStatus},
};

// The options ARGV holds; false with ERROR set (one line) at the first it cannot read.
bool readPageOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        const PageOption* option = nullptr;
        for (const PageOption& o : kPageOptions)
            if (word == std::string("--") + o.name) option = &o;
        if (!option) {
            error = "the page takes no option " + word;
            return false;
        }
        if (option->flag) {
            out.*option->flag = true;
            continue;
        }
        char* end = nullptr;
        errno = 0;
        long v = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
        if (i + 1 >= argc || *argv[i + 1] == '\0' || *end != '\0' || errno != 0 ||
            v < option->least || v > option->most) {
            error = word + " takes a whole number from " + std::to_string(option->least) + " to " +
                    std::to_string(option->most);
            return false;
        }
        out.*option->number = static_cast<int>(v);
        ++i;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    // The page turns its address's query into options; a bad one is no reason not to play.
    if (!readPageOptions(argc, argv, options, error)) {
        std::printf("brewhaven: %s; playing with the default options\n", error.c_str());
        options = Options{};
    }
    eng::setAssetRoot(kAssetFolder);
    web::runWeb(options);
    return 0;
}
