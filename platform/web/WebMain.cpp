// Entry of the page: options from the page's address, the assets packed
// beside the program, then the browser runs the frames.
#include <cstdio>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/common/Options.h"
#include "platform/web/WebApp.h"

namespace {

// Where the build packs the asset folder in the page's file system.
constexpr const char* kAssetFolder = "/assets";

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    // The page turns its address's query into options; a bad one is no reason not to play.
    if (!parseOptions(argc, argv, options, error)) {
        std::printf("brewhaven: %s; playing with the default options\n", error.c_str());
        options = Options{};
    }
    eng::setAssetRoot(kAssetFolder);
    web::runWeb(options);
    return 0;
}
