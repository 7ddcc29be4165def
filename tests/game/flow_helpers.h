#pragma once
// Small readers shared by the flow tests: the store writes of a trace, the
// settings file on disk and the menu items of a tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/SqliteSettings.h"
#include "support/TraceTools.h"

namespace flowtest {

using testsupport::JsonValue;

// One trace event as a short line: "int levelSave 2", "float patienceSave 6.9",
// "bool difficultySave false", "flush", "scene GameOver"; "" for other events.
inline std::string brief(const JsonValue& e) {
    const std::string& ev = e["ev"].str;
    if (ev == "flush") return "flush";
    if (ev == "scene") return "scene " + e["name"].str;
    if (ev != "set") return "";
    const JsonValue& v = e["value"];
    char value[32];
    if (v.type == JsonValue::Type::Bool)
        std::snprintf(value, sizeof value, "%s", v.boolean ? "true" : "false");
    else
        std::snprintf(value, sizeof value, "%g", v.number);
    return e["type"].str + " " + e["key"].str + " " + value;
}

// The store writes and flushes of EVENTS, in order, with the scene changes when WITH_SCENES.
inline std::vector<std::string> storeEvents(const std::vector<JsonValue>& events,
                                            bool withScenes = false) {
    std::vector<std::string> out;
    for (const JsonValue& e : events) {
        std::string line = brief(e);
        if (line.empty() || (!withScenes && line.rfind("scene ", 0) == 0)) continue;
        out.push_back(line);
    }
    return out;
}

// What reaches the disk: a second store opened on the settings file of DIR.
inline std::unique_ptr<platform::SqliteSettingsStore> reopenStore(const std::string& dir) {
    return platform::SqliteSettingsStore::open(platform::settingsDbPath(dir));
}

// The menu item whose normal picture is IMAGE, or nullptr.
inline const JsonValue* itemShowing(const JsonValue& root, const std::string& image) {
    std::vector<const JsonValue*> items;
    testsupport::collectNodes(
        root,
        [&](const JsonValue& n) {
            if (n["type"].str != "menu-item") return false;
            const JsonValue& kids = n["children"];
            return !kids.array.empty() && kids[0]["image"].str == image;
        },
        items);
    return items.empty() ? nullptr : items[0];
}

// The menu whose first item shows IMAGE, or nullptr.
inline const JsonValue* menuHolding(const JsonValue& root, const std::string& image) {
    std::vector<const JsonValue*> menus;
    testsupport::collectNodes(
        root,
        [&](const JsonValue& n) {
            return n["type"].str == "menu" && !n["children"].array.empty() &&
                   itemShowing(n["children"][0], image) == &n["children"][0];
        },
        menus);
    return menus.empty() ? nullptr : menus[0];
}

// IMAGE shown once, at z Z, WIDTH of the visible width wide on the visible centre
// (a 480 x 320 view).
inline void expectCentredPicture(const JsonValue& root, const std::string& image, int z,
                                 double width) {
    std::vector<const JsonValue*> picture = testsupport::shownNodes(root, image);
    ASSERT_EQ(picture.size(), 1u) << image;
    EXPECT_EQ((*picture[0])["z"].number, z) << image;
    EXPECT_NEAR((*picture[0])["box"][2].number, width * 480, 1e-3) << image;
    auto [x, y] = testsupport::boxCentre(*picture[0]);
    EXPECT_NEAR(x, 240, 1e-3) << image;
    EXPECT_NEAR(y, 160, 1e-3) << image;
}

// The game-over picture both games show.
inline void expectGameOverPicture(const JsonValue& root) {
    expectCentredPicture(root, "bh_game_over.png", 72, 0.7);
}

}  // namespace flowtest
