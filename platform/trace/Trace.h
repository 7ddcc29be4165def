#pragma once
// The runner's trace: one JSON object a line, each stamped with the virtual
// time and frame number.
#include <functional>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace trace {

class Trace {
public:
    // Appends EVENT with "t" and "frame" put first.
    void emit(const eng::Json& event);
    // Virtual clock stamp used by the next emits.
    void setClock(double seconds, long frame);
    // Called with each new line as it is made (the runner streams to a file).
    std::function<void(const std::string&)> onLine;
    // Keeps every line from now on for lines(), as tests want them; a trace that
    // only streams holds none, however long the run.
    void keepLines(bool keep) {
        keeping = keep;
        if (!keep) all.clear();
    }
    // The kept lines, in order (none unless keepLines was asked for).
    const std::vector<std::string>& lines() const { return all; }
    void clear() { all.clear(); }

private:
    double t = 0.0;
    long frame = 0;
    bool keeping = false;
    std::vector<std::string> all;
};

}  // namespace trace
