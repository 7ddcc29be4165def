#pragma once
// Menus of tappable items. A menu claims only touches that hit one of its
// items; the first item in the menu's order whose box holds the touch gets it,
// shows its pressed look while held and fires when released inside. An item
// smaller than a thumb also takes touches over a square of kLeastTouchPixels
// round its centre; where such areas overlap, the nearer centre wins.
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/Node.h"

namespace eng {

class Sprite;
class Label;

// Called with the item that fired.
using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    // The plain init stays beside the one that takes a call-back.
    using Node::init;
    bool init(MenuCallback callback);
    void setEnabled(bool e) { enabled = e; }
    bool isEnabled() const { return enabled; }
    bool isSelected() const { return selected; }
    // Marks the item as what the platform's back key presses on its scene (Scene::back).
    void setBackKey(bool b) { backKey = b; }
    bool isBackKey() const { return backKey; }
    // Pressed look on or off.
    virtual void setSelected(bool s) { selected = s; }
    // Fires the callback.
    void activate();
    const char* typeName() const override { return "menu-item"; }

private:
    MenuCallback fire;
    bool enabled = true;
    bool selected = false;
    bool backKey = false;
};

// An item made of two nodes: NORMAL shown at rest, PRESSED while held.
// The item takes the normal node's size.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* pressed, MenuCallback callback) {
        return eng::create<MenuItemSprite>(normal, pressed, callback);
    }
    bool init(Node* normal, Node* pressed, MenuCallback callback);
    void setSelected(bool s) override;
    Node* normalNode() const { return normal; }
    Node* pressedNode() const { return pressed; }

private:
    Node* normal = nullptr;
    Node* pressed = nullptr;
};

// An item of two pictures (file names; a missing file shows a placeholder). With
// no pressed picture, or the normal one again, it shows the normal one darkened while held.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& pressed,
                                 MenuCallback callback) {
        return eng::create<MenuItemImage>(normal, pressed, callback);
    }
    bool init(const std::string& normal, const std::string& pressed, MenuCallback callback);
};

// A text item; pressed it grows a little. Light text has a dark outline.
class MenuItemText : public MenuItem {
public:
    // In the default menu font (Label::defaultFont) and size.
    static MenuItemText* create(const std::string& text, MenuCallback callback);
    static MenuItemText* create(const std::string& text, const std::string& font, float size,
                                MenuCallback callback) {
        return eng::create<MenuItemText>(text, font, size, callback);
    }
    bool init(const std::string& text, const std::string& font, float size, MenuCallback callback);
    void setSelected(bool s) override;
    Label* label() const { return text; }

    // Size of items made without one, in design units (their font is Label::defaultFont).
    static float defaultFontSize();

private:
    Label* text = nullptr;
};

class Menu : public Node {
public:
    // A menu of ITEMS in this order, at the centre of the design area.
    static Menu* create(std::initializer_list<MenuItem*> items) {
        return eng::create<Menu>(std::vector<MenuItem*>(items));
    }
    static Menu* create(const std::vector<MenuItem*>& items) { return eng::create<Menu>(items); }
    // The plain init stays beside the one that takes the items.
    using Node::init;
    bool init(const std::vector<MenuItem*>& items);
    // Adds an item at the end of the menu's order.
    void addItem(MenuItem* item);
    // Stacks the items top to bottom, PADDING apart, the stack centred on the menu's origin.
    void alignItemsVertically(float padding);
    // Lines the items up left to right, PADDING apart, centred on the menu's origin.
    void alignItemsHorizontally(float padding);
    void setEnabled(bool e) { enabled = e; }
    // The item under a world point, first in order; else the one whose touch area holds
    // it with the nearest centre; nullptr when none.
    MenuItem* itemAt(Vec2 world) const;
    // An item's touch area in the item's own space: its box, grown about its centre until
    // each side spans at least kLeastTouchPixels of the view's frame.
    Rect touchArea(const MenuItem* item) const;
    // The least side of an item's touch area in frame pixels (CSS pixels in the page):
    // a thumb's width.
    static constexpr float kLeastTouchPixels = 44;
    // The items in the menu's order (items taken out of the menu are skipped).
    std::vector<MenuItem*> items() const;

    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "menu"; }

private:
    // The item whose picture holds WORLD, first in order, or nullptr.
    MenuItem* itemOn(Vec2 world) const;
    // The item whose touch area holds WORLD with the nearest centre (its distance from
    // WORLD in DISTANCE), or nullptr.
    MenuItem* itemNear(Vec2 world, float& distance) const;
    // Held strongly, so an item removed from the menu is never a dangling pointer here.
    std::vector<RefPtr<MenuItem>> order;
    RefPtr<MenuItem> held;
    bool enabled = true;
};

}  // namespace eng
