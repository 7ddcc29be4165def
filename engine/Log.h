#pragma once
// Engine log: printf-style lines fanned out to every installed sink.
#include <functional>
#include <string>

namespace eng {

// Receives one formatted line (no trailing newline added or removed).
using LogSink = std::function<void(const std::string& line)>;

// Writes one formatted line to every sink; with no sink installed it goes to stderr.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Writes a line only the first time KEY is seen, so a lookup repeated every frame
// cannot flood the log.
void logOnce(const std::string& key, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Forgets the keys logOnce has seen (a fresh session starts over).
void forgetLoggedOnce();

// Adds a sink; returns its id for removeLogSink.
int addLogSink(LogSink sink);
// Removes a sink added earlier; unknown ids are ignored.
void removeLogSink(int id);
// Drops every sink (tests use this to start clean).
void clearLogSinks();

}  // namespace eng
