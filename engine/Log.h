#pragma once
// Engine log: printf-style lines fanned out to every installed sink.
#include <functional>
#include <string>

namespace eng {

// Receives one formatted line (no trailing newline added or removed).
using LogSink = std::function<void(const std::string& line)>;

// Writes one formatted line to every sink; with no sink installed it goes to stderr.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Adds a sink; returns its id for removeLogSink.
int addLogSink(LogSink sink);
// Removes a sink added earlier; unknown ids are ignored.
void removeLogSink(int id);
// Drops every sink (tests use this to start clean).
void clearLogSinks();

}  // namespace eng
