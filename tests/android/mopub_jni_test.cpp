#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "ads/AdPlacements.h"
#include "engine/Services.h"
#include "platform/android/MoPubJniBridge.h"
#include "support/LogCapture.h"

namespace {

// One JVM for the whole process (a process can start only one), with the test's
// ad classes on its class path; this thread stays attached to it.
JavaVM* testVm() {
    // The lambda runs on the first call only, and its result is kept even when it is null: a VM
    // that failed to start is not tried again, and SetUp then stops each test.
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + JNI_TEST_CLASSPATH;
        JavaVMOption options[1];
        // JNI takes a pointer to the text, so classPath has to stay alive and unchanged until
        // JNI_CreateJavaVM returns.
        options[0].optionString = classPath.data();
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 1;
        args.options = options;
        // An option the VM does not know makes the start fail instead of being skipped.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            return static_cast<JavaVM*>(nullptr);
        }
        return created;
    }();
    return vm;
}

JNIEnv* testEnv() {
    JNIEnv* env = nullptr;
    // GetEnv only answers for a thread that is already attached and attaches none itself; on
    // another thread env would stay null.
    testVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

// What the Java stand-in wrote down so far, comma-separated.
std::string javaCalls() {
    JNIEnv* env = testEnv();
    jclass cls = env->FindClass("com/brewhaven/app/AdBridge");
    jmethodID calls = env->GetStaticMethodID(cls, "calls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, calls));
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // The characters are copied here because the pointer is no longer valid after the release.
    std::string result = chars;
    env->ReleaseStringUTFChars(text, chars);
    // This thread never returns into Java, which would free local references, so each helper has
    // to delete its own or they pile up over the run.
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
    return result;
}

void clearJavaCalls() {
    JNIEnv* env = testEnv();
    jclass cls = env->FindClass("com/brewhaven/app/AdBridge");
    env->CallStaticVoidMethod(cls, env->GetStaticMethodID(cls, "clear", "()V"));
    env->DeleteLocalRef(cls);
}

class MoPubJniBridgeTest : public ::testing::Test {
protected:
    testsupport::LogCapture logged;

    void SetUp() override {
        // A fatal failure here leaves SetUp at once and skips the test body, so nothing below runs
        // against a null VM.
        ASSERT_NE(testVm(), nullptr) << "the JVM did not start";
        clearJavaCalls();
    }
    // The services may still point to a bridge on the stack of a test body that has already ended.
    void TearDown() override { eng::installServices({}); }
};

const eng::AdUnit kBanner{MoPubJniBridge::NETWORK, "", eng::AdFormat::Banner};
const eng::AdUnit kFullscreen{MoPubJniBridge::NETWORK, "", eng::AdFormat::Fullscreen};

// Every call the ad class answers, once each.
void callEveryEntry(MoPubJniBridge& bridge) {
    // Four calls in all, which the failure tests count as four log lines.
    bridge.startUp(kBanner);
    bridge.show(kBanner);
    bridge.hide(kBanner);
    bridge.show(kFullscreen);
}

TEST_F(MoPubJniBridgeTest, ReachesTheAdClassInCallOrder) {
    MoPubJniBridge bridge(testVm());
    eng::Services services;
    services.ads = &bridge;
    eng::installServices(services);

    startupAdPlacement();
    EXPECT_EQ(javaCalls(), "ShowBannerAdMP222") << "the other networks' start-up reaches nothing";

    bridge.hide(kBanner);
    bridge.show(kBanner);
    bridge.show(kFullscreen);
    bridge.show(kBanner);
    // The record was not cleared after the start-up, so its entry still comes first.
    EXPECT_EQ(javaCalls(),
              "ShowBannerAdMP222,hideMoPubBanner,showMoPubBanner,showMoPubFullscreen,"
              "showMoPubBanner");
    EXPECT_TRUE(logged.lines().empty());
}

TEST_F(MoPubJniBridgeTest, OtherNetworksAndCallsReachNothingAndAnswerNoAd) {
    MoPubJniBridge bridge(testVm());
    const eng::AdUnit home{"AdMob", "home", eng::AdFormat::Banner};
    const eng::AdUnit video{"AdColony", "video", eng::AdFormat::Video};
    // The first four calls name the bridge's own network but have no Java method behind them,
    // hiding a fullscreen ad included; the later ones name other networks. Both kinds are dropped
    // without a log line.
    bridge.setConsent(MoPubJniBridge::NETWORK, true);
    bridge.initialise(MoPubJniBridge::NETWORK);
    bridge.load(kBanner);
    bridge.hide(kFullscreen);
    bridge.startUp(home);
    bridge.show(home);
    bridge.hide(home);
    bridge.show(video);
    EXPECT_FALSE(bridge.isLoaded(home));
    EXPECT_FALSE(bridge.isLoaded(kFullscreen));
    EXPECT_EQ(bridge.status(video), 0);
    EXPECT_EQ(javaCalls(), "");
    EXPECT_TRUE(logged.lines().empty());
}

TEST_F(MoPubJniBridgeTest, BrokenAdClassLogsOneLinePerCallAndLeavesNoException) {
    struct Case {
        const char* adClass;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"com/brewhaven/app/NoSuchAdBridge", "class missing"},
        {"com/brewhaven/app/BrokenAdBridge", "start-up throws, the rest missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        logged.clear();
        MoPubJniBridge bridge(testVm(), c.adClass);
        EXPECT_EQ(bridge.adClass(), c.adClass);
        callEveryEntry(bridge);
        // One line for each of the four calls: an earlier failure does not silence the later ones.
        EXPECT_EQ(logged.lines().size(), 4u);
        // An exception left pending would upset the next JNI call made on this thread, here or in
        // another test.
        EXPECT_FALSE(testEnv()->ExceptionCheck());
    }
    EXPECT_EQ(javaCalls(), "") << "nothing reached the real ad class";

    MoPubJniBridge good(testVm());
    good.show(kBanner);
    EXPECT_EQ(javaCalls(), "showMoPubBanner") << "the VM is still usable";
}

TEST_F(MoPubJniBridgeTest, WithoutAVmEveryCallOnlyLogs) {
    MoPubJniBridge bridge(nullptr);
    callEveryEntry(bridge);
    EXPECT_EQ(logged.lines().size(), 4u);
}

}  // namespace
