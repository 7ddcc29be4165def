#include "platform/desktop/CrashCopy.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "engine/Log.h"

namespace desktop {
namespace {

constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// Stack the handler runs on, so a crash by stack overflow still writes its copy.
constexpr size_t kHandlerStack = 64 * 1024;

// Everything the handler needs, made before any crash: it may not allocate.
struct CrashState {
    const SessionRecorder* recorder = nullptr;
    std::string path;
    std::string wroteLine, failedLine;  // the log line either way, newline included
    std::vector<int> logFds;
    std::array<struct sigaction, kCrashSignals.size()> previous{};
    std::terminate_handler previousTerminate = nullptr;
    std::vector<char> stack;
    stack_t previousStack{};
    std::atomic<bool> written{false};
};
std::unique_ptr<CrashState> owned;
// What the handler reads; set while a CrashCopy lives.
std::atomic<CrashState*> state{nullptr};

void writeText(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

// Async-signal-safe: open(2), write(2), close(2) and sigaction(2) only.
void onCrash(int signal, siginfo_t* info, void* /*context*/) {
    int saved = errno;
    CrashState* s = state.load();
    if (s && !s->written.exchange(true)) {
        int fd = ::open(s->path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = fd >= 0 && s->recorder->writeMemoryCopy(fd);
        if (fd >= 0) ok = ::close(fd) == 0 && ok;
        for (int logFd : s->logFds) writeText(logFd, ok ? s->wroteLine : s->failedLine);
    }
    if (s) {
        for (size_t i = 0; i < kCrashSignals.size(); ++i)
            if (kCrashSignals[i] == signal) ::sigaction(signal, &s->previous[i], nullptr);
    } else {
        ::signal(signal, SIG_DFL);
    }
    errno = saved;
    // Sent from outside (kill, abort): send it again to whoever handled it before.
    // A fault returns and faults again, into the handler from before.
    if (!info || info->si_code <= 0) ::raise(signal);
}

// An exception nobody caught: its message, then the abort whose signal writes the copy.
[[noreturn]] void onTerminate() {
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            eng::log("crash: uncaught exception: %s", x.what());
        } catch (...) {
            eng::log("crash: uncaught exception");
        }
    }
    std::abort();
}

}  // namespace

CrashCopy::CrashCopy(const SessionRecorder& recorder, const std::string& dataDir,
                     std::vector<int> logFds) {
    owned = std::make_unique<CrashState>();
    CrashState& s = *owned;
    s.recorder = &recorder;
    s.path = dataDir + "/" + kLastSessionFile;
    s.wroteLine =
        "crash: the last minutes of play are in " + s.path + "; please attach it to a bug report\n";
    s.failedLine = "crash: could not write the last minutes of play to " + s.path + "\n";
    s.logFds = std::move(logFds);

    s.stack.resize(kHandlerStack);
    stack_t alt{};
    alt.ss_sp = s.stack.data();
    alt.ss_size = s.stack.size();
    ::sigaltstack(&alt, &s.previousStack);
    state.store(&s);

    struct sigaction action {};
    action.sa_sigaction = onCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kCrashSignals.size(); ++i)
        ::sigaction(kCrashSignals[i], &action, &s.previous[i]);
    s.previousTerminate = std::set_terminate(onTerminate);
}

CrashCopy::~CrashCopy() {
    CrashState& s = *owned;
    std::set_terminate(s.previousTerminate);
    for (size_t i = 0; i < kCrashSignals.size(); ++i)
        ::sigaction(kCrashSignals[i], &s.previous[i], nullptr);
    ::sigaltstack(&s.previousStack, nullptr);
    state.store(nullptr);
    owned.reset();
}

}  // namespace desktop
