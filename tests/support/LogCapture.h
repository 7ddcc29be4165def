#pragma once
// Collects the engine's log lines for as long as it lives, so a test can say
// which lines a step wrote (and that it wrote no others).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

class LogCapture {
public:
    LogCapture() : sink(eng::addLogSink([this](const std::string& l) { all.push_back(l); })) {}
    ~LogCapture() { eng::removeLogSink(sink); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line since it was made (or since clear), in order.
    const std::vector<std::string>& lines() const { return all; }
    // How many lines are exactly LINE.
    long count(const std::string& line) const { return std::count(all.begin(), all.end(), line); }
    void clear() { all.clear(); }

private:
    std::vector<std::string> all;
    int sink;
};

}  // namespace testsupport
