#pragma once
// The last minutes of a session, left behind when the game crashes: a crash
// signal or an uncaught exception writes the recorder's memory copy into the
// data folder as a runner script, for the player to attach to a bug report.
#include <string>
#include <vector>

#include "platform/desktop/SessionRecorder.h"

namespace desktop {

// File name of the crash copy inside the state folder (StateFolder.h).
inline constexpr const char* kLastSessionFile = "last-session.txt";

// While it lives, SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL (and so an uncaught
// exception, which aborts) write RECORDER's memory copy to DATA_DIR/last-session.txt
// and one log line saying where to each of LOG_FDS; the process then ends by the
// signal as it would have without it. One may live at a time.
class CrashCopy {
public:
    CrashCopy(const SessionRecorder& recorder, const std::string& dataDir, std::vector<int> logFds);
    // Puts back the handlers that were there before.
    ~CrashCopy();
    CrashCopy(const CrashCopy&) = delete;
    CrashCopy& operator=(const CrashCopy&) = delete;
};

}  // namespace desktop
