/*
 * Formats printf-style messages into one string and hands it to each installed sink, or to stderr
 * while there are none. Sinks, ids and the keys already logged share one table, built on first
 * use.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace eng {
namespace {

struct SinkTable {
    std::map<int, LogSink> sinks;
    int nextId = 1;
    std::set<std::string> seen;
};

SinkTable& table() {
    static SinkTable t;
    return t;
}

}  // namespace

namespace {

void write(const char* fmt, va_list args) {
    va_list copy;
    // Formatting uses up a va_list, so the measuring pass reads a copy and args stays fresh for
    // the second pass. "abc" measures 3, and line.size() + 1 leaves room for the terminator.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string line(needed > 0 ? static_cast<size_t>(needed) : 0, '\0');
    if (needed > 0) std::vsnprintf(line.data(), line.size() + 1, fmt, args);

    if (table().sinks.empty()) {
        std::fprintf(stderr, "%s%s", line.c_str(),
                     (!line.empty() && line.back() == '\n') ? "" : "\n");
        return;
    }
    // Copy first: a sink may add or remove sinks while it runs.
    std::vector<LogSink> sinks;
    for (auto& [id, sink] : table().sinks) sinks.push_back(sink);
    for (auto& sink : sinks) sink(line);
}

}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    write(fmt, args);
    va_end(args);
}

void logOnce(const std::string& key, const char* fmt, ...) {
    if (!table().seen.insert(key).second) return;
    va_list args;
    va_start(args, fmt);
    write(fmt, args);
    va_end(args);
}

void forgetLoggedOnce() { table().seen.clear(); }

int addLogSink(LogSink sink) {
    // The counter only rises, so an id kept from a removed sink does not match a later one.
    int id = table().nextId++;
    table().sinks[id] = std::move(sink);
    return id;
}

void removeLogSink(int id) { table().sinks.erase(id); }

void clearLogSinks() { table().sinks.clear(); }

}  // namespace eng
