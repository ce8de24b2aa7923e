// Cost of one frame of actions and of one touch dispatch on screens the size of the game's.
#include <benchmark/benchmark.h>

#include "engine/action/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

Scene* freshScene() {
    Director* director = Director::getInstance();
    director->reset();
    AutoreleasePool::drain();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    return scene;
}

// nodes symbols pulsing for ever (an eased scale sequence each), as on a stage showing wins.
void BM_ActionFrame(benchmark::State& state) {
    setLogEchoToStderr(false);
    Scene* scene = freshScene();
    const int nodes = int(state.range(0));
    for (int i = 0; i < nodes; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(RepeatForever::create(
            Sequence::create(EaseInOut::create(ScaleTo::create(0.8f, 1.2f), 2),
                             EaseInOut::create(ScaleTo::create(0.8f, 1.0f), 2), nullptr)));
    }
    AutoreleasePool::drain();
    ActionManager* manager = Director::getInstance()->getActionManager();
    for (auto _ : state) {
        manager->update(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * nodes);
    freshScene();
}
BENCHMARK(BM_ActionFrame)->Arg(15)->Arg(200)->Arg(2000);

// One touch (began, moved, ended) on a screen of `nodes` nodes, a tenth of them menus with a
// button each; the touch lands on the front-most button.
void BM_TouchDispatch(benchmark::State& state) {
    setLogEchoToStderr(false);
    Scene* scene = freshScene();
    const int nodes = int(state.range(0));
    int presses = 0;
    for (int i = 0; i < nodes; ++i) {
        if (i % 10 == 0) {
            Menu* menu = Menu::create();
            menu->setPosition(0, 0);
            Node* image = Node::create();
            image->setContentSize(Size(40, 20));
            auto* item =
                MenuItemSprite::create(image, nullptr, nullptr, [&presses](Ref*) { ++presses; });
            item->setPosition(100, 50);
            menu->addChild(item);
            scene->addChild(menu, i);
        } else {
            scene->addChild(Node::create(), i);
        }
    }
    AutoreleasePool::drain();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (auto _ : state) {
        dispatcher->dispatchTouch(TouchPhase::Began, 0, 100, 50);
        dispatcher->dispatchTouch(TouchPhase::Moved, 0, 101, 51);
        dispatcher->dispatchTouch(TouchPhase::Ended, 0, 101, 51);
    }
    benchmark::DoNotOptimize(presses);
    state.counters["listeners"] = double(dispatcher->getListenerCount());
    freshScene();
}
BENCHMARK(BM_TouchDispatch)->Arg(100)->Arg(400)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
