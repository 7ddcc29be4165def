// Text measured and drawn from the font caches: the same answers whatever was
// asked before, lines drawn where measuring puts them, bounded caches.
#include "engine/Fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/Files.h"

namespace {

class FontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
        marker = eng::assetPath("MarkerFelt.ttf");
        menu = eng::assetPath("DefaultMenuFont.ttf");
        if (marker.empty() || menu.empty()) GTEST_SKIP() << "no generated fonts";
    }
    std::string marker, menu;
};

TEST_F(FontsTest, MeasuresTheSameWhateverWasMeasuredBefore) {
    const std::string text = "Level 12: 168.0 AVAWAY";
    float small = eng::measureText(marker, 12, text);
    eng::FontMetrics smallMetrics = eng::fontMetrics(marker, 12);
    float large = eng::measureText(marker, 20, text);
    float other = eng::measureText(menu, 12, text);
    // Sizes and faces in turn: each answer stays what it was the first time.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(eng::measureText(marker, 12, text), small);
        EXPECT_EQ(eng::measureText(menu, 12, text), other);
        EXPECT_EQ(eng::measureText(marker, 20, text), large);
        EXPECT_EQ(eng::fontMetrics(marker, 12).lineHeight, smallMetrics.lineHeight);
    }
    EXPECT_NEAR(large / small, 20.0 / 12.0, 0.03);
    EXPECT_GT(eng::fontMetrics(marker, 20).lineHeight, smallMetrics.lineHeight);
    // A text is the sum of its parts, kerning between them aside.
    EXPECT_NEAR(eng::measureText(marker, 12, "Level 12: ") + eng::measureText(marker, 12, "168.0"),
                eng::measureText(marker, 12, "Level 12: 168.0"), 0.5);
}

TEST_F(FontsTest, LinesAreDrawnWhereMeasuringPutsThem) {
    for (int px : {9, 24, 60}) {
        SCOPED_TRACE(px);
        eng::TextRaster r;
        ASSERT_TRUE(eng::rasterizeLine(marker, px, "Wide Words", r));
        EXPECT_EQ(r.coverage.size(), static_cast<size_t>(r.width) * r.height);
        EXPECT_GT(*std::max_element(r.coverage.begin(), r.coverage.end()), 200);
        // The ink spans the measured advance, give or take the outer bearings.
        float advance = eng::measureText(marker, static_cast<float>(px), "Wide Words");
        EXPECT_NEAR(r.width - r.penX, advance, 0.15 * px + 1);
        EXPECT_GT(r.ascent, 0);
        EXPECT_LE(r.ascent, r.height);
        EXPECT_GE(r.penX, 0);
    }
    // A ring: its ink reaches about its width past the glyphs' on every side,
    // and the plain line has none.
    eng::TextRaster plain, ringed;
    ASSERT_TRUE(eng::rasterizeLine(marker, 30, "HighScore", plain));
    ASSERT_TRUE(eng::rasterizeLine(marker, 30, "HighScore", ringed, 3));
    EXPECT_TRUE(plain.ring.empty());
    ASSERT_EQ(ringed.ring.size(), ringed.coverage.size());
    struct Box {
        int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    };
    auto inkOf = [&](const std::vector<uint8_t>& plane) {
        Box b;
        for (int y = 0; y < ringed.height; ++y)
            for (int x = 0; x < ringed.width; ++x)
                if (plane[static_cast<size_t>(y) * ringed.width + x] > 64) {
                    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
                }
        return b;
    };
    Box glyphs = inkOf(ringed.coverage), ring = inkOf(ringed.ring);
    EXPECT_NEAR(glyphs.left - ring.left, 3, 1);
    EXPECT_NEAR(ring.right - glyphs.right, 3, 1);
    EXPECT_NEAR(glyphs.top - ring.top, 3, 1);
    EXPECT_NEAR(ring.bottom - glyphs.bottom, 3, 1);

    eng::TextRaster blank;
    EXPECT_FALSE(eng::rasterizeLine(marker, 20, "   ", blank));
    EXPECT_TRUE(blank.coverage.empty());
}

TEST_F(FontsTest, AFileThatIsNoFontIsEstimatedAndNotDrawn) {
    std::string notAFont = eng::assetPath("MoreGames_data.plist");
    if (notAFont.empty()) GTEST_SKIP() << "no generated catalogue";
    EXPECT_FLOAT_EQ(eng::measureText(notAFont, 10, "abcd"), 0.55f * 10 * 4);
    EXPECT_FLOAT_EQ(eng::fontMetrics(notAFont, 10).lineHeight, 12);
    eng::TextRaster r;
    EXPECT_FALSE(eng::rasterizeLine(notAFont, 10, "abcd", r));
}

TEST_F(FontsTest, EveryNewSizeDoesNotStayForever) {
    for (int i = 1; i <= 300; ++i) {
        eng::measureText(marker, 0.5f * static_cast<float>(i), "x");
        eng::TextRaster r;
        eng::rasterizeLine(menu, i, "x", r);
    }
    EXPECT_LE(eng::cachedFontSizes(), 4 * eng::kMaxCachedFontSizes);
}

}  // namespace
