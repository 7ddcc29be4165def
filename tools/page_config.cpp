// What the browser page must decide before the game runs, as the game decides
// it: which picture tier a frame of a given height loads, and which options a
// page's address may carry. The page packer puts its answer into the page's
// build config, so the page's loader holds no rule of its own.
//
//     page_config FILE          writes {"tiers": [...], "options": [...]} to FILE
//     page_config --tiers H...  prints the launch's tier for each frame height H
//
// A tier is {"name": N, "upTo": H}: frames up to H device pixels high take it
// when no earlier tier does; the tallest tier has no "upTo". Exit code 1 when
// the tiers cannot be said that way (a tier that comes back after another).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/BrewhavenApp.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "platform/common/Options.h"

namespace {

// Frame heights, in device pixels, swept for where the tier changes: taller
// than any screen, so the last tier found holds for every frame above.
constexpr int kTallestFrame = 16384;

// The tier the launch loads for a frame FRAME_HEIGHT device pixels high: the
// game's content scale for that height, and the file lookup's tier for that scale.
std::string tierFor(float frameHeight) {
    return eng::tierForScale(contentScaleForFrameHeight(frameHeight));
}

struct Tier {
    std::string name;
    float upTo = 0;  // the tallest frame that takes it; unused for the last tier
};

// The largest height from LO up to HI (LO's tier, HI's another) that still
// takes LO's tier, to the float: the launch compares heights as floats.
float lastHeightOf(float lo, float hi) {
    const std::string tier = tierFor(lo);
    for (;;) {
        float mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi) return lo;
        (tierFor(mid) == tier ? lo : hi) = mid;
    }
}

// The tiers in order of frame height; false when a tier comes back.
bool sweepTiers(std::vector<Tier>& out) {
    for (int h = 1; h <= kTallestFrame; ++h) {
        std::string tier = tierFor(static_cast<float>(h));
        if (!out.empty() && out.back().name == tier) continue;
        for (const Tier& seen : out)
            if (seen.name == tier) return false;
        if (!out.empty())
            out.back().upTo = lastHeightOf(static_cast<float>(h - 1), static_cast<float>(h));
        out.push_back({tier});
    }
    return true;
}

std::string configText(const std::vector<Tier>& tiers) {
    std::string list;
    for (size_t i = 0; i < tiers.size(); ++i) {
        eng::Json tier;
        tier.add("name", tiers[i].name);
        if (i + 1 < tiers.size()) tier.addRaw("upTo", eng::Json::fixed(tiers[i].upTo, 6));
        list += (i ? "," : "") + tier.str();
    }
    std::string options;
    for (const std::string& name : pageOptions())
        options += (options.empty() ? "" : ",") + eng::Json::quote(name);
    return eng::Json()
        .addRaw("tiers", "[" + list + "]")
        .addRaw("options", "[" + options + "]")
        .str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--tiers") {
        for (int i = 2; i < argc; ++i)
            std::printf("%s\n", tierFor(std::strtof(argv[i], nullptr)).c_str());
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: page_config FILE | page_config --tiers HEIGHT...\n");
        return 2;
    }
    std::vector<Tier> tiers;
    if (!sweepTiers(tiers)) {
        std::fprintf(stderr, "page_config: a picture tier comes back at a taller frame\n");
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << configText(tiers) << "\n";
    if (!out.flush()) {
        std::fprintf(stderr, "page_config: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
