#include "platform/headless/Screen.h"

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace headless {
namespace {

// Adds NODE and its subtree, drawn with PARENT_WORLD, to OUT; a node that is not
// visible is left unread together with everything under it.
void walk(const eng::Node* node, const eng::Affine& parentWorld, std::vector<Seen>& out,
          size_t& read) {
    if (!node->isVisible()) return;
    ++read;
    eng::Affine world = parentWorld * node->nodeToParent();
    Seen s;
    bool drawn = node->opacity() > 0;
    // The engine type names the kind, as in the runner's dumps (and costs less than a cast).
    std::string_view type = node->typeName();
    if (type == "sprite") {
        s.kind = Seen::Kind::Picture;
        s.what = static_cast<const eng::Sprite*>(node)->imageName();
        drawn = drawn && !s.what.empty();
    } else if (type == "label") {
        s.kind = Seen::Kind::Text;
        s.what = static_cast<const eng::Label*>(node)->string();
    } else if (type == "atlas-label") {
        s.kind = Seen::Kind::Digits;
        s.what = static_cast<const eng::AtlasLabel*>(node)->string();
    } else {
        drawn = false;
    }
    if (drawn) {
        eng::Size size = node->contentSize();
        s.box = eng::transformRect(eng::Rect(0, 0, size.width, size.height), world);
        s.mirrored = node->flipX();
        s.id = node;
        out.push_back(s);
    }
    for (const eng::Node* child : node->children()) walk(child, world, out, read);
}

}  // namespace

void Screen::look(const eng::Node* root) {
    seen.clear();
    read = 0;
    if (root) walk(root, eng::Affine(), seen, read);
}

const Seen* Screen::find(std::string_view what) const {
    for (const Seen& s : seen)
        if (s.what == what) return &s;
    return nullptr;
}

}  // namespace headless
