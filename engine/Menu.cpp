/*
 * Turns touches into presses of menu items. The menu's touch handlers share one field, the held
 * item: a touch sets it, moves shift it to whatever item lies under the finger, and the end or
 * cancel clears it. Both the handlers and the menu's answer to how near a touch is rest on one hit
 * test, which tries the items' boxes before their enlarged touch areas. Items only switch their
 * look and run their callback when told to.
 */
#include "engine/Menu.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/View.h"

namespace eng {
namespace {

// How much a text item grows while it is held.
constexpr float kPressedTextScale = 1.1f;
// An image item without a pressed picture of its own shows its picture this dark
// while held, so every button answers the finger.
constexpr Color3 kHeldTint{160, 160, 160};
// Light item text gets a dark ring this fraction of its size wide, so it reads
// over pale pictures as well as dark ones.
constexpr Color3 kTextOutline{45, 28, 18};
constexpr float kTextOutlineFraction = 0.07f;

// Size of a text item made without one, in design units.
constexpr float kDefaultTextSize = 28;

}  // namespace

bool MenuItem::init(MenuCallback callback) {
    fire = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled || !fire) return;
    // The call-back may tear down the menu that holds this item.
    retain();
    // Runs a copy, so the closure being executed stays whole even if the callback gives this item
    // another one through init.
    MenuCallback fn = fire;
    fn(this);
    release();
}

bool MenuItemSprite::init(Node* n, Node* p, MenuCallback callback) {
    MenuItem::init(std::move(callback));
    assert(n && "MenuItemSprite needs a normal node");
    if (!n) return false;
    normal = n;
    pressed = p;
    // Both pictures get their lower-left corner on the item's origin, so they swap in place; the
    // pressed one may be null.
    for (Node* part : {normal, pressed}) {
        if (!part) continue;
        part->setAnchor({0, 0});
        part->setPosition(0, 0);
        addChild(part);
    }
    setContentSize(normal->contentSize());
    setSelected(false);
    return true;
}

void MenuItemSprite::setSelected(bool s) {
    MenuItem::setSelected(s);
    // Without a pressed node the normal one stays visible and only the selected flag changes.
    if (pressed) {
        normal->setVisible(!s);
        pressed->setVisible(s);
    }
}

bool MenuItemImage::init(const std::string& n, const std::string& p, MenuCallback callback) {
    Sprite* pressed = Sprite::create(p.empty() ? n : p);
    // The pressed picture is a sprite of its own even when the file is the same, so the tint never
    // touches the normal one.
    if (p.empty() || p == n) pressed->setColor(kHeldTint);
    return MenuItemSprite::init(Sprite::create(n), pressed, std::move(callback));
}

MenuItemText* MenuItemText::create(const std::string& text, MenuCallback callback) {
    return create(text, Label::defaultFont(), kDefaultTextSize, std::move(callback));
}

bool MenuItemText::init(const std::string& t, const std::string& font, float size,
                        MenuCallback callback) {
    MenuItem::init(std::move(callback));
    text = Label::create(t, font, size);
    text->setOutline(kTextOutline, size * kTextOutlineFraction);
    Size s = text->contentSize();
    // The label is anchored at its middle, so half its size makes it fill the item: a 100 x 30
    // text sits at (50, 15). The pressed scale then grows it about its centre while the item's own
    // box stays unchanged.
    text->setPosition(s.width / 2, s.height / 2);
    addChild(text);
    setContentSize(s);
    return true;
}

void MenuItemText::setSelected(bool s) {
    MenuItem::setSelected(s);
    text->setScale(s ? kPressedTextScale : 1.0f);
}

float MenuItemText::defaultFontSize() { return kDefaultTextSize; }

bool Menu::init(const std::vector<MenuItem*>& list) {
    Size win = Stage::instance().winSize();
    // The position now names the lower-left corner, so local (0, 0) falls on the middle of the
    // design area, the point the align methods centre on.
    setIgnoreAnchorForPosition(true);
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
    for (MenuItem* item : list) addItem(item);

    TouchHandlers h;
    h.began = [this](const Touch& t) {
        if (!enabled || !isShown() || held) return false;
        held = itemAt(t.location);
        if (!held) return false;
        held->setSelected(true);
        return true;
    };
    h.moved = [this](const Touch& t) {
        MenuItem* now = itemAt(t.location);
        if (now == held.get()) return;
        if (held) held->setSelected(false);
        held = now;
        if (held) held->setSelected(true);
    };
    h.ended = [this](const Touch& t) {
        RefPtr<MenuItem> item = held;
        // Cleared before activate, whose callback may tear down this menu; the local reference
        // keeps the item alive, and nothing here reads the menu afterwards.
        held = RefPtr<MenuItem>();
        if (!item) return;
        item->setSelected(false);
        // An item taken out, hidden or disabled during the touch does not fire.
        if (item->parent() == this && itemAt(t.location) == item.get()) item->activate();
    };
    h.cancelled = [this](const Touch&) {
        if (held) held->setSelected(false);
        held = RefPtr<MenuItem>();
    };
    h.reach = [this](const Touch& t) {
        float distance = std::numeric_limits<float>::infinity();
        // The same conditions as in began, so a menu that would decline the touch reports no
        // reach.
        if (!enabled || !isShown() || held) return distance;
        if (itemOn(t.location)) return 0.0f;
        itemNear(t.location, distance);
        return distance;
    };
    setTouchHandlers(std::move(h));
    return true;
}

void Menu::addItem(MenuItem* item) {
    assert(item && "Menu: an item failed to create");
    if (!item) return;
    order.emplace_back(item);
    addChild(item);
}

std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> out;
    for (const RefPtr<MenuItem>& item : order)
        if (item->parent() == this) out.push_back(item.get());
    return out;
}

void Menu::alignItemsVertically(float padding) {
    std::vector<MenuItem*> list = items();
    // Starting at minus one padding cancels the extra one the loop adds. Two items 40 high with
    // padding 10 give 90, so their centres land at 25 and -25.
    float height = -padding;
    for (MenuItem* item : list) height += item->contentSize().height * item->scaleY() + padding;
    float y = height / 2;
    for (MenuItem* item : list) {
        float h = item->contentSize().height * item->scaleY();
        item->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    std::vector<MenuItem*> list = items();
    float width = -padding;
    for (MenuItem* item : list) width += item->contentSize().width * item->scaleX() + padding;
    float x = -width / 2;
    for (MenuItem* item : list) {
        float w = item->contentSize().width * item->scaleX();
        item->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

MenuItem* Menu::itemOn(Vec2 world) const {
    // Bounding boxes are in the parent's space, which for these items is the menu's own.
    Vec2 local = toNodeSpace(world);
    for (MenuItem* item : items())
        if (item->isVisible() && item->isEnabled() && item->boundingBox().contains(local))
            return item;
    return nullptr;
}

Rect Menu::touchArea(const MenuItem* item) const {
    // In the item's own space, so a turned or scaled item grows along its own sides.
    Affine world = item->nodeToWorld();
    float across = std::hypot(world.a, world.b), up = std::hypot(world.c, world.d);
    const View* view = Stage::instance().view();
    float least = view && view->scaleX() > 0 ? kLeastTouchPixels / view->scaleX() : 0;
    Size size = item->contentSize();
    // Dividing by the item's world scale turns the least side into its own units. At view scale
    // 0.5 the least is 88 design units; an item 40 wide drawn at scale 2 gets 44, starting at x =
    // -2. A zero scale keeps the plain size.
    float w = across > 0 ? std::max(size.width, least / across) : size.width;
    float h = up > 0 ? std::max(size.height, least / up) : size.height;
    return Rect((size.width - w) / 2, (size.height - h) / 2, w, h);
}

MenuItem* Menu::itemNear(Vec2 world, float& distance) const {
    MenuItem* best = nullptr;
    distance = std::numeric_limits<float>::infinity();
    for (MenuItem* item : items()) {
        if (!item->isVisible() || !item->isEnabled()) continue;
        if (!touchArea(item).contains(item->toNodeSpace(world))) continue;
        Size size = item->contentSize();
        Vec2 centre = item->toWorldSpace({size.width / 2, size.height / 2});
        float d = std::hypot(world.x - centre.x, world.y - centre.y);
        // Strictly nearer, so on a tie the earlier item wins; with no match the distance stays
        // infinite.
        if (d < distance) {
            best = item;
            distance = d;
        }
    }
    return best;
}

MenuItem* Menu::itemAt(Vec2 world) const {
    if (MenuItem* on = itemOn(world)) return on;
    float distance;
    return itemNear(world, distance);
}

void Menu::onEnter() { Node::onEnter(); }

void Menu::onExit() {
    // A hold left over from leaving mid-touch would make began decline new touches once the menu
    // is back.
    if (held) held->setSelected(false);
    held = RefPtr<MenuItem>();
    Node::onExit();
}

}  // namespace eng
