#pragma once
// The scripted headless runner: a virtual clock at exactly 1/60 s a frame,
// no window and no sound device, recording fakes for every service and a
// JSON Lines trace out. See docs/headless-runner.md for both formats.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/ScriptCommands.h"

namespace headless {

struct RunOptions {
    // Folder of the settings store; empty: a store in memory that makes no file.
    std::string dataDir;
    // Called with each trace line as it is made (may be empty).
    std::function<void(const std::string&)> onLine;
    // Also keep every line for RunResult::trace. Without onLine they are always
    // kept, having nowhere else to go; with it they only stream by.
    bool keepLines = false;
    // What `start` calls to create the application object; the game's gameEntry by default.
    std::function<void()> entry;
};

struct RunResult {
    int exitCode = 0;                // 0 on success, 1 on a script error
    std::string error;               // "line N: ..." on a script error
    std::vector<std::string> trace;  // the lines, when kept
};

// Runs a script given as text, in this process.
RunResult runScript(const std::string& script, const RunOptions& options);

// One scripted session, fed a line at a time or through the script's typed
// operations, for tools that choose their next step from what the running scene
// shows (runScript feeds it a whole script). Only one may live at a time: it owns
// the stage while it lives. The typed operations take what a line would and are
// for a session not yet finished; unlike a line they do not check that the
// launch commands come before `start` and the play after it.
class ScriptSession : public platform::ScriptTarget {
public:
    explicit ScriptSession(const RunOptions& options);
    ~ScriptSession() override;
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    // Runs one script line; comments and blank lines do nothing. False with
    // ERROR set ("unknown command ...") on a bad line, which changes nothing.
    bool runLine(const std::string& line, std::string& error);
    // Ends the session: the scene leaves, the store is flushed (its log lines
    // join the trace) and later lines are refused. The destructor does it too.
    void finish();
    // The trace lines so far, when kept.
    const std::vector<std::string>& lines() const;

    bool started() const override;
    void frameSize(eng::Size pixels) override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void setBool(const std::string& key, bool value) override;
    void seed(unsigned seed) override;
    void adLoaded(const std::string& unit, bool loaded) override;
    void adZoneStatus(const std::string& zone, int status) override;
    void start() override;
    void wait(double seconds) override;
    void frames(long count) override;
    void tap(eng::Vec2 design) override;
    void tapPixels(eng::Vec2 pixels) override;
    void touch(eng::TouchPhase phase, eng::Vec2 design) override;
    void back() override;
    void background() override;
    void foreground() override;
    void lookAway() override;
    void lookBack() override;
    void dump() override;
    void view() override;
    void resize(eng::Size pixels) override;
    bool screenshot(const std::string& file, std::string& error) override;

private:
    class State;
    std::unique_ptr<State> state;
};

// Runs the script file of the command line: --script FILE [--trace FILE]
// [--data-dir DIR]. Returns the process exit code.
int runScriptFile(const std::string& scriptFile, const std::string& traceFile,
                  const std::string& dataDir);

// Installs what `screenshot FILE` calls (the desktop backend provides it).
void setScreenshotHook(std::function<bool(const std::string& file)> hook);

}  // namespace headless
