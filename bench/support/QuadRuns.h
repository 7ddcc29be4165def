#pragma once
// A frame as precomputed geometry for SDL alone: quads gathered into runs of one
// texture, drawn one SDL_RenderGeometry call a run. The bare SDL program and the
// renderer benchmark both draw their yardstick frames this way, so they measure
// the same least work. Header-only: the bare program links nothing but SDL.
#include <SDL.h>

#include <vector>

namespace bench {

class QuadRuns {
public:
    // Adds one quad of TEXTURE (nullptr: solid COLOUR) with its corners in window
    // pixels (bottom-left, bottom-right, top-right, top-left) and their U, V.
    void add(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const float (&u)[4],
             const float (&v)[4], SDL_Color colour) {
        if (runs.empty() || runs.back().texture != texture) runs.push_back({texture, {}, {}});
        Run& run = runs.back();
        int base = static_cast<int>(run.vertices.size());
        for (int i = 0; i < 4; ++i) run.vertices.push_back({corners[i], colour, {u[i], v[i]}});
        for (int i : {0, 1, 2, 0, 2, 3}) run.indices.push_back(base + i);
    }

    // Clears to black and draws every run; nothing is presented.
    void draw(SDL_Renderer* sdl) const {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Run& r : runs)
            SDL_RenderGeometry(sdl, r.texture, r.vertices.data(),
                               static_cast<int>(r.vertices.size()), r.indices.data(),
                               static_cast<int>(r.indices.size()));
    }

private:
    struct Run {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Run> runs;
};

}  // namespace bench
