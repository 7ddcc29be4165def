// The yardstick for the game's window: the least an SDL2 program does to draw
// a scene's pictures every 1/60 s frame. Reads the boxes a scene drew (one a
// line, as window_bench writes them), opens a W x H window with the game's
// renderer flags, and draws them all as textured quads each frame, one
// geometry call per run of one picture, for SECONDS.
//
//   bare_sdl_boxes BOXES W H SECONDS
//
// Prints "ready" once the first frame is up and "done PRESENTED FRAMES" at the
// end, then waits for its standard input to close before it quits, so that
// whoever measures it sees the drawing alone.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/QuadRuns.h"

namespace {

// A line: PATH|- U0 V0 U1 V1 R G B A X0 Y0 X1 Y1 X2 Y2 X3 Y3 (corners bottom-left,
// bottom-right, top-right, top-left, in window pixels; texture coordinates 0..1).
bool readBoxes(const char* file, SDL_Renderer* sdl, bench::QuadRuns& runs) {
    std::ifstream in(file);
    std::map<std::string, SDL_Texture*> pictures;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string path;
        float u0, v0, u1, v1, x[4], y[4];
        int r, g, b, a;
        f >> path >> u0 >> v0 >> u1 >> v1 >> r >> g >> b >> a;
        for (int i = 0; i < 4; ++i) f >> x[i] >> y[i];
        if (!f) return false;
        SDL_Texture* tex = nullptr;
        if (path != "-") {
            SDL_Texture*& known = pictures[path];
            if (!known) {
                SDL_Surface* s = IMG_Load(path.c_str());
                if (!s) return false;
                known = SDL_CreateTextureFromSurface(sdl, s);
                SDL_FreeSurface(s);
                SDL_SetTextureBlendMode(known, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(known, SDL_ScaleModeLinear);
            }
            tex = known;
        }
        const float u[4] = {u0, u1, u1, u0}, v[4] = {v1, v1, v0, v0};
        const SDL_FPoint corners[4] = {{x[0], y[0]}, {x[1], y[1]}, {x[2], y[2]}, {x[3], y[3]}};
        runs.add(tex, corners, u, v,
                 {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b),
                  static_cast<Uint8>(a)});
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: bare_sdl_boxes BOXES W H SECONDS\n");
        return 2;
    }
    int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    double seconds = std::atof(argv[4]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                          h, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* sdl =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    bench::QuadRuns runs;
    if (!sdl || !readBoxes(argv[1], sdl, runs)) {
        std::fprintf(stderr, "bare_sdl_boxes: %s\n", SDL_GetError());
        return 1;
    }
    const Uint64 hz = SDL_GetPerformanceFrequency();
    const Uint64 step = hz / 60;
    long presented = 0, frames = 0;
    bool ready = false;
    Uint64 start = SDL_GetPerformanceCounter(), due = start;
    while (true) {
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e)) quit = quit || e.type == SDL_QUIT;
        if (quit) return 1;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < due) {
            SDL_Delay(static_cast<Uint32>(((due - now) * 1000 + hz - 1) / hz));
            continue;
        }
        due += step;
        ++frames;
        runs.draw(sdl);
        SDL_RenderPresent(sdl);
        ++presented;
        if (!ready) {
            ready = true;
            std::printf("ready\n");
            std::fflush(stdout);
            start = SDL_GetPerformanceCounter();
            presented = frames = 0;
            due = start + step;
        }
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(hz) >=
            seconds)
            break;
    }
    std::printf("done %ld %ld\n", presented, frames);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
