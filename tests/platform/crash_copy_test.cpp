// A crash leaves the last minutes of play in the data folder: a crash signal,
// a real fault or an uncaught exception writes the recorder's memory copy, says
// where in one log line, and the process still ends as the crash would end it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "platform/desktop/CrashCopy.h"
#include "support/TraceTools.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The child ended by SIGNAL; in a sanitizer build, whose handler comes before
// ours, by the sanitizer's report of it.
bool endedBy(int status, int signal) {
    if (WIFSIGNALED(status) && WTERMSIG(status) == signal) return true;
    return kSanitized && (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0));
}

void throwTheTray() { throw std::runtime_error("the tray fell"); }
// Nothing above it catches: the exception ends the program.
void dropTheTray() noexcept { throwTheTray(); }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Ending {
    int status = 0;
    std::string log;  // what reached the log descriptor
};

// Runs CRASH in a child that records a short session with a CrashCopy watching.
Ending crashInChild(const std::string& dataDir, const std::function<void()>& crash) {
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // The log line of an uncaught exception goes the same way.
        eng::addLogSink([fd = pipeFds[1]](const std::string& line) {
            std::string l = line + "\n";
            (void)!::write(fd, l.data(), l.size());
        });
        desktop::SessionRecorder recorder;
        recorder.begin({{960, 640}, 3, 0, nullptr});
        for (int i = 0; i < 10; ++i) recorder.frame();
        recorder.touchFrame(eng::TouchPhase::Began, {1, 2});
        desktop::CrashCopy copy(recorder, dataDir, {pipeFds[1]});
        crash();
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    Ending ending;
    char buf[512];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0) ending.log.append(buf, size_t(n));
    ::close(pipeFds[0]);
    ::waitpid(child, &ending.status, 0);
    return ending;
}

const char* const kSession =
    "# A Brewhaven session; replay it with: brewhaven --headless --script FILE\n"
    "frame 960 640\nseed 3\nstart\nframes 10\ndown 1 2\n";

TEST(CrashCopy, ACrashSignalLeavesTheSessionAndEndsTheProcessByIt) {
    struct Case {
        const char* what;
        int signal;
        std::function<void()> crash;
    };
    for (const Case& c : {Case{"sent from outside", SIGSEGV, [] { ::kill(::getpid(), SIGSEGV); }},
                          Case{"a bus error", SIGBUS, [] { ::raise(SIGBUS); }},
                          Case{"an abort", SIGABRT, [] { std::abort(); }}}) {
        testsupport::TempDir dir;
        Ending e = crashInChild(dir.path(), c.crash);
        std::string copy = dir.path() + "/last-session.txt";
        EXPECT_EQ(readFile(copy), kSession) << c.what;
        EXPECT_EQ(e.log, "crash: the last minutes of play are in " + copy +
                             "; please attach it to a bug report\n")
            << c.what;
        EXPECT_TRUE(endedBy(e.status, c.signal)) << c.what;
    }
}

TEST(CrashCopy, ARealFaultAndAnUncaughtExceptionLeaveItToo) {
    testsupport::TempDir fault;
    Ending e = crashInChild(fault.path(), [] {
        // A page that may be read and not written: a fault no sanitizer check sees coming.
        void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int*>(page) = 1;
    });
    EXPECT_EQ(readFile(fault.path() + "/last-session.txt"), kSession);
    // The fault runs again, into the handler from before.
    EXPECT_TRUE(endedBy(e.status, SIGSEGV));

    testsupport::TempDir thrown;
    e = crashInChild(thrown.path(), dropTheTray);
    EXPECT_EQ(readFile(thrown.path() + "/last-session.txt"), kSession);
    EXPECT_EQ(e.log.rfind("crash: uncaught exception: the tray fell\ncrash: the last minutes", 0),
              0u)
        << e.log;
    EXPECT_TRUE(endedBy(e.status, SIGABRT));
}

TEST(CrashCopy, AFolderThatCannotTakeItIsSaidInTheLog) {
    Ending e = crashInChild("/nonexistent-folder", [] { ::raise(SIGSEGV); });
    EXPECT_EQ(e.log,
              "crash: could not write the last minutes of play to "
              "/nonexistent-folder/last-session.txt\n");
    EXPECT_TRUE(endedBy(e.status, SIGSEGV));
}

}  // namespace
