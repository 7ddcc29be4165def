#pragma once
// A benchmark whose figures would mean nothing (a picture it draws is missing,
// a script failed) fails the whole program, not just its own line.
#include <benchmark/benchmark.h>

#include <string>

namespace benchsupport {

// Ends STATE's benchmark with WHY and makes the program exit with 1.
void fail(benchmark::State& state, const std::string& why);
// Runs the benchmarks named on the command line; 1 when any of them failed.
int runBenchmarks(int argc, char** argv);

}  // namespace benchsupport
