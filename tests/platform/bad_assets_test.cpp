// Pictures and sounds that are there but cannot be decoded are named in the
// log once each, the first time the game asks for them, and the game plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/AssetCheck.h"
#include "engine/Files.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "support/LogCapture.h"
#include "support/TraceTools.h"

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& p) {
    std::string out;
    eng::readFile(p.string(), out);
    return out;
}

// How a file is damaged: its good bytes in, the damaged bytes out.
struct Damage {
    const char* name;
    // Takes its string by value, so a damage can edit the bytes in place without touching the
    // caller's copy.
    std::function<std::string(std::string)> apply;
    const char* reason;  // what the log line gives as the cause
};

// Built on the first call and shared by two tests. The main menu test pairs entry i with picture
// i, so the table needs at least as many entries as that test has pictures.
const std::vector<Damage>& damages() {
    static const std::vector<Damage> table = {
        {"a flipped byte in the image data",
         [](std::string b) {
             // XOR with a nonzero value changes the byte whatever it was, 0x00 becoming 0x5A for
             // example, and the file keeps its length.
             b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x5A);
             return b;
         },
         "damaged (a chunk's checksum is wrong)"},
        {"cut short", [](std::string b) { return b.substr(0, b.size() * 2 / 3); }, "cut short"},
        {"text under a picture's name", [](std::string) { return std::string(200, 'x'); },
         "not a PNG"},
    };
    return table;
}

TEST(BadAssets, APictureThatCannotBeDecodedIsTold) {
    const fs::path good = fs::path(BREWHAVEN_ASSET_DIR) / "small" / "bh_menu_start.png";
    std::string why;
    // The undamaged picture must pass first, or the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(eng::pictureDecodes(good.string(), why)) << why;
    testsupport::TempDir dir;
    for (const Damage& d : damages()) {
        SCOPED_TRACE(d.name);
        fs::path bad = fs::path(dir.path()) / "bad.png";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is checked. Opening it also empties the copy left by the previous round.
        std::ofstream(bad, std::ios::binary) << d.apply(bytesOf(good));
        EXPECT_FALSE(eng::pictureDecodes(bad.string(), why));
        EXPECT_EQ(why, d.reason);
    }
}

// The page's pictures may be WebP under their .png names: a whole one gives its
// size and whether it is opaque from its header, a damaged one is told.
TEST(BadAssets, WebpPicturesAreReadFromTheirHeaders) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string bytes;
        bool opaque;
    };
    const std::vector<Case> whole = {
        {"lossless with alpha",
         "RIFF\x1e\0\0\0WEBPVP8L\x11\0\0\0\x2f\x02\x40\x00\x10\x07\x50\xb2\x22\x57\xa6\x80\x81\x88\xe8\x7f\0\0"s,
         false},
        {"lossy",
         "RIFF\x3a\0\0\0WEBPVP8 \x2e\0\0\0\xf0\x01\x00\x9d\x01\x2a\x03\x00\x02\x00\x01\x40\x26\x25\xa0\x02\x74\xba\x01\xf8\x00\x04\xc8\x00\x00\xfe\xae\x17\xff\x36\x04\x0c\xd0\xfa\x60\xff\xd2\x6c\xf1\x36\x78\x9b\x3e\x39\x80\x00"s,
         true},
        {"lossy with alpha",
         "RIFF\x5c\0\0\0WEBPVP8X\x0a\0\0\0\x10\0\0\0\x02\0\0\x01\0\0ALPH\x07\0\0\0\0\x80\x80\x80\x80\x80\x80\x00VP8 \x2e\0\0\0\xf0\x01\x00\x9d\x01\x2a\x03\x00\x02\x00\x01\x40\x26\x25\xa0\x02\x74\xba\x01\xf8\x00\x04\xc8\x00\x00\xfe\xae\x17\xff\x36\x04\x0c\xd0\xfa\x60\xff\xd2\x6c\xf1\x36\x78\x9b\x3e\x39\x80\x00"s,
         false},
    };
    testsupport::TempDir dir;
    const fs::path file = fs::path(dir.path()) / "picture.png";
    for (const Case& c : whole) {
        SCOPED_TRACE(c.name);
        std::ofstream(file, std::ios::binary) << c.bytes;
        std::string why;
        bool opaque = !c.opaque;
        EXPECT_TRUE(eng::pictureDecodes(file.string(), why, &opaque)) << why;
        EXPECT_EQ(opaque, c.opaque);
        int w = 0, h = 0;
        EXPECT_TRUE(eng::pictureSize(file.string(), w, h));
        EXPECT_EQ(w, 3);
        EXPECT_EQ(h, 2);

        std::ofstream(file, std::ios::binary) << c.bytes.substr(0, c.bytes.size() - 4);
        EXPECT_FALSE(eng::pictureDecodes(file.string(), why));
        EXPECT_EQ(why, "cut short");
    }
    std::ofstream(file, std::ios::binary) << "RIFF\x0c\0\0\0WEBPJUNK\0\0\0\0"s;
    std::string why;
    EXPECT_FALSE(eng::pictureDecodes(file.string(), why));
    EXPECT_EQ(why, "no image data");
}

// GOOD's bytes with the header chunk claiming W x H pixels, its checksum made again:
// a whole PNG by every check that reads the file, until its pixels are decoded.
std::string claimingSize(std::string good, uint32_t w, uint32_t h) {
    auto put = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) good[at + k] = static_cast<char>(v >> (24 - 8 * k));
    };
    put(16, w);
    put(20, h);
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 12; i < 29; ++i) {  // the chunk's type and its 13 bytes of data
        crc ^= static_cast<unsigned char>(good[i]);
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    put(29, crc ^ 0xFFFFFFFFu);
    return good;
}

// A picture whose header claims more pixels than the tier's largest could have is
// refused from the header, before anything decodes it, and named once.
TEST(BadAssets, APictureClaimingTooManyPixelsIsRefusedFromItsHeader) {
    struct Case {
        uint32_t w, h;
        float scale;  // the stage's content scale
        bool refused;
    };
    const Case cases[] = {
        {20000, 20000, 4.2667f, true},  // 1.5 MB on disk, 1.6 GB decoded
        {65535, 65535, 4.2667f, true}, {16385, 16, 4.2667f, true},
        {2082, 2138, 4.2667f, false},  // the large tier's largest sheet
        {2082, 2138, 1.0f, true},      {496, 508, 1.0f, false},
    };
    const std::string good = bytesOf(fs::path(BREWHAVEN_ASSET_DIR) / "small" / "bh_menu_start.png");
    testsupport::TempDir dir;
    const std::string root = eng::assetRoot();
    eng::setAssetRoot(dir.path());
    testsupport::LogCapture logged;
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "claim" + std::to_string(++n) + ".png";
        SCOPED_TRACE(name);
        std::ofstream(fs::path(dir.path()) / name, std::ios::binary)
            << claimingSize(good, c.w, c.h);
        eng::Stage::instance().setContentScaleFactor(c.scale);
        logged.clear();
        for (int load = 0; load < 2; ++load) {
            eng::RefPtr<eng::Texture> t(eng::Texture::load(name));
            EXPECT_EQ(t->valid(), !c.refused);
        }
        if (c.refused) {
            ASSERT_EQ(logged.lines().size(), 1u);
            EXPECT_EQ(logged.lines()[0], "picture " + name + " cannot be decoded (too large)");
        } else {
            EXPECT_TRUE(logged.lines().empty());
        }
    }
    eng::drainReleasePool();  // the loads' own references; no frame drains them here
    eng::Stage::instance().setContentScaleFactor(1.0f);
    eng::setAssetRoot(root);
}

TEST(BadAssets, SoundsThatCannotBeDecodedAreTold) {
    struct Case {
        const char* file;
        std::string bytes;
        bool decodes;
    };
    using namespace std::string_literals;
    // Filler that is no real sound in any format. Cases that put a known signature before it are
    // still expected to pass, so the check goes by how a file begins and does not decode it all.
    // The s suffix on some literals keeps the bytes after an embedded zero, and splitting a
    // literal after \x20 stops the hex escape from taking in the f of ftyp.
    const std::string body(256, '\x55');
    for (const Case& c :
         {Case{"a.mp3", "ID3" + body, true}, Case{"b.mp3", "\xFF\xFB" + body, true},
          Case{"c.mp3", "<html>" + body, false},
          Case{"d.m4a",
               "\0\0\0\x20"
               "ftypM4A "s +
                   body,
               true},
          Case{"e.m4a", body, false}, Case{"f.ogg", "OggS" + body, true}, Case{"g.ogg", "", false},
          Case{"h.ogg", "OggS", false}, Case{"i.wav", "RIFF\x10\0\0\0WAVE"s + body, true}}) {
        testsupport::TempDir dir;
        fs::path file = fs::path(dir.path()) / c.file;
        std::ofstream(file, std::ios::binary) << c.bytes;
        std::string why;
        EXPECT_EQ(eng::soundDecodes(file.string(), why), c.decodes) << c.file << ": " << why;
    }
}

// The shipped assets with the named files replaced by damaged copies.
class DamagedAssets {
public:
    // Mirrors the asset tree with real folders and a link for each file, so nothing big is copied.
    // The iterator visits a folder before its contents, so the parent exists when a link is made.
    // Link targets are absolute because a relative one would be resolved from the link's own
    // folder.
    DamagedAssets() {
        const fs::path from = BREWHAVEN_ASSET_DIR;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
            fs::path to = fs::path(dir.path()) / fs::relative(e.path(), from);
            if (e.is_directory())
                fs::create_directories(to);
            else
                fs::create_symlink(fs::absolute(e.path()), to);
        }
    }
    // Replaces every tier's copy of NAME with what DAMAGE makes of it.
    void damage(const std::string& name, const std::function<std::string(std::string)>& damage) {
        for (const char* tier : {"", "small", "medium", "large"}) {
            fs::path p = fs::path(dir.path()) / tier / name;
            // Skips tiers that lack the file, and also files already replaced, so a second damage
            // to the same name has no effect.
            if (!fs::is_symlink(p)) continue;
            std::string bytes = bytesOf(p);
            // The bytes are read through the link first, then the link is removed. Writing without
            // removing it would follow the link and overwrite the shipped asset.
            fs::remove(p);
            std::ofstream(p, std::ios::binary) << damage(bytes);
        }
    }
    const std::string& path() const { return dir.path(); }

private:
    testsupport::TempDir dir;
};

TEST(BadAssets, TheMainMenuNamesEachBadFileOnceAndPlaysOn) {
    DamagedAssets assets;
    const std::vector<std::string> pictures = {"bh_menu_start.png", "bh_menu_about.png",
                                               "bh_menu_more.png"};
    // Each picture gets a different damage, and the same index later picks the reason expected in
    // its log line.
    for (size_t i = 0; i < pictures.size(); ++i) assets.damage(pictures[i], damages()[i].apply);
    assets.damage("Title.mp3", [](std::string) { return std::string("not a sound"); });

    testsupport::TempDir work;
    std::string script = work.path() + "/script.txt";
    std::ofstream(script) << "set int app_installed 1\nstart\nwait 10\n";
    testsupport::HeadlessRun run =
        testsupport::runHeadlessWith({"--script", script}, work.path() + "/data", assets.path());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    std::vector<std::string> logs = testsupport::logLines(run.events);
    // Counts the lines that mention the file, not the mentions: each comparison adds 0 or 1.
    auto naming = [&](const std::string& file) {
        long n = 0;
        for (const std::string& l : logs) n += l.find(file) != std::string::npos;
        return n;
    };
    for (size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(pictures[i]);
        EXPECT_EQ(naming(pictures[i]), 1);
        EXPECT_TRUE(testsupport::anyLineHas(
            logs, "picture " + pictures[i] + " cannot be decoded (" + damages()[i].reason + ")"));
    }
    EXPECT_EQ(naming("Title.mp3"), 1);
    EXPECT_TRUE(testsupport::anyLineHas(logs, "audio: cannot play Title.mp3 (not the sound"));
    // The untouched pictures of the same menu are not named.
    EXPECT_EQ(naming("bh_menu_minigame.png"), 0);
    // The last scene entered is still the menu, so the bad files did not keep the game from
    // reaching it.
    EXPECT_EQ(testsupport::sceneNames(run.events).back(), "MainMenuScreen");
}

}  // namespace
