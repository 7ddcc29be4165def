// The game's window against a bare SDL2 program drawing the same boxes, in
// pairs under the current DISPLAY (an Xvfb whose process id is given): CPU
// seconds a second of the client and the X server together, and the frames
// each presents, on the main menu, a busy hard cafe level and a minigame level
// at 960 x 640 and 1920 x 1080.
//
//   window_bench BARE XVFB_PID [SECONDS] [PAIRS]
//       BARE is bench's bare_sdl_boxes; every case runs PAIRS pairs (default 3),
//       each side drawing SECONDS (default 5), game first.
//   window_bench game SCENE W H SECONDS BOXES
//       one game side (the pairs run it): reaches SCENE (menu, cafe, minigame)
//       through the headless runner in a W x H frame, writes the boxes the scene
//       draws to BOXES for the bare side, then shows it in a window for SECONDS.
//
// Targets: the busy scenes within 1.1 x of the bare program; the menu far below it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Services.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/View.h"
#include "platform/sdl/SdlGameWindow.h"
#include "support/CafeDriver.h"

namespace {

namespace fs = std::filesystem;

// Writes what a frame draws as bare_sdl_boxes reads it; a text line becomes a
// solid box of its colour over the line's extent.
class BoxWriter final : public eng::Renderer {
public:
    explicit BoxWriter(std::ofstream& out) : out(out) {}
    void beginFrame(const eng::View& v) override { view = &v; }
    void drawQuad(const eng::QuadCommand& q) override {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        std::string path = "-";
        if (q.texture && q.texture->valid()) {
            path = q.texture->path();
            float w = static_cast<float>(q.texture->pixelWidth());
            float h = static_cast<float>(q.texture->pixelHeight());
            u0 = q.source.minX() / w, u1 = q.source.maxX() / w;
            v0 = q.source.minY() / h, v1 = q.source.maxY() / h;
            if (q.flipX) std::swap(u0, u1);
        }
        box(path, u0, v0, u1, v1, q.color, q.corners);
    }
    void drawText(const eng::TextCommand& t) override {
        for (const eng::TextLine& line : *t.lines) {
            float l = line.baseline.x, r = l + line.width;
            float b = line.baseline.y - 0.25f * t.size, top = line.baseline.y + 0.8f * t.size;
            const eng::Vec2 c[4] = {t.world.apply({l, b}), t.world.apply({r, b}),
                                    t.world.apply({r, top}), t.world.apply({l, top})};
            box("-", 0, 0, 1, 1, t.color, c);
        }
    }
    void endFrame() override {}

private:
    std::ofstream& out;
    const eng::View* view = nullptr;
    void box(const std::string& path, float u0, float v0, float u1, float v1, eng::Color4 c,
             const eng::Vec2 (&corners)[4]) {
        out << path << ' ' << u0 << ' ' << v0 << ' ' << u1 << ' ' << v1 << ' ' << int(c.r) << ' '
            << int(c.g) << ' ' << int(c.b) << ' ' << int(c.a);
        for (const eng::Vec2& p : corners) {
            eng::Vec2 px = view->designToPixel(p);
            out << ' ' << px.x << ' ' << px.y;
        }
        out << '\n';
    }
};

bool reach(benchsupport::CafeDriver& d, const std::string& scene) {
    if (scene == "cafe") {
        if (!d.enterLevel(/*hard=*/true)) return false;
        d.serve(20);  // the counter fills with customers, orders and cups
        return d.scene() == "GameplayScene";
    }
    if (!d.waitForScene("MainMenuScreen", 15)) return false;
    d.play().wait(3);  // the buttons have slid in
    if (scene == "menu") return true;
    if (!d.tap("bh_menu_minigame.png") || !d.waitForScene("EGMainMenu", 3)) return false;
    d.play().wait(0.5);
    if (!d.tapText("Start Game") || !d.waitForScene("EGHowTo", 3)) return false;
    d.play().wait(0.5);
    if (!d.tap("bh_menu_start.png") || !d.waitForScene("EGGameplayScene", 3)) return false;
    d.play().wait(2);  // the first cupcakes are on the belts
    return true;
}

int gameSide(const std::string& scene, int w, int h, double seconds, const std::string& boxes) {
    benchsupport::CafeDriver d({static_cast<float>(w), static_cast<float>(h)});
    if (!reach(d, scene)) {
        std::fprintf(stderr, "window_bench: cannot reach %s (at %s)\n", scene.c_str(),
                     d.scene().c_str());
        return 1;
    }
    eng::Stage& stage = eng::Stage::instance();
    {
        std::ofstream out(boxes);
        BoxWriter writer(out);
        stage.drawScene(writer);
    }
    sdl::StandInAds ads;
    sdl::SdlGameWindow win(ads, eng::settings(), false);
    if (!win.open(*stage.view(), {static_cast<float>(w), static_cast<float>(h)}, 0)) return 1;
    long frames = 0, presentedBefore = 0;
    bool ready = false;
    Uint64 hz = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
    while (true) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) win.handle(e);
        int ran = win.drawDueFrames(nullptr);
        if (ran == 0) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(win.untilNextFrame() * 1000)));
            continue;
        }
        frames += ran;
        if (!ready && win.framesPresented() > 0) {
            ready = true;
            std::printf("ready\n");
            std::fflush(stdout);
            start = SDL_GetPerformanceCounter();
            frames = 0;
            presentedBefore = win.framesPresented();
        }
        if (ready && static_cast<double>(SDL_GetPerformanceCounter() - start) / hz >= seconds)
            break;
    }
    std::printf("done %ld %ld %s\n", win.framesPresented() - presentedBefore, frames,
                d.scene().c_str());
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}

// CPU seconds (user and system) process PID has used, from /proc.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = all.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) stime = std::atof(field.c_str());
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Side {
    double cpuPerSecond = 0;  // client and X server together
    double presentedPerSecond = 0;
    double framesPerSecond = 0;
    bool ok = false;
};

// Runs ARGS as a child, and measures it and the X server from its "ready" to its "done".
Side measure(const std::vector<std::string>& args, pid_t xvfb) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        close(toChild[1]);
        close(fromChild[0]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    FILE* lines = fdopen(fromChild[0], "r");
    char line[256];
    Side side;
    double t0 = 0, c0 = 0;
    auto wall = [] {
        timespec t;
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    while (std::fgets(line, sizeof line, lines)) {
        if (std::string(line) == "ready\n") {
            t0 = wall();
            c0 = cpuSeconds(child) + cpuSeconds(xvfb);
        } else if (std::string(line).rfind("done ", 0) == 0) {
            double t = wall() - t0, c = cpuSeconds(child) + cpuSeconds(xvfb) - c0;
            long presented = 0, frames = 0;
            std::sscanf(line, "done %ld %ld", &presented, &frames);
            side = {c / t, presented / t, frames / t, t0 > 0};
            break;
        }
    }
    close(toChild[1]);
    std::fclose(lines);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) side.ok = false;
    return side;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int pairs(const std::string& bare, pid_t xvfb, double seconds, int count) {
    const fs::path boxes =
        fs::temp_directory_path() / ("bh_window_bench_" + std::to_string(::getpid()) + ".txt");
    const std::string self = fs::canonical("/proc/self/exe").string();
    const std::string secs = std::to_string(seconds);
    std::printf(
        "window vs bare SDL program, %d pairs of %.0f s each (CPU s/s of client + X "
        "server; presented and game frames a second)\n",
        count, seconds);
    int failures = 0;
    for (const char* scene : {"menu", "cafe", "minigame"}) {
        for (auto [w, h] : {std::pair{960, 640}, std::pair{1920, 1080}}) {
            std::vector<double> gameCpu, bareCpu, ratio, gamePresented, gameFrames, barePresented;
            for (int i = 0; i < count; ++i) {
                Side game = measure({self, "game", scene, std::to_string(w), std::to_string(h),
                                     secs, boxes.string()},
                                    xvfb);
                Side plain = measure(
                    {bare, boxes.string(), std::to_string(w), std::to_string(h), secs}, xvfb);
                if (!game.ok || !plain.ok) {
                    ++failures;
                    continue;
                }
                gameCpu.push_back(game.cpuPerSecond);
                bareCpu.push_back(plain.cpuPerSecond);
                ratio.push_back(game.cpuPerSecond / plain.cpuPerSecond);
                gamePresented.push_back(game.presentedPerSecond);
                gameFrames.push_back(game.framesPerSecond);
                barePresented.push_back(plain.presentedPerSecond);
            }
            std::printf(
                "  %-8s %4d x %-4d game %.2f CPU s/s (%.1f presented, %.1f game frames "
                "a second)  bare %.2f CPU s/s (%.1f presented)  ratio %.2f\n",
                scene, w, h, median(gameCpu), median(gamePresented), median(gameFrames),
                median(bareCpu), median(barePresented), median(ratio));
            std::fflush(stdout);
        }
    }
    fs::remove(boxes);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 6 && args[0] == "game")
        return gameSide(args[1], std::atoi(args[2].c_str()), std::atoi(args[3].c_str()),
                        std::atof(args[4].c_str()), args[5]);
    if (args.size() >= 2 && args[0] != "game") {
        signal(SIGPIPE, SIG_IGN);
        return pairs(args[0], static_cast<pid_t>(std::atol(args[1].c_str())),
                     args.size() > 2 ? std::atof(args[2].c_str()) : 5.0,
                     args.size() > 3 ? std::atoi(args[3].c_str()) : 3);
    }
    std::fprintf(stderr,
                 "usage: window_bench BARE XVFB_PID [SECONDS] [PAIRS]\n"
                 "       window_bench game SCENE W H SECONDS BOXES\n");
    return 2;
}
