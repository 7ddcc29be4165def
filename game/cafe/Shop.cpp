/*
 * Chooses the scenery of a cafe level from fixed pictures and positions. The picture behind the
 * counter depends on the level type, the shelves on the level number and difficulty; no state is
 * kept between calls.
 */
#include "cafe/Shop.h"

#include "engine/Sprite.h"
#include "ui/Layout.h"

namespace {

constexpr int kShopTypes = 8;
const char* const kShops[kShopTypes] = {
    "bh_bg_shop1.png", "bg_beach_iphone.png", "bh_bg_shop2.png", "bg_jgarden_iphone.png",
    "bh_bg_shop3.png", "bg_sing_iphone.png",  "bh_bg_shop4.png", "bh_bg_shop5.png"};

}  // namespace

const char* shopPicture(int levelType) {
    // Type 1 reads index 0 and type 8 index 7; 0 or 9 fails the test and gets index 7, so no type
    // reads outside the table.
    return levelType >= 1 && levelType <= kShopTypes ? kShops[levelType - 1]
                                                     : kShops[kShopTypes - 1];
}

eng::Sprite* counterSprite() {
    eng::Sprite* counter = eng::Sprite::create("rt_counter.png");
    stretchToFraction(counter, 1.11f, 0.57f);
    counter->setPosition(visiblePoint(0.5f, 0.28f));
    return counter;
}

std::vector<Shelf> shelvesFor(int level, bool hard) {
    // Tested from the highest level down, since the first match returns: level 7 fails here,
    // passes the test for 5 and gets two shelves.
    if (level >= 11 || hard)
        return {{"bh_shelf_top.png", {44.9f, 177}},
                {"bh_shelf_mid.png", {44.11f, 134}},
                {"bh_shelf_bot.png", {44.11f, 94}}};
    if (level >= 5)
        return {{"bh_shelf_top.png", {44.18f, 173}}, {"bh_shelf_lemon.png", {44.13f, 108}}};
    if (level >= 2) return {{"bh_shelf_cupcake.png", {44.11f, 140}}};
    return {};
}
