#pragma once
// Draws a frame without what the frame itself hides. Scenes keep layers under
// their opaque backdrops (a chalkboard under the minigame's background, a
// colour layer and a title under the menu's), and the traces name them, so
// they stay in the tree; filling the window with them only to cover them
// again costs a whole window of pixels a frame. The frame's quads and text are
// held until its end, and a quad that a later opaque, upright quad covers
// whole is left out.
#include <vector>

#include "engine/Renderer.h"

namespace eng {

// True when QUAD hides whatever lies under it: a solid colour or a fully opaque
// picture, at full alpha.
bool hidesWhatIsUnder(const QuadCommand& quad);

class CoverCulling final : public Renderer {
public:
    // Hands what shows to TARGET (borrowed; it must outlive this).
    explicit CoverCulling(Renderer& target) : target(target) {}
    // Starts the target's frame and forgets the last one's commands.
    void beginFrame(const View& view) override;
    // Held until the frame ends.
    void drawQuad(const QuadCommand& quad) override;
    // Held until the frame ends; text is never left out and hides nothing.
    void drawText(const TextCommand& text) override;
    // Sends the frame's commands to the target in their order, less the quads that a
    // later cover hides, then ends the target's frame.
    void endFrame() override;
    // Quads the last frame left out.
    int hiddenQuads() const { return hidden; }

private:
    Renderer& target;
    std::vector<QuadCommand> quads;
    std::vector<TextCommand> texts;
    // The frame's commands in order: a quad's index, or -1 - a text's index.
    std::vector<int> order;
    std::vector<char> covered;  // per quad
    // An upright rectangle of design space, edges included.
    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<Box> covers;  // scratch: the opaque upright quads met so far, top down
    int hidden = 0;
};

}  // namespace eng
