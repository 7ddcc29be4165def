// The script vocabulary on its own: every operation the writer spells reads
// back as the very same operation, and a line the script does not take calls
// nothing on the target.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/common/ScriptCommands.h"

namespace {

using eng::TouchPhase;

// A target that notes each call with its arguments, floats to the last bit.
class Calls : public platform::ScriptTarget {
public:
    // One string per call, so comparing two of these lists checks the kind of each call, its
    // arguments and the order at once.
    std::vector<std::string> calls;

    // Turns true with start(). The second test relies on this: a setting is taken before it and
    // refused after.
    bool started() const override { return begun; }
    void frameSize(eng::Size p) override { note("frame", {p.width, p.height}); }
    void setInt(const std::string& key, int v) override { note("int " + key, {}, v); }
    void setFloat(const std::string& key, float v) override { note("float " + key, {v}); }
    // The value is noted as 0 or 1; the word in front keeps it apart from setInt with the same
    // number.
    void setBool(const std::string& key, bool v) override { note("bool " + key, {}, v); }
    void seed(unsigned seed) override { note("seed", {}, seed); }
    void adLoaded(const std::string& unit, bool v) override { note("loaded " + unit, {}, v); }
    void adZoneStatus(const std::string& zone, int v) override { note("zone " + zone, {}, v); }
    void start() override {
        begun = true;
        note("start");
    }
    // Passed as a double of its own, so the seconds are not narrowed to float before they are
    // compared.
    void wait(double seconds) override { note("wait", {}, 0, seconds); }
    void frames(long count) override { note("frames", {}, count); }
    void tap(eng::Vec2 p) override { note("tap", {p.x, p.y}); }
    void tapPixels(eng::Vec2 p) override { note("tap-px", {p.x, p.y}); }
    void touch(TouchPhase phase, eng::Vec2 p) override {
        note("touch", {p.x, p.y}, static_cast<long>(phase));
    }
    void back() override { note("back"); }
    void background() override { note("background"); }
    void foreground() override { note("foreground"); }
    void lookAway() override { note("look-away"); }
    void lookBack() override { note("look-back"); }
    void dump() override { note("dump"); }
    void view() override { note("view"); }
    void resize(eng::Size p) override { note("resize", {p.width, p.height}); }
    // Reports success and leaves the error text alone; no picture is made.
    bool screenshot(const std::string& file, std::string&) override {
        note("screenshot " + file);
        return true;
    }

private:
    bool begun = false;

    void note(const std::string& what, std::vector<float> floats = {}, long whole = 0,
              double seconds = 0) {
        std::ostringstream s;
        // Hexfloat writes the exact value, so two floats that differ in their last bit give
        // different text, and -0.0 shows its sign. Decimal output would round such differences
        // away.
        s << what << " " << whole << std::hexfloat << " " << seconds;
        for (float f : floats) s << " " << f;
        calls.push_back(s.str());
    }
};

// Every operation, with values at the edges of what a line can carry.
void playEverything(platform::ScriptTarget& t) {
    t.frameSize({1366, 768});
    // The smallest int, spelled as a subtraction because 2147483648 by itself does not fit in an
    // int.
    t.setInt("highScore1Save", -2147483647 - 1);
    t.setInt("caf\xc3\xa9_level", 3);  // a key beyond ASCII is still one word
    t.setFloat("musicVolume", 1.0f / 3);
    t.setFloat("tiny", 1.17549435e-38f);
    t.setBool("app_installed", true);
    t.setBool("levelSave", false);
    // The largest 32-bit unsigned value, which a reader going through a signed int would lose.
    t.seed(4294967295u);
    t.adLoaded("ca-app-pub-1/2", false);
    t.adZoneStatus("*", -3);
    // Settings come before start and play after it, the order in which the script takes them.
    t.start();
    t.wait(0.1);
    t.wait(7.5);
    t.frames(0);
    t.frames(5184000);
    t.tap({0.1f, 319.999f});
    // Checks that the sign of a negative zero and a very small number both survive as text.
    t.tapPixels({-0.0f, 1e-7f});
    t.touch(TouchPhase::Began, {240, 160});
    t.touch(TouchPhase::Moved, {250.5f, -170.25f});
    t.touch(TouchPhase::Ended, {1e9f, 3.40282347e+38f});
    t.touch(TouchPhase::Cancelled, {1.0f / 3, 319.998993f});
    t.back();
    t.background();
    t.foreground();
    t.lookAway();
    t.lookBack();
    t.dump();
    t.resize({2560, 1080.5f});
    std::string error;
    t.screenshot("shots/level-1.png", error);
}

TEST(ScriptCommands, WrittenLinesReadBackAsTheSameOperations) {
    Calls direct;
    // The same calls made without any text between them give the list to compare with.
    playEverything(direct);

    std::string script;
    platform::ScriptWriter writer(
        [&script](std::string_view line, long /*frames*/) { script.append(line); });
    // Goes to the writer and not to direct, so the lists can match only if a comment line is read
    // without a call.
    writer.comment("a comment plays as nothing");
    playEverything(writer);

    Calls read;
    std::istringstream lines(script);
    std::string line;
    // The writer's callback appends text unchanged, so splitting here depends on the writer ending
    // each line itself.
    while (std::getline(lines, line)) {
        std::string error;
        EXPECT_TRUE(platform::readScriptLine(line, read, error)) << line << ": " << error;
    }
    EXPECT_EQ(read.calls, direct.calls) << script;
}

TEST(ScriptCommands, ALineTheScriptDoesNotTakeCallsNothing) {
    Calls target;
    std::string error;
    // Two good lines set the baseline of two calls; start also moves the target past the point
    // where settings are allowed.
    ASSERT_TRUE(
        platform::readScriptLine("set int k 1 # a comment after the command", target, error));
    ASSERT_TRUE(platform::readScriptLine("start", target, error));
    EXPECT_EQ(target.calls.size(), 2u);
    // The first line is well formed but comes after start. Others lack a number, carry an extra
    // word, or give a fraction, a sign or a word where it does not belong; "resize 8 600" has both
    // its numbers and is still refused.
    for (const char* line :
         {"set int k 2", "tap 1", "tap 1 x", "frames 1.5", "wait -1", "ad-loaded u yes",
          "screenshot", "bogus", "back now", "resize 8 600", "resize 800"}) {
        EXPECT_FALSE(platform::readScriptLine(line, target, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
    // Still the two calls from before the loop, so no refused line got as far as the target.
    EXPECT_EQ(target.calls.size(), 2u) << target.calls.back();
}

}  // namespace
