#pragma once
// A running scene with one node on it, advanced by exact frames of the Director's clock.

#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/CoreTestSupport.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace actiontest {

class ActionTest : public coretest::DirectorTest {
  protected:
    void SetUp() override {
        coretest::DirectorTest::SetUp();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        node = engine::Node::create();
        scene->addChild(node);
    }
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            director()->stepFrame(dt);
        }
    }
    size_t running() const { return node->getNumberOfRunningActions(); }

    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};

}  // namespace actiontest
