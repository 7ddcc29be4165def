// The letterbox that shows a frame in a window of another shape.
#include <gtest/gtest.h>

#include "platform/sdl/WindowFrame.h"

namespace {

void expectNear(eng::Vec2 got, eng::Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
}

TEST(WindowFrame, LetterboxScalesUniformlyCentresAndMapsBack) {
    // An 800 x 600 frame in a 1280 x 720 window: 1.2 x, bars of 160 left and right.
    sdl::Letterbox b = sdl::Letterbox::fit({800, 600}, 1280, 720);
    EXPECT_FLOAT_EQ(b.scale, 1.2f);
    EXPECT_FLOAT_EQ(b.left, 160);
    EXPECT_FLOAT_EQ(b.top, 0);
    EXPECT_FLOAT_EQ(b.width, 960);
    expectNear(b.toFrame({160, 0}), {0, 0});
    expectNear(b.toFrame({1120, 720}), {800, 600});
    // The same frame in a tall window: bars above and below.
    sdl::Letterbox tall = sdl::Letterbox::fit({800, 600}, 800, 800);
    EXPECT_FLOAT_EQ(tall.scale, 1);
    EXPECT_FLOAT_EQ(tall.top, 100);
    expectNear(tall.toFrame({400, 400}), {400, 300});
}

}  // namespace
