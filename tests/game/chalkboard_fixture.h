#pragma once
// The in-process stage for the chalkboard screens (the menus, prompts and
// information screens): showing one until its board is up, pressing what it
// shows, counting clicks, and checking that the board comes after the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/StageFixture.h"
#include "ui/ChalkboardFrame.h"
#include "ui/Layout.h"

namespace chalkboardtest {

using testsupport::JsonValue;
using testsupport::shownNodes;

class ChalkboardFixture : public testsupport::StageFixture {
protected:
    // Runs SCENE until its chalkboard and buttons are up.
    void show(eng::Scene* scene) {
        run(scene);
        wait(kChalkboardDelay + 0.05);
    }

    // Taps the shown node showing WHAT; a scene it replaces the running one with enters too.
    void press(const std::string& what) {
        tapShown(what);
        runFrames(1);
    }

    // Button clicks heard since SetUp or the last clearTrace.
    int clicks() const {
        int n = 0;
        for (const std::string& f : effects()) n += f == "click_button.mp3";
        return n;
    }

    // The one shown node of ROOT showing WHAT (an image or a text); fails unless there is one.
    const JsonValue* shownOnce(const JsonValue& root, const std::string& what) {
        std::vector<const JsonValue*> nodes = shownNodes(root, what);
        EXPECT_EQ(nodes.size(), 1u) << what;
        return nodes.size() == 1 ? nodes[0] : nullptr;
    }

    // For a screen that just entered: until just before the chalkboard's delay it shows
    // the title picture and none of CONTENT; then the board, stretched over the visible
    // area at BOARD_Z, and each of CONTENT (images or texts) once on it.
    void expectBoardAfterTitle(int boardZ, const std::vector<std::string>& content) {
        wait(kChalkboardDelay - 0.05);
        JsonValue early = tree();
        EXPECT_EQ(shownNodes(early, "brewhaven_title.png").size(), 1u);
        EXPECT_TRUE(shownNodes(early, "rt_chalkboard_blank.png").empty());
        for (const std::string& what : content)
            EXPECT_TRUE(shownNodes(early, what).empty()) << what << " came before the board";

        wait(0.1);
        JsonValue later = tree();
        const JsonValue* board = shownOnce(later, "rt_chalkboard_blank.png");
        ASSERT_TRUE(board);
        EXPECT_EQ((*board)["z"].number, boardZ);
        const JsonValue& box = (*board)["box"];
        EXPECT_NEAR(box[0].number, orgX(), 1e-3);
        EXPECT_NEAR(box[1].number, orgY(), 1e-3);
        EXPECT_NEAR(box[2].number, visW(), 1e-3);
        EXPECT_NEAR(box[3].number, visH(), 1e-3);
        for (const std::string& what : content) shownOnce(later, what);
    }
};

}  // namespace chalkboardtest
