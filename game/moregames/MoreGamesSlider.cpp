#include "moregames/MoreGamesSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Texture.h"  // Actions.h holds sprite frames but leaves their type incomplete
#include "moregames/MoreGamesNode.h"
#include "ui/Layout.h"

namespace {

constexpr int kEntriesPerPage = 5;
// Entries stand with their lower edge at this fraction of the visible height.
constexpr float kEntryRow = 0.54f;
// A touch that ends closer than this to its start, sideways, is a tap.
constexpr float kTapSlop = 10.0f;
// A swipe turns the page only when longer than this fraction of the visible width.
constexpr float kTurnFraction = 0.4f;
constexpr float kSlideSeconds = 0.9f;

}  // namespace

MoreGamesSlider* MoreGamesSlider::createSlider() { return eng::create<MoreGamesSlider>(); }

void MoreGamesSlider::addItemsToSlider(MoreGamesNode* entry) { sliderItems.emplace_back(entry); }

void MoreGamesSlider::arrangeSlider() {
    // Pages lie a screen apart: on a screen wider than the rectangle they lay out in,
    // no entry of the page before or after shows in the margins beside the board.
    eng::Rect screen = screenRect();
    float margin = std::max(orgX() - screen.minX(), screen.maxX() - (orgX() + visW()));
    float pageStep = visW() + std::max(0.0f, margin);
    size_t next = 0;
    for (int a = 0; next < sliderItems.size(); ++a) {
        eng::Node* page = eng::Node::create();
        page->setAnchor({0, 0});
        page->setContentSize({visW(), visH()});
        page->setPosition(a * pageStep, 0);
        for (int j = 0; j < kEntriesPerPage && next < sliderItems.size(); ++j) {
            MoreGamesNode* entry = sliderItems[next++].get();
            float w = entry->boundingBox().size.width;
            // Equal whole gaps between the entries and at both ends of the row.
            float gap = std::trunc((visW() - kEntriesPerPage * w) / (kEntriesPerPage + 1));
            entry->setPosition(gap + j * (w + gap), kEntryRow * visH());
            page->addChild(entry);
        }
        addChild(page);
        sliderPages.emplace_back(page);
    }

    // Only the start and the end of a touch matter: a swipe turns the page once, at its end.
    eng::TouchHandlers handlers;
    handlers.began = [this](const eng::Touch& t) { return onTouchBegan(t); };
    handlers.ended = [this](const eng::Touch& t) { onTouchEnded(t); };
    setTouchHandlers(std::move(handlers));
}

// An empty catalogue has no pages: its touches pass to the back button and the rest.
bool MoreGamesSlider::onTouchBegan(const eng::Touch& touch) {
    touchStart = touch.location;
    return touchEnabled && !sliderPages.empty();
}

void MoreGamesSlider::onTouchEnded(const eng::Touch& touch) {
    float d = touchStart.x - touch.location.x;
    if (std::fabs(d) < kTapSlop) {
        eng::log("DIFF x < 10.0");
        tapAt(touch.location);
    } else {
        swipeBy(d);
    }
}

void MoreGamesSlider::tapAt(eng::Vec2 p) {
    // Rectangles are in the slider's space, so the point goes there too: the slider
    // sits at the visible origin, which is not (0, 0) on every screen shape.
    eng::Vec2 local = toNodeSpace(p);
    for (const eng::RefPtr<MoreGamesNode>& entry : sliderItems) {
        eng::Rect rect = entry->tapRect();
        rect.origin = rect.origin + entry->parent()->position();
        if (rect.contains(local)) {
            // The call-back may leave the screen; keep the entry alive through it.
            eng::RefPtr<MoreGamesNode> hit = entry;
            hit->performSelector(hit.get());
            return;
        }
    }
}

void MoreGamesSlider::swipeBy(float d) {
    float turn = kTurnFraction * visW();
    // A finger moving right brings the next page.
    if (d < -turn) ++pageIndex;
    if (d > turn) --pageIndex;
    pageIndex = std::clamp(pageIndex, 0, static_cast<int>(sliderPages.size()) - 1);
    slideToCurrentPage();
}

void MoreGamesSlider::slideToCurrentPage() {
    float x = sliderPages[pageIndex]->position().x;
    // Already in view: nothing slides and touches stay on.
    if (x == 0) return;
    // No touches while the pages move: a tap would hit an entry sliding under the
    // finger, and a second swipe would add its move to the running one.
    touchEnabled = false;
    for (size_t i = 0; i < sliderPages.size(); ++i) {
        eng::Action* slide = eng::EaseBackOut::create(eng::MoveBy::create(kSlideSeconds, {-x, 0}));
        if (i + 1 == sliderPages.size())
            slide = eng::Sequence::create(
                {slide, eng::CallFunc::create([this] { touchEnabled = true; })});
        sliderPages[i]->runAction(slide);
    }
}
