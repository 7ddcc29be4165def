// The game's window against a bare SDL2 program drawing the same boxes, in
// pairs under the current DISPLAY (an Xvfb whose process id is given): CPU
// seconds of the client and the X server together, a second and a present, the
// frames each presents against the frames whose picture changed, the window
// areas drawn a frame and the resident memory of each (the bare program holding
// the same pictures), on the main menu, a busy hard cafe level and a minigame
// level at 960 x 640 and 1920 x 1080. The game side runs without the sound
// module; the desktop program's own memory is its sound decoders' on top.
//
//   window_bench BARE XVFB_PID [SECONDS] [PAIRS] [YARDSTICK]
//       BARE is bench's bare_sdl_boxes; every case runs PAIRS pairs (default 3),
//       each side drawing SECONDS (default 5), game first. The bare side draws the
//       boxes that YARDSTICK's game side lists (another build's window_bench, so
//       that this build's window is measured against the quads an older one drew;
//       default this program).
//   window_bench game SCENE W H SECONDS BOXES
//       one game side (the pairs run it): reaches SCENE (menu, cafe, minigame)
//       through the headless runner in a W x H frame, writes the boxes the scene
//       lists to BOXES for the bare side, then shows it in a window for SECONDS.
//
// Per second hides a game that presents less, so the ratio is CPU a present.
// Targets: the minigame at most 0.75 x of the bare program drawing the quads the
// scene listed before covered quads were left out and pictures trimmed; the menu
// far below it; memory at most 1.2 x.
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

#include "engine/CoverCulling.h"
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

// Pixels of the window W x H that the quad with corners X, Y (window pixels) covers:
// the quad clipped to the window, as the rasterizer clips it.
double pixelsInWindow(const double (&x)[4], const double (&y)[4], double w, double h) {
    std::vector<std::pair<double, double>> poly;
    for (int i = 0; i < 4; ++i) poly.push_back({x[i], y[i]});
    // Clips against one edge at a time: keep where SIDE(point) >= 0.
    auto clip = [&](auto side) {
        std::vector<std::pair<double, double>> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            auto a = poly[i], b = poly[(i + 1) % poly.size()];
            double sa = side(a), sb = side(b);
            if (sa >= 0) out.push_back(a);
            if ((sa >= 0) != (sb >= 0)) {
                double t = sa / (sa - sb);
                out.push_back(
                    {a.first + t * (b.first - a.first), a.second + t * (b.second - a.second)});
            }
        }
        poly = std::move(out);
    };
    clip([](auto p) { return p.first; });
    clip([w](auto p) { return w - p.first; });
    clip([](auto p) { return p.second; });
    clip([h](auto p) { return h - p.second; });
    double twice = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        auto a = poly[i], b = poly[(i + 1) % poly.size()];
        twice += a.first * b.second - b.first * a.second;
    }
    return std::fabs(twice) / 2;
}

// Adds up the window areas of what a frame draws (text lines as BoxWriter sizes them).
class AreaCounter final : public eng::Renderer {
public:
    void beginFrame(const eng::View& v) override {
        view = &v;
        pixels = 0;
    }
    void drawQuad(const eng::QuadCommand& q) override {
        eng::QuadCommand shown;
        eng::shownQuad(q, shown);
        add(shown.corners);
    }
    void drawText(const eng::TextCommand& t) override {
        for (const eng::TextLine& line : *t.lines) {
            float l = line.baseline.x, r = l + line.width;
            float b = line.baseline.y - 0.25f * t.size, top = line.baseline.y + 0.8f * t.size;
            const eng::Vec2 c[4] = {t.world.apply({l, b}), t.world.apply({r, b}),
                                    t.world.apply({r, top}), t.world.apply({l, top})};
            add(c);
        }
    }
    void endFrame() override {}
    // Window areas the last frame drew.
    double windows() const {
        eng::Size f = view ? view->frameSize() : eng::Size{1, 1};
        return pixels / (static_cast<double>(f.width) * f.height);
    }

private:
    const eng::View* view = nullptr;
    double pixels = 0;
    void add(const eng::Vec2 (&corners)[4]) {
        double x[4], y[4];
        for (int i = 0; i < 4; ++i) {
            eng::Vec2 p = view->designToPixel(corners[i]);
            x[i] = p.x;
            y[i] = p.y;
        }
        eng::Size f = view->frameSize();
        pixels += pixelsInWindow(x, y, f.width, f.height);
    }
};

// Window areas of the boxes in FILE (as BoxWriter writes them) in a W x H window.
double boxWindows(const std::string& file, int w, int h) {
    std::ifstream in(file);
    std::string line;
    double pixels = 0;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string skip;
        for (int i = 0; i < 9; ++i) f >> skip;
        double x[4], y[4];
        for (int i = 0; i < 4; ++i) f >> x[i] >> y[i];
        pixels += pixelsInWindow(x, y, w, h);
    }
    return pixels / (static_cast<double>(w) * h);
}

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
    // What the window draws of it: the scene's list less what its covers hide.
    AreaCounter drawn;
    eng::CoverCulling culled(drawn);
    stage.drawScene(culled);
    sdl::StandInAds ads;
    sdl::SdlGameWindow win(ads, eng::settings(), false);
    if (!win.open(*stage.view(), {static_cast<float>(w), static_cast<float>(h)}, 0)) return 1;
    long frames = 0, presentedBefore = 0, changedBefore = 0;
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
            changedBefore = stage.framesChanged();
        }
        if (ready && static_cast<double>(SDL_GetPerformanceCounter() - start) / hz >= seconds)
            break;
    }
    std::printf("done %ld %ld %ld %.3f %s\n", win.framesPresented() - presentedBefore, frames,
                stage.framesChanged() - changedBefore, drawn.windows(), d.scene().c_str());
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

// Resident memory of process PID in MiB, from /proc.
double residentMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

struct Side {
    double cpuPerSecond = 0;  // client and X server together
    double cpuPerPresent = 0;
    double presentedPerSecond = 0;
    double framesPerSecond = 0;
    double changedPerSecond = 0;  // game frames whose picture changed (game side)
    double windowsDrawn = 0;      // window areas a frame (game side)
    double residentMiB = 0;       // at the end, the pictures of the scene held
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
            long presented = 0, frames = 0, changed = 0;
            double windows = 0;
            std::sscanf(line, "done %ld %ld %ld %lf", &presented, &frames, &changed, &windows);
            side.cpuPerSecond = c / t;
            side.cpuPerPresent = presented > 0 ? c / presented : 0;
            side.presentedPerSecond = presented / t;
            side.framesPerSecond = frames / t;
            side.changedPerSecond = changed / t;
            side.windowsDrawn = windows;
            side.residentMiB = residentMiB(child);
            side.ok = t0 > 0;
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

int pairs(const std::string& bare, pid_t xvfb, double seconds, int count,
          const std::string& yardstick) {
    const fs::path boxes =
        fs::temp_directory_path() / ("bh_window_bench_" + std::to_string(::getpid()) + ".txt");
    const fs::path ownBoxes = boxes.string() + ".own";
    const std::string self = fs::canonical("/proc/self/exe").string();
    const std::string secs = std::to_string(seconds);
    std::printf(
        "window vs bare SDL program drawing %s's boxes, %d pairs of %.0f s each, interleaved "
        "(CPU of client + X server a second and a present; presented, changed and game frames "
        "a second; window areas drawn a frame)\n",
        yardstick == self ? "the game" : yardstick.c_str(), count, seconds);
    int failures = 0;
    for (const char* scene : {"menu", "cafe", "minigame"}) {
        for (auto [w, h] : {std::pair{960, 640}, std::pair{1920, 1080}}) {
            const std::string sw = std::to_string(w), sh = std::to_string(h);
            // The yardstick's boxes, once; the game side then lists its own elsewhere.
            if (yardstick != self &&
                !measure({yardstick, "game", scene, sw, sh, "0", boxes.string()}, xvfb).ok) {
                ++failures;
                continue;
            }
            const fs::path& gameBoxes = yardstick == self ? boxes : ownBoxes;
            std::vector<double> gameCpu, bareCpu, ratio, gamePresented, gameFrames, barePresented;
            std::vector<double> gamePerPresent, barePerPresent, presentRatio, gameChanged, drawn;
            std::vector<double> gameMiB, bareMiB, memoryRatio;
            for (int i = 0; i < count; ++i) {
                Side game = measure({self, "game", scene, sw, sh, secs, gameBoxes.string()}, xvfb);
                Side plain = measure({bare, boxes.string(), sw, sh, secs}, xvfb);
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
                gamePerPresent.push_back(game.cpuPerPresent);
                barePerPresent.push_back(plain.cpuPerPresent);
                presentRatio.push_back(game.cpuPerPresent / plain.cpuPerPresent);
                gameChanged.push_back(game.changedPerSecond);
                drawn.push_back(game.windowsDrawn);
                gameMiB.push_back(game.residentMiB);
                bareMiB.push_back(plain.residentMiB);
                memoryRatio.push_back(game.residentMiB / plain.residentMiB);
            }
            std::printf(
                "  %-8s %4d x %-4d game %.2f CPU s/s, %.1f ms a present (%.1f presented, %.1f "
                "changed, %.1f game frames a second; %.2f windows drawn a frame)\n"
                "  %-8s %11s bare %.2f CPU s/s, %.1f ms a present (%.1f presented; %.2f windows "
                "listed a frame)  ratio %.2f a second, %.2f a present\n",
                scene, w, h, median(gameCpu), 1000 * median(gamePerPresent), median(gamePresented),
                median(gameChanged), median(gameFrames), median(drawn), "", "", median(bareCpu),
                1000 * median(barePerPresent), median(barePresented),
                boxWindows(boxes.string(), w, h), median(ratio), median(presentRatio));
            std::printf("  %-8s %11s resident: game %.1f MiB, bare %.1f MiB, ratio %.2f\n", "", "",
                        median(gameMiB), median(bareMiB), median(memoryRatio));
            std::fflush(stdout);
        }
    }
    fs::remove(boxes);
    fs::remove(ownBoxes);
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
                     args.size() > 3 ? std::atoi(args[3].c_str()) : 3,
                     args.size() > 4 ? fs::canonical(args[4]).string()
                                     : fs::canonical("/proc/self/exe").string());
    }
    std::fprintf(stderr,
                 "usage: window_bench BARE XVFB_PID [SECONDS] [PAIRS] [YARDSTICK]\n"
                 "       window_bench game SCENE W H SECONDS BOXES\n");
    return 2;
}
