/*
 * Floats a label by running two actions on it side by side, one for the drift and one that waits,
 * fades and removes it.
 */
#include "ui/FloatingText.h"

#include "engine/Actions.h"
#include "engine/Label.h"

eng::Label* floatText(eng::Node* parent, const std::string& text, eng::Vec2 at, int z,
                      const FloatingTextLook& look) {
    eng::Label* label = eng::Label::create(text, look.font, look.size);
    label->setColor(look.colour);
    if (look.outlineWidth > 0) label->setOutline(look.outline, look.outlineWidth);
    label->setPosition(at);
    parent->addChild(label, z);
    // With seconds = 2, the label stays solid for 1 s and fades for 1 s, ending as the drift does.
    float half = look.seconds / 2;
    label->runAction(eng::MoveBy::create(look.seconds, look.drift));
    label->runAction(eng::Sequence::create(
        {eng::Delay::create(half), eng::fadeOut(half),
         eng::CallFuncN::create([](eng::Node* n) { n->removeFromParent(); })}));
    return label;
}
