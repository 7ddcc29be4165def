// Whole processes timed in pairs, each pair run in turn so drift on a shared
// machine hits both alike; medians are reported.
//
//   process_bench level [RUNS]         headless idle cafe level vs its opening
//   process_bench busy [RUNS]          headless busy cafe level vs its opening
//   process_bench idle [RUNS]          one idle cafe level as a whole process (no
//                                      data folder) vs /bin/true, the least a
//                                      process costs
//   process_bench start OTHER [RUNS]   headless start-up (a script of `start`):
//                                      this build vs OTHER (a build without the
//                                      desktop backend); libraries and peak memory
//   process_bench memory [LEVELS]      peak memory of 20 normal levels vs LEVELS (200)
//   process_bench scripts DIR          writes the scripts the others play into DIR
//   process_bench desktop BARE [RUNS]  start to first frame to quit under the
//                                      current DISPLAY: the game vs BARE (bench's
//                                      bare SDL program) loading the splash picture
//
// Targets: level 20,000 x real time; idle within 2.5 x of /bin/true; start within
// 1.5 x of OTHER; memory flat
// within 5 %; desktop within 1.1 x of BARE.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/CafeDriver.h"

namespace {

namespace fs = std::filesystem;

struct Run {
    double seconds = 0;
    long maxRssKb = 0;
    int libraries = 0;  // shared objects loaded, when counted
};

// A scratch folder for scripts, data and logs, removed at exit.
const fs::path& scratch() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("bh_process_bench_" + std::to_string(::getpid()));
        fs::create_directories(d);
        std::atexit([] { fs::remove_all(scratch()); });
        return d;
    }();
    return dir;
}

std::string writeScript(const std::string& name, const std::string& text) {
    fs::path p = scratch() / name;
    std::ofstream(p) << text;
    return p.string();
}

// Runs ARGS with its output thrown away; with COUNT_LIBRARIES the dynamic
// loader reports every object it maps, which is counted.
Run runProcess(const std::vector<std::string>& args, bool countLibraries = false) {
    fs::path loaderLog = scratch() / "loader.txt";
    fs::remove(loaderLog);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        if (countLibraries) {
            ::setenv("LD_DEBUG", "files", 1);
            ::setenv("LD_DEBUG_OUTPUT", loaderLog.c_str(), 1);
        }
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "process_bench: %s failed (status %d)\n", args[0].c_str(), status);
        std::exit(1);
    }
    Run r;
    r.seconds = std::chrono::duration<double>(t1 - t0).count();
    r.maxRssKb = usage.ru_maxrss;
    if (countLibraries) {
        // The loader writes LOG.PID; each object it maps gets one "generating link map" line.
        std::set<std::string> seen;
        for (const auto& entry : fs::directory_iterator(scratch())) {
            if (entry.path().filename().string().rfind("loader.txt", 0) != 0) continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                size_t at = line.find("file=");
                if (at == std::string::npos ||
                    line.find("generating link map") == std::string::npos)
                    continue;
                seen.insert(line.substr(at + 5, line.find(' ', at) - at - 5));
            }
            fs::remove(entry.path());
        }
        r.libraries = static_cast<int>(seen.size());
    }
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Pair {
    std::vector<double> a, b;
    long rssA = 0, rssB = 0;
};

// Runs A and B in turn RUNS times (after one warm-up each).
Pair paired(const std::vector<std::string>& a, const std::vector<std::string>& b, int runs) {
    runProcess(a);
    runProcess(b);
    Pair p;
    for (int i = 0; i < runs; ++i) {
        Run ra = runProcess(a), rb = runProcess(b);
        p.a.push_back(ra.seconds);
        p.b.push_back(rb.seconds);
        p.rssA = std::max(p.rssA, ra.maxRssKb);
        p.rssB = std::max(p.rssB, rb.maxRssKb);
    }
    return p;
}

std::vector<std::string> headless(const std::string& script) {
    return {BREWHAVEN_BINARY, "--headless", "--script", script,
            "--trace",        "/dev/null",  "--assets", BREWHAVEN_ASSET_DIR};
}

int level(bool busy, int runs) {
    int served = 0;
    std::string whole =
        busy ? benchsupport::busyLevelScript(180, &served) : benchsupport::idleLevelScript(180);
    std::string opening = benchsupport::levelOpeningScript(busy);
    Pair p = paired(headless(writeScript("level.txt", whole)),
                    headless(writeScript("opening.txt", opening)), runs);
    double levelSeconds = median(p.a) - median(p.b);
    std::printf("%s cafe level, whole process (%d pairs)\n", busy ? "busy" : "idle", runs);
    std::printf("  level script %.1f ms, opening %.1f ms, 180 s of level in %.1f ms\n",
                1000 * median(p.a), 1000 * median(p.b), 1000 * levelSeconds);
    std::printf("  virtual / real time: %.0f x\n", 180 / levelSeconds);
    if (busy) std::printf("  right serves: %d\n", served);
    return 0;
}

int idle(int runs) {
    std::vector<std::string> game =
        headless(writeScript("idle.txt", benchsupport::idleLevelScript(180)));
    Pair p = paired(game, {"/bin/true"}, runs);
    std::vector<double> ratio;
    for (size_t i = 0; i < p.a.size(); ++i) ratio.push_back(p.a[i] / p.b[i]);
    std::printf("idle cafe level against /bin/true, whole processes (%d pairs, interleaved)\n",
                runs);
    std::printf("  level %.2f ms, /bin/true %.2f ms, ratio %.2f x (median of pairs)\n",
                1000 * median(p.a), 1000 * median(p.b), median(ratio));
    return 0;
}

int start(const std::string& other, int runs) {
    std::string script = writeScript("start.txt", "start\n");
    std::vector<std::string> ours = headless(script), theirs = headless(script);
    theirs[0] = other;
    Pair p = paired(ours, theirs, runs);
    Run libsOurs = runProcess(ours, true), libsTheirs = runProcess(theirs, true);
    std::printf("headless start-up (%d pairs)\n", runs);
    std::printf("  this build: %.1f ms, %d shared objects, %.1f MiB peak\n", 1000 * median(p.a),
                libsOurs.libraries, p.rssA / 1024.0);
    std::printf("  without the desktop backend: %.1f ms, %d shared objects, %.1f MiB peak\n",
                1000 * median(p.b), libsTheirs.libraries, p.rssB / 1024.0);
    std::printf("  ratio: %.2f x\n", median(p.a) / median(p.b));
    return 0;
}

int memory(int levels) {
    const int few = 20;
    Run small = runProcess(headless(writeScript("few.txt", benchsupport::manyLevelsScript(few))));
    Run large =
        runProcess(headless(writeScript("many.txt", benchsupport::manyLevelsScript(levels))));
    std::printf("runner memory, normal levels played to their end and left through the menus\n");
    std::printf("  %d levels: %.1f MiB peak (%.1f s)\n", few, small.maxRssKb / 1024.0,
                small.seconds);
    std::printf("  %d levels: %.1f MiB peak (%.1f s)\n", levels, large.maxRssKb / 1024.0,
                large.seconds);
    std::printf("  growth: %+.1f %%\n", 100.0 * (large.maxRssKb - small.maxRssKb) / small.maxRssKb);
    return 0;
}

int desktop(const std::string& bare, int runs) {
    // The picture the game's first frame shows at 960 x 640.
    std::string png = std::string(BREWHAVEN_ASSET_DIR) + "/medium/SplashScreenImage.png";
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "process_bench desktop: no DISPLAY (run it under Xvfb)\n");
        return 2;
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string data = (scratch() / "data").string();
    std::vector<std::string> game = {BREWHAVEN_BINARY, "--window", "960",        "640",
                                     "--quit-after",   "0",        "--data-dir", data};
    Pair p = paired(game, {bare, png}, runs);
    Run libsGame = runProcess(game, true), libsBare = runProcess({bare, png}, true);
    std::printf("desktop start to first frame to quit (%d pairs, DISPLAY %s)\n", runs,
                std::getenv("DISPLAY"));
    std::printf("  game: %.1f ms, %d shared objects, %.1f MiB peak\n", 1000 * median(p.a),
                libsGame.libraries, p.rssA / 1024.0);
    std::printf("  bare SDL program: %.1f ms, %d shared objects, %.1f MiB peak\n",
                1000 * median(p.b), libsBare.libraries, p.rssB / 1024.0);
    std::printf("  ratio: %.2f x\n", median(p.a) / median(p.b));
    return 0;
}

int scripts(const std::string& dir) {
    fs::create_directories(dir);
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(fs::path(dir) / name) << text;
    };
    write("idle_level.txt", benchsupport::idleLevelScript(180));
    write("busy_level.txt", benchsupport::busyLevelScript(180));
    write("level_opening.txt", benchsupport::levelOpeningScript(false));
    write("many_levels.txt", benchsupport::manyLevelsScript(5));
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: process_bench level|busy|idle [RUNS] | start OTHER_BINARY [RUNS] | "
                 "memory [LEVELS] | desktop BARE [RUNS] | scripts DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto number = [&](size_t i, int fallback) {
        return args.size() > i ? std::atoi(args[i].c_str()) : fallback;
    };
    if (args.empty()) return usage();
    if (args[0] == "level" || args[0] == "busy") return level(args[0] == "busy", number(1, 21));
    if (args[0] == "idle") return idle(number(1, 41));
    if (args[0] == "start" && args.size() >= 2) return start(args[1], number(2, 41));
    if (args[0] == "memory") return memory(number(1, 200));
    if (args[0] == "scripts" && args.size() >= 2) return scripts(args[1]);
    if (args[0] == "desktop" && args.size() >= 2) return desktop(args[1], number(2, 21));
    return usage();
}
