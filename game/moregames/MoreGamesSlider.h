#pragma once
// The paged area of the more-games screen: entries in rows of five, one page
// per visible width side by side. A tap opens the entry under the finger; a
// long horizontal swipe slides the neighbouring page into view.
#include <vector>

#include "engine/Scene.h"

class MoreGamesNode;

class MoreGamesSlider : public eng::Layer {
public:
    // An empty slider on page 0 that takes touches; autoreleased, nullptr on failure.
    static MoreGamesSlider* createSlider();

    // Appends ENTRY to the slider's entries (laid out by arrangeSlider).
    void addItemsToSlider(MoreGamesNode* entry);
    // Lays the entries out on pages of five and starts listening to touches.
    void arrangeSlider();

    // The page that is, or is sliding, in view (0 when there are no pages).
    int currentPage() const { return pageIndex; }
    // False while a slide runs: touches then pass to what lies underneath.
    bool acceptsTouches() const { return touchEnabled; }

private:
    std::vector<eng::RefPtr<MoreGamesNode>> sliderItems;
    std::vector<eng::RefPtr<eng::Node>> sliderPages;
    int pageIndex = 0;
    bool touchEnabled = true;
    eng::Vec2 touchStart;

    bool onTouchBegan(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);
    // Fires the first entry whose tap rectangle holds P (design coordinates).
    void tapAt(eng::Vec2 p);
    // Turns the page for a horizontal swipe of D units (positive when the finger moved left).
    void swipeBy(float d);
    // Slides every page so that page pageIndex ends at the slider's origin.
    void slideToCurrentPage();
};
