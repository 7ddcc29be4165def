#include "cafe/Shop.h"

#include <array>

#include "cafe/Ingredients.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "ui/Layout.h"

namespace {

constexpr int kShopTypes = 8;
const char* const kShops[kShopTypes] = {
    "bh_bg_shop1.png", "bg_beach_iphone.png", "bh_bg_shop2.png", "bg_jgarden_iphone.png",
    "bh_bg_shop3.png", "bg_sing_iphone.png",  "bh_bg_shop4.png", "bh_bg_shop5.png"};

// Where the shelves stand, top first, for one, two and three shelves.
const std::vector<eng::Vec2> kShelfSpots[] = {
    {{44.11f, 140}},
    {{44.18f, 173}, {44.13f, 108}},
    {{44.9f, 177}, {44.11f, 134}, {44.11f, 94}},
};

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
    // On a screen shorter than 3:2 that fraction would squash the counter: it keeps the
    // height it has at 3:2 and its top edge, and reaches further down, off the screen.
    float squashed = counter->scaleY();
    counter->setScaleY(squashed * eng::Stage::instance().winSize().height / visH());
    eng::Vec2 at = visiblePoint(0.5f, 0.28f);
    at.y +=
        (squashed - counter->scaleY()) * counter->contentSize().height * (1 - counter->anchor().y);
    counter->setPosition(at);
    revealMargins(counter);
    return counter;
}

std::vector<Shelf> shelvesFor(int level, bool hard) {
    std::vector<const IngredientRow*> cakes = openItems(OrderPart::Cake, level, hard);
    std::vector<Shelf> out;
    if (cakes.empty()) return out;
    const std::vector<eng::Vec2>& spots = kShelfSpots[cakes.size() - 1];
    for (std::size_t i = 0; i < cakes.size(); ++i) {
        bool lowest = i + 1 == cakes.size();
        out.push_back({cakes[i]->shelves[lowest ? 0 : 1], spots[i], cakes[i]});
    }
    return out;
}
