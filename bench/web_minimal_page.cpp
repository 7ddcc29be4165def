// The yardstick for the page's start: the least an Emscripten SDL2 page does to
// draw. Opens a window on the canvas with an accelerated renderer and draws
// one quad every frame; bench/web_start.mjs times its first frame against the
// game's, both built by the same toolchain.
#include <SDL.h>
#include <emscripten.h>

namespace {

SDL_Renderer* renderer = nullptr;
long frames = 0;

void frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Rect quad{40, 40, 200, 120};
    SDL_SetRenderDrawColor(renderer, 0xf6, 0xb9, 0x7a, 255);
    SDL_RenderFillRect(renderer, &quad);
    SDL_RenderPresent(renderer);
    ++frames;
}

}  // namespace

extern "C" {
// Frames drawn so far, read by the benchmark as it reads the game's.
EMSCRIPTEN_KEEPALIVE long minimal_frames() { return frames; }
}

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 960, 640,
                         SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) return 1;
    emscripten_set_main_loop(frame, 0, EM_FALSE);
    return 0;
}
