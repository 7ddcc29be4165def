// The generated asset folder read through the game's own paths: every
// property list through our plist reader and every sound through the FFmpeg
// decoder.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Files.h"
#include "engine/Plist.h"
#include "platform/sdl/FfmpegDecoder.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> filesEndingIn(const std::vector<std::string>& endings) {
    std::vector<fs::path> out;
    fs::path root(BREWHAVEN_ASSET_DIR);
    // A missing folder gives an empty list and not an exception from the directory walk, so both
    // tests can skip on a build without generated assets.
    if (!fs::exists(root)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        for (const std::string& e : endings)
            if (entry.path().extension() == e) out.push_back(entry.path());
    // Directory order is unspecified; sorting makes the checks, and the first failure, come in the
    // same order on every machine.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(GeneratedAssets, EveryPropertyListParsesWithOurReader) {
    std::vector<fs::path> plists = filesEndingIn({".plist"});
    if (plists.empty()) GTEST_SKIP() << "no generated assets in " << BREWHAVEN_ASSET_DIR;
    for (const fs::path& p : plists) {
        eng::PlistValue root;
        std::string error;
        // A file that does not parse stops the test, because the checks below would be reading an
        // incomplete tree.
        ASSERT_TRUE(eng::loadPlistFile(p.string(), root, error)) << p << ": " << error;
        EXPECT_EQ(root.type, eng::PlistValue::Type::Dict) << p;
        // Sheets name their texture and list frames; the catalogue lists its stores.
        if (const eng::PlistValue* frames = root.find("frames")) {
            EXPECT_FALSE(frames->dict.empty()) << p;
            // This must stop the test when the key is missing, since the next line reads through
            // the pointer.
            ASSERT_NE(root.find("texture"), nullptr) << p;
            // The texture name is taken relative to the property list's own folder, not to the
            // asset root.
            EXPECT_TRUE(fs::exists(p.parent_path() / root.find("texture")->str)) << p;
        }
    }
}

TEST(GeneratedAssets, EverySoundDecodesThroughTheGamesDecoder) {
    std::vector<fs::path> sounds = filesEndingIn({".mp3", ".ogg", ".m4a"});
    if (sounds.empty()) GTEST_SKIP() << "no generated assets in " << BREWHAVEN_ASSET_DIR;
    sdl::FfmpegDecoder decoder;
    for (const fs::path& p : sounds) {
        sdl::DecodedSound sound;
        std::string error;
        ASSERT_TRUE(decoder.decode(p.string(), sound, error)) << p << ": " << error;
        // Both limits are exclusive. The lower one catches a decode that succeeds but yields next
        // to no sound, the upper one a wrongly computed length.
        EXPECT_GT(sound.seconds, 0.05) << p;
        EXPECT_LT(sound.seconds, 60.0) << p;
        EXPECT_EQ(sound.sampleRate, 44100) << p;
    }
}

}  // namespace
