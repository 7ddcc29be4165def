#pragma once
// One entry of the more-games slider: the game's icon with its title hanging
// underneath, and the call-back a tap on it fires.
#include <functional>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class MoreGamesNode : public eng::Node {
public:
    // Called on the target with the tapped entry as sender.
    using Selector = std::function<void(eng::Ref* sender)>;

    // An entry of ICON over TITLE whose tap calls SELECTOR, bound to TARGET (which the
    // entry retains while it lives); autoreleased, nullptr if the node fails to initialise.
    static MoreGamesNode* createNode(eng::Sprite* icon, eng::Label* title, eng::Ref* target,
                                     Selector selector);

    // Calls the selector with SENDER when the sender, the selector and the target are all set.
    void performSelector(eng::Ref* sender);
    // The tap rectangle in the coordinates of the entry's parent (design units).
    eng::Rect tapRect() const;

private:
    eng::RefPtr<eng::Ref> callbackTarget;
    Selector callbackSelector;
    float hitWidth = 0, hitHeight = 0, hitOffsetY = 0;

    bool initWithSprite(eng::Sprite* icon, eng::Label* title, eng::Ref* target, Selector selector);
};
