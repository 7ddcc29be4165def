#pragma once
// What a player sees of the running scene: the pictures and texts that are
// shown, where they are drawn and in which order. The autoplay bot reads the
// game only through this: a read-only walk of the node tree, like the
// runner's tree dump, that never reads a node hidden along its path.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class Node;
}

namespace headless {

// One shown picture or text.
struct Seen {
    enum class Kind { Picture, Text, Digits };
    Kind kind = Kind::Picture;
    std::string_view what;  // picture (file or frame) name, or the text; valid until the next look
    eng::Rect box;          // world box, in design units
    bool mirrored = false;
    // Identity only, to follow one thing from look to look; never read through.
    const void* id = nullptr;

    eng::Vec2 centre() const {
        return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    }
};

class Screen {
public:
    // Looks at ROOT (nullptr: an empty screen) and keeps what is shown, in draw order.
    void look(const eng::Node* root);
    // Everything shown, back to front.
    const std::vector<Seen>& all() const { return seen; }
    // The first shown picture or text that is WHAT, or nullptr.
    const Seen* find(std::string_view what) const;
    // Whether WHAT is shown.
    bool shows(std::string_view what) const { return find(what) != nullptr; }
    // How many nodes the last look read (only shown ones are ever read).
    size_t nodesRead() const { return read; }

private:
    std::vector<Seen> seen;
    size_t read = 0;
};

}  // namespace headless
