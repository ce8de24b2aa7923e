/*
 * Places a scene at the origin and reads its size once, at init.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

bool Scene::init() {
    setAnchorPoint(Vec2::ZERO);
    setPosition(Vec2::ZERO);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
