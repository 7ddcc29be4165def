#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Services.h"
#include "platform/desktop/DesktopBrowser.h"
#include "support/LogCapture.h"

namespace {

using desktop::browserCommand;
using desktop::DesktopBrowser;
using Argv = std::vector<std::string>;

// The longest the spawn test waits for its short-lived children to finish.
constexpr std::chrono::seconds kChildrenFinish{60};

TEST(BrowserCommand, AcceptsWebAddressesAsOneUnchangedArgument) {
    for (const char* url : {
             "http://example.com",
             "https://example.com/store/app?id=7#top",
             "HTTPS://Example.COM/Path",
             "hTtP://a",
             "http://user:pw@host.example:8080/x",
             "http://[::1]:8080/",
             "https://x.example/?a=1;b=$(id)&c=|d",
             "https://x.example/'\"`\\*<>{}",
             "https://caf\xc3\xa9.example/",
             "https://\xe4\xbe\x8b\xe3\x81\x88.example/\xe6\x97\xa5\xe6\x9c\xac",
             "https://x.example/\xf0\x9f\x98\x80",
         }) {
        SCOPED_TRACE(url);
        auto argv = browserCommand(url);
        ASSERT_TRUE(argv.has_value());
        EXPECT_EQ(*argv, (Argv{"xdg-open", url}));
    }
}

TEST(BrowserCommand, RefusesAnythingElse) {
    for (const std::string& url : {
             std::string(""), std::string("file:///etc/passwd"), std::string("javascript:alert(1)"),
             std::string("/relative/page.html"), std::string("page.html"),
             std::string("example.com"), std::string("ftp://example.com/"),
             std::string("http:/example.com"), std::string("http:example.com"),
             std::string("http://"), std::string("https:///path"), std::string("http://:80/"),
             std::string("http://user@/"), std::string("http://[/"),
             std::string(" http://example.com"),
             std::string("https://x.example/a;rm -rf ~&b=$(id)|c"),
             std::string("http://example.com/\n"), std::string("http://exa\tmple.com"),
             std::string("http://example.com/\x7f"), std::string("http://example.com/\0x", 21),
             std::string("-http://example.com"),
             // Text that is no UTF-8, and characters a player does not see as they are.
             std::string("http://example.com/\xc0\xaf"),
             std::string("http://example.com/\xed\xa0\x80"),
             std::string("http://example.com/\xc2\x85"),              // next line
             std::string("http://example.com/\xe2\x80\xa8"),          // line separator
             std::string("http://example.com/\xe2\x80\xa9"),          // paragraph separator
             std::string("http://moc.elpmaxe\xe2\x80\xae.example/"),  // right-to-left override
             std::string("http://exam\xe2\x80\x8bple.com/"),          // zero-width space
             std::string("http://example.com/\xc2\xad"),              // soft hyphen
             std::string("http://example.com/\xef\xbb\xbf"),          // byte order mark
             std::string("http://example.com/\xf3\xa0\x81\x81"),      // a tag letter
             std::string("http://example.com/\xc2\xa0x"),             // no-break space
             std::string("http://example.com/\xe3\x80\x80x"),         // ideographic space
             std::string("http://example.com/\xe2\x80\x89x"),         // thin space
         }) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(browserCommand(url).has_value());
    }
}

class BrowserLog : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each one starts with its own capture.
    testsupport::LogCapture logged;
};

TEST_F(BrowserLog, OpenStartsTheCommandOnlyForAcceptedAddresses) {
    std::vector<Argv> started;
    bool startWorks = true;
    DesktopBrowser browser([&](const Argv& argv) {
        started.push_back(argv);
        return startWorks;
    });

    const std::string url = "https://x.example/?a=1;b=$(id)&c=|d";
    EXPECT_TRUE(browser.open(url));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (Argv{"xdg-open", url}));
    EXPECT_TRUE(logged.lines().empty()) << "an open is its caller's to log";

    logged.clear();
    EXPECT_FALSE(browser.open("javascript:alert(1)\nforged line"));
    EXPECT_EQ(started.size(), 1u);
    ASSERT_EQ(logged.lines().size(), 1u);
    EXPECT_EQ(logged.lines()[0].find('\n'), std::string::npos);

    // What a refusal logs carries no such character raw, nor any byte that is no UTF-8.
    logged.clear();
    EXPECT_FALSE(
        browser.open("http://x.example/\xe2\x80\xae\xc2\x85\xc0\xaf\xe2\x80\xa8"
                     "end"));
    ASSERT_EQ(logged.lines().size(), 1u);
    EXPECT_NE(logged.lines()[0].find("http://x.example/?????end"), std::string::npos)
        << logged.lines()[0];

    startWorks = false;
    EXPECT_FALSE(browser.open(url));
    EXPECT_EQ(started.size(), 2u);
}

// Children of this process, by program name: those that have exited but were
// never reaped (ZOMBIES), or else those still running.
std::vector<std::string> children(bool zombies) {
    std::vector<std::string> out;
    const std::string me = std::to_string(::getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        // The first four fields of a process's stat file are its id, its name in parentheses, its
        // state and its parent's id. Entries of /proc that are not processes, or a process that
        // ended since the listing, fail to read and are skipped.
        std::ifstream stat(entry.path() / "stat");
        std::string pid, name, state, parent;
        if (!(stat >> pid >> name >> state >> parent)) continue;
        // The comparison of two bools keeps state Z when zombies are asked for and every other
        // state when they are not.
        if (parent == me && (state == "Z") == zombies) out.push_back(name);
    }
    return out;
}

TEST_F(BrowserLog, SpawnRunsWithoutAShellAndReapsFinishedChildren) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("bh_spawn_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string tricky = (dir / "a;touch b&c|$(id)").string();
    // A shell would make "a" and more; as one argument it names one oddly named file.
    EXPECT_TRUE(desktop::spawnDetached({"touch", tricky}));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(desktop::spawnDetached({"true"}));
    // Once the five have finished (however busy the machine), the next start reaps
    // those the starts in between have not.
    const auto deadline = std::chrono::steady_clock::now() + kChildrenFinish;
    // Looking at /proc reaps nothing, so finished children stay zombies here until the next
    // spawnDetached. The wait also makes sure touch is done before its file is looked for.
    while (!children(false).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(desktop::spawnDetached({"true"}));
    EXPECT_TRUE(fs::exists(tricky));
    EXPECT_FALSE(fs::exists(dir / "a"));
    fs::remove_all(dir);
    // Only the child started last may still wait to be reaped.
    EXPECT_LE(children(true).size(), 1u);

    // The log has not been cleared since the test began, so a count of 1 also shows that the six
    // good starts logged nothing.
    EXPECT_FALSE(desktop::spawnDetached({"bh-no-such-program-xyz"}));
    EXPECT_EQ(logged.lines().size(), 1u);
    EXPECT_FALSE(desktop::spawnDetached({}));
}

}  // namespace
