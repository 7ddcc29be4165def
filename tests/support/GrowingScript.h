#pragma once
// A runner script that grows step by step: each step is planned on a dump of
// the run so far (where a button stands, which belt a cupcake came on), so an
// end-to-end test plays as a player does, by reading the screen.
#include <string>
#include <utility>

#include "support/TraceTools.h"

namespace testsupport {

class GrowingScript {
public:
    // Starts from HEAD, whole lines (frame, settings, seed, start, the first waits).
    explicit GrowingScript(std::string head) : script(std::move(head)) {}

    // Runs the script so far followed by TAIL; a run that does not exit cleanly fails the test.
    HeadlessRun run(const std::string& tail = "") const;
    // The running scene's tree at the end of the script so far.
    JsonValue dump() const;
    // Appends LINES, whole lines.
    void add(const std::string& lines) { script += lines; }
    // Appends a tap at the design point (X, Y), then a wait of SECONDS.
    void tapAt(double x, double y, double seconds);
    // Taps the centre of the one shown node whose image or text is WHAT, then waits
    // SECONDS; false, adding nothing, unless exactly one such node shows.
    bool tapShown(const std::string& what, double seconds);

private:
    std::string script;
};

}  // namespace testsupport
