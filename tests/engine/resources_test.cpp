// Tier lookup, sprite sheets, frame sizes and the placeholders for missing art.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "engine/BuiltinFont.h"
#include "engine/CoverCulling.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/View.h"
#include "support/LogCapture.h"
#include "support/TraceTools.h"

namespace {

// A PNG of W x H pixels as far as the engine reads one: the header chunk for its
// size and COLOUR_TYPE (6: with alpha, 2: without), a transparency chunk when TRANSPARENT
// is set, and image data and an end chunk with the right checksums, so it counts as whole.
void writePngHeader(const std::string& path, int w, int h, char colourType = 6,
                    bool transparent = false) {
    // The CRC-32 that PNG uses, worked out bit by bit: it starts from all ones, shifts right with
    // the reversed polynomial, and inverts the result at the end.
    auto crc = [](const std::string& typeAndData) {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char ch : typeAndData) {
            c ^= ch;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        return c ^ 0xFFFFFFFFu;
    };
    // PNG stores its numbers with the highest byte first, so 64 becomes the bytes 0, 0, 0, 64
    // whatever the machine's own order is.
    auto be = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    // A chunk is length, type, data and checksum. The length counts the data alone, while the
    // checksum covers type and data together.
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be(static_cast<uint32_t>(data.size())) + type + data + be(crc(type + data));
    };
    std::string header = be(static_cast<uint32_t>(w)) + be(static_cast<uint32_t>(h));
    // Bit depth 8, the colour type, then zero for the compression, filter and interlace methods,
    // which brings the header to its 13 bytes. The brace list keeps the zero bytes; a plain string
    // literal would be cut at the first one.
    header += std::string{'\x08', colourType, 0, 0, 0};
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement and can be loaded right after. The image data is a single letter that no decoder
    // could unpack, so these files only suit tests that need size and transparency, not pixels.
    std::ofstream(path, std::ios::binary)
        << "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) +
               (transparent ? chunk("tRNS", std::string(6, '\0')) : "") + chunk("IDAT", "x") +
               chunk("IEND", "");
}

// Builds a small asset folder afresh for each test. The name pic.png exists both in the tier
// folder and beside it, with different sizes, so a test can tell which one was found; the sheet
// holds two usable frames, a.png and b.png, and three whose rectangles must be refused.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Stage::instance().reset();
        root = dir.path();
        ::mkdir((root + "/medium").c_str(), 0755);
        writePngHeader(root + "/medium/pic.png", 64, 32);
        writePngHeader(root + "/pic.png", 30, 15);
        writePngHeader(root + "/only-root.png", 10, 10);
        writePngHeader(root + "/medium/sheet.png", 100, 100);
        std::ofstream(root + "/medium/sheet.plist")
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
               "<key>texture</key><string>sheet.png</string><key>frames</key><dict>"
               "<key>a.png</key><dict><key>x</key><integer>1</integer><key>y</key><integer>1</"
               "integer>"
               "<key>w</key><integer>32</integer><key>h</key><integer>64</integer></dict>"
               "<key>b.png</key><dict><key>x</key><integer>40</integer><key>y</key><integer>1</"
               "integer>"
               "<key>w</key><integer>10</integer><key>h</key><integer>10</integer></dict>"
               // Hostile rectangles: not a number, negative, past the texture.
               "<key>nan.png</key><dict><key>x</key><real>nan</real><key>y</key><integer>1</"
               "integer>"
               "<key>w</key><integer>10</integer><key>h</key><integer>10</integer></dict>"
               "<key>neg.png</key><dict><key>x</key><integer>-5</integer><key>y</key><integer>1</"
               "integer>"
               "<key>w</key><integer>10</integer><key>h</key><integer>10</integer></dict>"
               "<key>far.png</key><dict><key>x</key><integer>95</integer><key>y</key><integer>1</"
               "integer>"
               "<key>w</key><integer>10</integer><key>h</key><integer>10</integer></dict>"
               "</dict></dict></plist>";
        eng::setAssetRoot(root);
        // The scale also turns pixels into design units: at 2, the 64 x 32 picture lays out as 32
        // x 16.
        eng::Stage::instance().setContentScaleFactor(2.0f);  // the medium tier
    }
    void TearDown() override { eng::Stage::instance().reset(); }
    testsupport::TempDir dir;
    std::string root;
    testsupport::LogCapture logged;
};

TEST_F(ResourcesTest, TierFolderFirstThenTheAssetFolderAndUnsafeNamesRefused) {
    EXPECT_EQ(eng::assetPath("pic.png"), root + "/medium/pic.png");
    // This picture is not in the medium folder, so the lookup has to go on to the asset folder
    // itself.
    EXPECT_EQ(eng::assetPath("only-root.png"), root + "/only-root.png");
    // A step to the parent folder, an absolute path, a backslash, an empty name and a file that
    // does not exist all get the same answer, an empty path.
    for (const char* bad : {"../pic.png", "/etc/passwd", "medium\\pic.png", "", "nope.png"})
        EXPECT_EQ(eng::assetPath(bad), "") << bad;
    EXPECT_STREQ(eng::tierForScale(1.0f), "small");
    EXPECT_STREQ(eng::tierForScale(2.1333334f), "medium");
    EXPECT_STREQ(eng::tierForScale(4.2666669f), "large");
}

TEST_F(ResourcesTest, ContentSizeIsPixelsOverTheScaleFactor) {
    eng::RefPtr<eng::Sprite> pic = eng::Sprite::create("pic.png");
    EXPECT_EQ(pic->contentSize(), eng::Size(32, 16));
    ASSERT_TRUE(eng::Stage::instance().spriteFrames().addSheet("sheet.plist"));
    eng::RefPtr<eng::Sprite> a = eng::Sprite::createWithFrameName("a.png");
    EXPECT_EQ(a->contentSize(), eng::Size(16, 32));
    // Changing the frame has to change the layout size too: from 32 x 64 pixels, 16 x 32 units, to
    // 10 x 10 pixels, 5 x 5 units.
    a->setFrame("b.png");
    EXPECT_EQ(a->contentSize(), eng::Size(5, 5));
    EXPECT_EQ(a->imageName(), "b.png");
}

// A picture made with more pixels than its tier's scale lays out by the size the
// tier's own picture would have, listed beside it; a bad listing is ignored.
TEST_F(ResourcesTest, SharperPicturesLayOutByTheirTierSize) {
    // This picture has 2.5 times the pixels of its listed size of 64 x 32. Laid out by its own
    // pixels it would be 80 x 40 units; by the listing it is 32 x 16.
    writePngHeader(root + "/medium/sharp.png", 160, 80);
    writePngHeader(root + "/medium/odd.png", 40, 20);
    writePngHeader(root + "/medium/dense.png", 100, 100);
    // The two values are passed as whole plist elements and go into the text unchanged, so a case
    // can list a bad number as easily as a good one.
    auto size = [](const char* key, const char* w, const char* h) {
        return std::string("<key>") + key + "</key><dict><key>w</key>" + w + "<key>h</key>" + h +
               "</dict>";
    };
    std::ofstream(root + "/medium/sharp_pictures.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        << size("sharp.png", "<integer>64</integer>", "<integer>32</integer>")
        << size("odd.png", "<integer>-3</integer>", "<integer>32</integer>") << "</dict></plist>";
    std::ofstream(root + "/medium/dense.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
           "<key>texture</key><string>dense.png</string><key>frames</key><dict>"
           "<key>c.png</key><dict><key>x</key><integer>1</integer><key>y</key><integer>1</integer>"
           "<key>w</key><integer>45</integer><key>h</key><integer>30</integer>"
           "<key>tierW</key><integer>20</integer><key>tierH</key><integer>13</integer></dict>"
           "<key>d.png</key><dict><key>x</key><integer>50</integer><key>y</key><integer>1</integer>"
           "<key>w</key><integer>10</integer><key>h</key><integer>10</integer>"
           "<key>tierW</key><real>nan</real><key>tierH</key><integer>4</integer></dict>"
           "</dict></dict></plist>";
    eng::RefPtr<eng::Sprite> sharp = eng::Sprite::create("sharp.png");
    EXPECT_EQ(sharp->contentSize(), eng::Size(32, 16));
    EXPECT_EQ(sharp->texture()->pixelWidth(), 160);  // drawn from all its pixels
    // The listed width of -3 is refused, and the size comes from the picture's own 40 x 20 pixels.
    EXPECT_EQ(eng::Sprite::create("odd.png")->contentSize(), eng::Size(20, 10));
    EXPECT_EQ(eng::Sprite::create("pic.png")->contentSize(), eng::Size(32, 16));  // not listed
    ASSERT_TRUE(eng::Stage::instance().spriteFrames().addSheet("dense.plist"));
    // The frame is cut as 45 x 30 pixels but laid out from its tier size: 20 x 13 over 2 gives 10
    // x 6.5.
    EXPECT_EQ(eng::Sprite::createWithFrameName("c.png")->contentSize(), eng::Size(10, 6.5f));
    // One bad number spoils the pair: with tierW not a number, the valid tierH of 4 is dropped too
    // and the 10 x 10 pixels count.
    EXPECT_EQ(eng::Sprite::createWithFrameName("d.png")->contentSize(), eng::Size(5, 5));
}

TEST_F(ResourcesTest, MissingArtLogsOnceAndShowsAPlaceholder) {
    std::string frame = "ghost.png", picture = "gone.png";
    eng::RefPtr<eng::Sprite> s = eng::Sprite::createWithFrameName(frame);
    // Asks for the same missing frame a second time, by another route; the count of one below
    // shows that the repeat is not logged again.
    s->setFrame(frame);
    eng::RefPtr<eng::Sprite> p = eng::Sprite::create(picture);
    EXPECT_EQ(logged.count("missing sprite frame: " + frame), 1);
    EXPECT_EQ(logged.count("missing picture: " + picture), 1);
    EXPECT_GT(s->contentSize().width, 0);
    // A missing picture still gives the sprite a texture object, only one that is not valid, so
    // callers can ask it without a null check.
    EXPECT_FALSE(p->texture()->valid());
    EXPECT_FALSE(eng::Stage::instance().spriteFrames().addSheet("no-sheet.plist"));
}

// A font that is missing or will not open must never make text vanish: it falls
// back to the default font, and that to the font built into the program.
TEST_F(ResourcesTest, FontsThatCannotBeOpenedFallBackSoTextIsAlwaysDrawn) {
    // The same font file is installed under both names, so only the path a label reports, not the
    // look or width of its text, tells which of the two was used.
    const std::string good = std::string(BREWHAVEN_ASSET_DIR) + "/MarkerFelt.ttf";
    std::ifstream probe(good);
    if (!probe) GTEST_SKIP() << "no generated fonts";
    enum class File { Good, Garbage, Missing };
    struct Case {
        const char* name;
        File marker, menu;
        const char* markerUses;  // "marker", "menu" or "built-in"
        const char* menuUses;
        // In sorted order, because the captured lines are sorted before they are compared.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"both good", File::Good, File::Good, "marker", "menu", {}},
        {"garbage label font",
         File::Garbage,
         File::Good,
         "menu",
         "menu",
         {"font MarkerFelt.ttf cannot be opened (using the default font)"}},
        {"missing menu font",
         File::Good,
         File::Missing,
         "marker",
         "built-in",
         {"missing font: DefaultMenuFont.ttf (using the built-in font)"}},
        {"neither opens",
         File::Garbage,
         File::Garbage,
         "built-in",
         "built-in",
         {"font DefaultMenuFont.ttf cannot be opened (using the built-in font)",
          "font MarkerFelt.ttf cannot be opened (using the default font)"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so no font of an earlier case can be found in it, and
        // copy_file, which fails when its target exists, always has a free name.
        std::string folder = root + "/case" + std::to_string(n++);
        ::mkdir(folder.c_str(), 0755);
        // For File::Missing neither condition holds and nothing is written.
        auto put = [&](const char* name, File f) {
            if (f == File::Good) std::filesystem::copy_file(good, folder + "/" + name);
            if (f == File::Garbage) std::ofstream(folder + "/" + name) << "not a font at all";
        };
        put("MarkerFelt.ttf", c.marker);
        put("DefaultMenuFont.ttf", c.menu);
        eng::setAssetRoot(folder);
        logged.clear();
        // The answer is the font that default text ends up with: the menu font when it opens,
        // otherwise the built-in one. The label font has no influence on it.
        EXPECT_EQ(eng::checkFonts(), std::string(c.menuUses) == "built-in"
                                         ? std::string(eng::kBuiltinFont)
                                         : folder + "/DefaultMenuFont.ttf");
        auto expected = [&](const char* uses) {
            std::string u = uses;
            return u == "marker" ? folder + "/MarkerFelt.ttf"
                   : u == "menu" ? folder + "/DefaultMenuFont.ttf"
                                 : std::string(eng::kBuiltinFont);
        };
        // The second round creates the same labels again and must add no log lines, since the list
        // compared afterwards holds one line per bad font for both rounds and the check together.
        for (int twice = 0; twice < 2; ++twice) {
            eng::RefPtr<eng::Label> wide = eng::Label::create("WWWW", "MarkerFelt.ttf", 20);
            eng::RefPtr<eng::Label> narrow = eng::Label::create("iiii", "MarkerFelt.ttf", 20);
            eng::RefPtr<eng::Label> menu =
                eng::Label::create("RESUME", eng::Label::defaultFont(), 28);
            EXPECT_EQ(wide->fontPath(), expected(c.markerUses));
            EXPECT_EQ(menu->fontPath(), expected(c.menuUses));
            // measured with a real font, not the estimate of equal-width characters
            EXPECT_GT(wide->contentSize().width, 1.5f * narrow->contentSize().width);
        }
        std::vector<std::string> lines = logged.lines();
        // The order in which the two fonts are reported is not part of what is tested.
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(lines, c.lines) << "one line per bad font";
    }
}

TEST_F(ResourcesTest, UnusedFramesGoButFramesInUseStay) {
    eng::SpriteFrameCache& frames = eng::Stage::instance().spriteFrames();
    frames.addSheet("sheet.plist");
    eng::RefPtr<eng::Sprite> a = eng::Sprite::createWithFrameName("a.png");
    // Objects fresh from a create call may still be held by the release pool. Draining it leaves
    // only real users holding frames; the sprite itself survives through its RefPtr.
    eng::drainReleasePool();
    frames.removeUnused();
    EXPECT_EQ(frames.count(), 1u);  // only a.png: b went unused, the hostile ones never came in
    // Each bad rectangle is reported by name and once. The last one starts inside the texture but
    // ends at 95 + 10 = 105, past its width of 100.
    for (const char* bad : {"nan.png", "neg.png", "far.png"})
        EXPECT_EQ(logged.count(std::string("sprite sheet sheet.plist: frame ") + bad +
                               " lies outside its texture"),
                  1)
            << bad;
    EXPECT_EQ(a->frame()->name(), "a.png");
}

}  // namespace

namespace {

// Records the quads a node draws.
struct QuadRecorder final : eng::Renderer {
    void beginFrame(const eng::View&) override {}
    // Quads pile up across draws, so a test that draws twice with one recorder has to clear the
    // list in between.
    void drawQuad(const eng::QuadCommand& q) override { quads.push_back(q); }
    // Text goes into the same list as the quads, so a test can see its place in the drawing order.
    void drawText(const eng::TextCommand&) override { quads.push_back({}); }
    void endFrame() override {}
    std::vector<eng::QuadCommand> quads;  // a text line as a quad of no picture and no corners
};

TEST_F(ResourcesTest, AtlasDigitsCutCellsOfDesignUnitsTimesTheScale) {
    writePngHeader(root + "/medium/digits.png", 200, 22);  // ten 10 x 11 cells at scale 2
    eng::RefPtr<eng::AtlasLabel> digits = eng::AtlasLabel::create("307", "digits.png", 10, 11, '0');
    EXPECT_EQ(digits->contentSize(), eng::Size(30, 11));
    QuadRecorder r;
    digits->draw(r, eng::Affine{});
    ASSERT_EQ(r.quads.size(), 3u);
    // A cell is 10 units times the scale, 20 pixels wide, and the first cell is '0'. So '3' starts
    // at 3 x 20 = 60 and '7' at 7 x 20 = 140.
    EXPECT_FLOAT_EQ(r.quads[0].source.origin.x, 60);   // '3'
    EXPECT_FLOAT_EQ(r.quads[1].source.origin.x, 0);    // '0'
    EXPECT_FLOAT_EQ(r.quads[2].source.origin.x, 140);  // '7'
    EXPECT_FLOAT_EQ(r.quads[2].source.size.width, 20);
    // The source is in pixels but the corners are in design units: the third digit ends at 3 x 10
    // = 30.
    EXPECT_FLOAT_EQ(r.quads[2].corners[1].x, 30);
    // A character with no cell in the picture draws nothing rather than reading past it.
    digits->setString("0:9");
    // The colon follows '9' in ASCII and would be cell 10, one past the last cell, so only the
    // quads of '0' and '9' are expected.
    r.quads.clear();
    digits->draw(r, eng::Affine{});
    EXPECT_EQ(r.quads.size(), 2u);
}

// An atlas made three times denser than its tier, listed with its tier size, cuts
// its cells three times larger in pixels but lays them out as the tier's own.
TEST_F(ResourcesTest, DenserAtlasCutsLargerCellsButLaysOutAsItsTier) {
    // 300 pixels against a listed 100 makes the atlas 3 times denser, so a cell is 10 x 2 x 3 = 60
    // pixels wide and 11 x 2 x 3 = 66 high, which gives 5 columns and 2 rows.
    writePngHeader(root + "/medium/dense_digits.png", 300, 132);  // 2 rows of 5 cells
    std::ofstream(root + "/medium/sharp_pictures.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>dense_digits.png</key>"
           "<dict><key>w</key><integer>100</integer><key>h</key><integer>44</integer></dict>"
           "</dict></plist>";
    eng::RefPtr<eng::AtlasLabel> digits =
        eng::AtlasLabel::create("73", "dense_digits.png", 10, 11, '0');
    EXPECT_EQ(digits->contentSize(), eng::Size(20, 11));
    QuadRecorder r;
    digits->draw(r, eng::Affine{});
    ASSERT_EQ(r.quads.size(), 2u);
    auto cell = [](const eng::QuadCommand& q) {
        return std::array{q.source.origin.x, q.source.origin.y, q.source.size.width,
                          q.source.size.height};
    };
    // Cells count along the rows: 7 is 1 full row of 5 plus 2, so its origin is 2 x 60 = 120
    // across and 66 down. 3 stays in the first row at 3 x 60 = 180.
    EXPECT_EQ(cell(r.quads[0]), (std::array{120.f, 66.f, 60.f, 66.f}));  // '7': second row
    EXPECT_EQ(cell(r.quads[1]), (std::array{180.f, 0.f, 60.f, 66.f}));   // '3'
    // On screen the density is gone: the second digit ends at 2 x 10 units and is 11 high.
    EXPECT_FLOAT_EQ(r.quads[1].corners[2].x, 20);
    EXPECT_FLOAT_EQ(r.quads[1].corners[2].y, 11);
}

// Only the file says whether a picture hides what lies under it.
TEST_F(ResourcesTest, APictureIsOpaqueOnlyWithoutAlphaOrTransparentColour) {
    struct Case {
        const char* name;
        char colourType;
        bool transparent, opaque;
    };
    // In a PNG, colour type 2 is plain RGB, 6 is RGB with alpha and 3 is a palette. Types 2 and 3
    // have no alpha of their own, but a transparency chunk can still make some of their pixels
    // see-through, so it has to turn the answer to false.
    for (const Case& c : {Case{"rgb.png", 2, false, true}, Case{"rgba.png", 6, false, false},
                          Case{"keyed.png", 2, true, false}, Case{"palette.png", 3, false, true},
                          Case{"palette_alpha.png", 3, true, false}}) {
        writePngHeader(root + "/medium/" + c.name, 8, 8, c.colourType, c.transparent);
        eng::RefPtr<eng::Texture> t(eng::Texture::load(c.name));
        EXPECT_TRUE(t->valid()) << c.name;
        EXPECT_EQ(t->opaque(), c.opaque) << c.name;
    }
    EXPECT_FALSE(eng::RefPtr<eng::Texture>(eng::Texture::load("nope.png"))->opaque());
}

TEST_F(ResourcesTest, AQuadIsLeftOutOnlyWhenALaterOpaqueUprightQuadCoversItWhole) {
    writePngHeader(root + "/medium/solid.png", 8, 8, 2);
    writePngHeader(root + "/medium/see_through.png", 8, 8, 6);
    eng::RefPtr<eng::Texture> solid(eng::Texture::load("solid.png"));
    eng::RefPtr<eng::Texture> seeThrough(eng::Texture::load("see_through.png"));
    // Builds an upright quad, a plain colour when no texture is given. Passing x0 greater than x1
    // swaps left and right and gives a mirrored quad over the same area.
    auto quad = [](float x0, float y0, float x1, float y1, const eng::Texture* t = nullptr,
                   uint8_t alpha = 255) {
        eng::QuadCommand q;
        q.texture = t;
        q.corners[0] = {x0, y0};
        q.corners[1] = {x1, y0};
        q.corners[2] = {x1, y1};
        q.corners[3] = {x0, y1};
        q.color.a = alpha;
        return q;
    };
    // The quad that each cover below is tried against; it spans 10 to 50 both ways.
    eng::QuadCommand under = quad(10, 10, 50, 50);
    eng::QuadCommand turned = quad(0, 0, 100, 100);  // a diamond round the middle of 0..100
    // The bounds of the diamond, -20 to 120, contain the quad under it, but the diamond itself
    // does not: its edge lies where the distances from 50, 50 in x and y add up to 70, and the
    // corner at 10, 10 gives 40 + 40 = 80. Comparing bounds alone would drop a quad that still
    // shows.
    turned.corners[0] = {50, -20};
    turned.corners[1] = {120, 50};
    turned.corners[2] = {50, 120};
    turned.corners[3] = {-20, 50};
    struct Case {
        const char* what;
        eng::QuadCommand cover;
        bool hidden;
    };
    // The refused covers miss by as little as possible where they can: one unit short at the left
    // edge, or an alpha of 254 instead of 255. Edges that exactly meet still count as covering.
    const Case cases[] = {
        {"a solid colour over it all", quad(0, 0, 100, 100), true},
        {"an opaque picture, edges on its edges", quad(10, 10, 50, 50, solid.get()), true},
        {"an opaque picture, mirrored", quad(100, 0, 0, 100, solid.get()), true},
        {"a cover short of one edge", quad(11, 0, 100, 100), false},
        {"a translucent colour", quad(0, 0, 100, 100, nullptr, 254), false},
        {"an opaque picture faded", quad(0, 0, 100, 100, solid.get(), 128), false},
        {"a picture with alpha", quad(0, 0, 100, 100, seeThrough.get()), false},
        {"a turned cover", turned, false},
    };
    for (const Case& c : cases) {
        QuadRecorder out;
        eng::CoverCulling culling(out);
        eng::View view("test", 960, 640);
        culling.beginFrame(view);
        culling.drawQuad(under);
        culling.drawText({});  // text in between is drawn, in its place
        culling.drawQuad(c.cover);
        // Whether a quad is hidden depends on what is drawn after it, so the output is looked at
        // only once the frame has ended.
        culling.endFrame();
        // Without hiding, the recorder holds the lower quad, the text and the cover; with it, only
        // the text and the cover.
        ASSERT_EQ(out.quads.size(), c.hidden ? 2u : 3u) << c.what;
        EXPECT_EQ(culling.hiddenQuads(), c.hidden ? 1 : 0) << c.what;
        // When the lower quad is dropped, the text comes first, recorded with corners at 0;
        // otherwise the lower quad comes first with its left edge at 10.
        EXPECT_EQ(out.quads.front().corners[0].x, c.hidden ? 0.f : 10.f) << c.what;
        // The cover itself has to arrive last, whether it hid something or not.
        EXPECT_EQ(out.quads.back().corners[1].x, c.cover.corners[1].x) << c.what;
    }
    // Under is what counts: a cover drawn first hides nothing drawn over it.
    QuadRecorder out;
    // A new recorder and a new culling object, so that the count below holds this frame's two
    // quads and nothing from the cases above.
    eng::CoverCulling culling(out);
    eng::View view("test", 960, 640);
    culling.beginFrame(view);
    culling.drawQuad(quad(0, 0, 100, 100));
    culling.drawQuad(under);
    culling.endFrame();
    EXPECT_EQ(out.quads.size(), 2u);
}

// A picture with transparent margins lays out whole; the quad it draws cut down to the
// listed part lands where that part lies, mirrored with the sprite. A part that does not
// lie inside the picture is not believed.
TEST_F(ResourcesTest, APictureDrawsOnlyTheListedPartWhereItLies) {
    writePngHeader(root + "/medium/margins.png", 64, 32);
    // Its listed part starts at 40 and is 32 wide, so it would end at 72, beyond the picture's 64
    // pixels.
    writePngHeader(root + "/medium/wrong.png", 64, 32);
    std::ofstream(root + "/medium/trimmed_pictures.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
           "<key>margins.png</key><dict><key>trimX</key><integer>8</integer><key>trimY</key>"
           "<integer>8</integer><key>trimW</key><integer>32</integer><key>trimH</key>"
           "<integer>8</integer></dict>"
           "<key>wrong.png</key><dict><key>trimX</key><integer>40</integer><key>trimY</key>"
           "<integer>0</integer><key>trimW</key><integer>32</integer><key>trimH</key>"
           "<integer>8</integer></dict></dict></plist>";
    for (bool mirrored : {false, true}) {
        eng::RefPtr<eng::Sprite> s(eng::Sprite::create("margins.png"));
        s->setFlipX(mirrored);
        EXPECT_EQ(s->contentSize(), eng::Size(32, 16));  // whole: 64 x 32 pixels at scale 2
        QuadRecorder r;
        s->draw(r, eng::Affine{});
        ASSERT_EQ(r.quads.size(), 1u);
        eng::QuadCommand shown;
        // The sprite records a quad for the whole picture; this separate step cuts both its source
        // and its corners down to the listed part.
        eng::shownQuad(r.quads[0], shown);
        // The source is the same pixels in both rounds: mirroring only changes where they land.
        EXPECT_EQ(shown.source.origin, eng::Vec2(8, 8));
        EXPECT_EQ(shown.source.size, eng::Size(32, 8));
        // The part starts 4 units in from the left and 4 down from the top of the 16-unit
        // height; mirrored, it starts 4 in from the right.
        EXPECT_FLOAT_EQ(shown.corners[0].x, mirrored ? 12 : 4);
        // The part is 32 pixels or 16 units wide, so it runs from 4 to 20. Mirrored in a width of
        // 32 that becomes 32 - 20 = 12 to 32 - 4 = 28.
        EXPECT_FLOAT_EQ(shown.corners[2].x, mirrored ? 28 : 20);
        // Corner heights count upwards while trimY counts down from the top: 16 - 4 = 12 is the
        // upper edge, and the part's 4 units of height put the lower one at 8.
        EXPECT_FLOAT_EQ(shown.corners[0].y, 8);
        EXPECT_FLOAT_EQ(shown.corners[2].y, 12);
    }
    eng::RefPtr<eng::Texture> wrong(eng::Texture::load("wrong.png"));
    // The shown part is a fraction of the picture, so 1 x 1 means that all of it is drawn.
    EXPECT_EQ(wrong->shownPart().size, eng::Size(1, 1));
}

}  // namespace
