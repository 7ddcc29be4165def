/*
 * Gives scenes and layers their size, their exit from the stage and their answer to the back key.
 * A scene and a plain layer take the stage's design size in init, while a colour layer may take
 * its own size and draws itself as one untextured quad. The back key goes to the scene's handler
 * if one is set, otherwise to a menu item found by searching the tree.
 */
#include "engine/Scene.h"

#include "engine/Json.h"
#include "engine/Menu.h"
#include "engine/Renderer.h"
#include "engine/Stage.h"

namespace eng {

bool Scene::init() {
    setIgnoreAnchorForPosition(true);
    setContentSize(Stage::instance().winSize());
    return true;
}

void Scene::onExit() {
    if (leave != Leave::Keep) removeAllChildren(true);
    if (leave == Leave::ChildrenAndTextures) Stage::instance().textures().removeAll();
    Node::onExit();
}

namespace {

// The first shown, enabled back-key item under NODE, in draw order.
MenuItem* backItem(Node* node) {
    for (Node* child : node->children()) {
        if (!child->isVisible()) continue;
        auto* item = dynamic_cast<MenuItem*>(child);
        if (item && item->isBackKey() && item->isEnabled()) return item;
        // The search goes depth first, testing a child before its descendants. A hidden node shuts
        // out its whole subtree, but a disabled item does not.
        if (MenuItem* found = backItem(child)) return found;
    }
    return nullptr;
}

}  // namespace

bool Scene::back() {
    if (backHandler) {
        std::function<void()> run = backHandler;  // the handler may replace its own scene's
        run();
        return true;
    }
    MenuItem* item = backItem(this);
    if (!item) return false;
    item->activate();
    return true;
}

bool Layer::init() {
    setIgnoreAnchorForPosition(true);
    setContentSize(Stage::instance().winSize());
    return true;
}

bool ColorLayer::init(Color4 c) {
    Size win = Stage::instance().winSize();
    return init(c, win.width, win.height);
}

bool ColorLayer::init(Color4 c, float width, float height) {
    Layer::init();
    setContentSize({width, height});
    rgb = {c.r, c.g, c.b};
    // Alpha is kept as the node's opacity, so a later setColor leaves it alone and draw() joins
    // the two again.
    setOpacity(c.a);
    return true;
}

void ColorLayer::draw(Renderer& renderer, const Affine& world) const {
    if (opacity() == 0) return;
    QuadCommand q;
    Size s = contentSize();
    q.corners[0] = world.apply({0, 0});
    q.corners[1] = world.apply({s.width, 0});
    q.corners[2] = world.apply({s.width, s.height});
    q.corners[3] = world.apply({0, s.height});
    q.color = {rgb.r, rgb.g, rgb.b, opacity()};
    renderer.drawQuad(q);
}

void ColorLayer::describe(Json& out) const {
    out.add("color", std::vector<double>{double(rgb.r), double(rgb.g), double(rgb.b)});
}

}  // namespace eng
