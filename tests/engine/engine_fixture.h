#pragma once
// What the engine's own tests share: a bare stage running an empty scene, and
// a node that counts its live instances.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Stage.h"

namespace enginetest {

// The stage reset around each test, an empty scene on it that has entered.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Stage::instance().reset();
        scene = eng::Scene::create();
        eng::Stage::instance().runWithScene(scene);
        step();
    }
    void TearDown() override { eng::Stage::instance().reset(); }
    // Runs N frames of 1/60 s.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) eng::Stage::instance().frame(1.0 / 60.0, nullptr);
    }
    eng::Scene* scene = nullptr;
};

// Counts live instances, so a test sees when the graph lets go of one.
struct Counted : eng::Node {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

}  // namespace enginetest
