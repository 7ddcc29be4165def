// The first-run terms screen: which touch area answers where, and which web
// addresses its links open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "screens/TermsLinks.h"
#include "support/LogCapture.h"
#include "support/TraceTools.h"

namespace {

using testsupport::eventsOf;
using testsupport::HeadlessRun;
using testsupport::runHeadless;
using testsupport::sceneNames;

TEST(ShellTerms, LinkOverrideMustBeAnAbsoluteHttpsAddress) {
    struct Case {
        const char* value;  // nullptr: variable unset
        std::string used;
        size_t logLines;
    };
    const std::string fallback = kDefaultTermsUrl;
    const std::vector<Case> cases = {
        {nullptr, fallback, 0},
        {"https://cafe.example/terms?v=2", "https://cafe.example/terms?v=2", 0},
        {"HTTPS://Cafe.Example", "HTTPS://Cafe.Example", 0},
        {"http://cafe.example/terms", fallback, 1},
        {"javascript:alert(1)", fallback, 1},
        {"/terms", fallback, 1},
        {"cafe.example/terms", fallback, 1},
        {"", fallback, 1},
        {"https://cafe.example/our terms", fallback, 1},
        {" https://cafe.example/terms", fallback, 1},
        {"https://cafe.example/\nterms", fallback, 1},
        {"https:///terms", fallback, 1},
        {"https://user@:443/terms", fallback, 1},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture logged;
        std::string used = chooseLinkUrl(c.value, kTermsUrlVariable, fallback);
        std::string label = c.value ? c.value : "(unset)";
        EXPECT_EQ(used, c.used) << label;
        const std::vector<std::string>& lines = logged.lines();
        ASSERT_EQ(lines.size(), c.logLines) << label;
        if (c.logLines) {
            EXPECT_NE(lines[0].find(kTermsUrlVariable), std::string::npos) << lines[0];
        }
    }
}

// Sets or clears one environment variable for the life of the holder (the
// headless child inherits it).
class EnvValue {
public:
    EnvValue(const char* name, const char* value) : name(name) {
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvValue() { ::unsetenv(name); }

private:
    const char* name;
};

// On a 480 x 320 frame the visible rectangle is the whole design area at (0, 0).
const std::string kTermsTaps = R"(frame 480 320
start
wait 6
tap 100 100
tap 380 100
tap 380 100
tap 380 200
tap 440 150
wait 0.1
)";

std::vector<std::string> openedUrls(const HeadlessRun& run) {
    std::vector<std::string> out;
    for (const auto* e : eventsOf(run.events, "url")) out.push_back((*e)["url"].str);
    return out;
}

TEST(ShellTerms, TouchAreasOpenTheLinksAndAccept) {
    EnvValue terms(kTermsUrlVariable, nullptr);
    EnvValue privacy(kPrivacyUrlVariable, nullptr);
    HeadlessRun run = runHeadless(kTermsTaps);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // (100, 100) misses every area; (380, 100) is the terms link, twice; (380, 200) lies in
    // the terms area too but privacy comes first; (440, 150) accepts before terms can.
    EXPECT_EQ(openedUrls(run),
              (std::vector<std::string>{kDefaultTermsUrl, kDefaultTermsUrl, kDefaultPrivacyUrl}));
    EXPECT_EQ(sceneNames(run.events),
              (std::vector<std::string>{"SplashScreen", "Tos", "MainMenuScreen"}));

    // The touch areas are silent; the only sounds belong to the main menu once it is up.
    bool onTerms = false;
    for (const auto& e : run.events) {
        if (e["ev"].str == "scene") onTerms = e["name"].str == "Tos";
        if (onTerms) {
            EXPECT_NE(e["ev"].str, "audio") << e["op"].str;
        }
    }
}

TEST(ShellTerms, EnvironmentOverridesTheLinks) {
    EnvValue terms(kTermsUrlVariable, "https://cafe.example/tos");
    EnvValue privacy(kPrivacyUrlVariable, "http://cafe.example/privacy");
    HeadlessRun run = runHeadless(kTermsTaps);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(openedUrls(run),
              (std::vector<std::string>{"https://cafe.example/tos", "https://cafe.example/tos",
                                        kDefaultPrivacyUrl}));
}

}  // namespace
