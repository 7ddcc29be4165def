/*
 * Keeps one failure flag for the whole program, so the exit code is 2 for unrecognized arguments,
 * 1 after a failed benchmark and otherwise 0.
 */
#include "support/BenchFailures.h"

namespace benchsupport {
namespace {

bool failed = false;

}  // namespace

void fail(benchmark::State& state, const std::string& why) {
    failed = true;
    state.SkipWithError(why.c_str());
}

int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}

}  // namespace benchsupport
