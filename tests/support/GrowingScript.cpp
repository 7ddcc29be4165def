/*
 * Plans each step by running the whole script again from its first line, so a step is only as good
 * as the runs are repeatable, and costs more as the script grows.
 */
#include "support/GrowingScript.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace testsupport {

HeadlessRun GrowingScript::run(const std::string& tail) const {
    HeadlessRun r = runHeadless(script + tail);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    return r;
}

JsonValue GrowingScript::dump() const { return lastTree(run("dump\n").events); }

void GrowingScript::tapAt(double x, double y, double seconds) {
    std::ostringstream s;
    s << "tap " << x << " " << y << "\nwait " << seconds << "\n";
    script += s.str();
}

bool GrowingScript::tapShown(const std::string& what, double seconds) {
    // The nodes found below point into root, so it must live until the centre is read.
    JsonValue root = dump();
    std::vector<const JsonValue*> found = shownNodes(root, what);
    if (found.size() != 1) return false;
    auto [x, y] = boxCentre(*found[0]);
    tapAt(x, y, seconds);
    return true;
}

}  // namespace testsupport
