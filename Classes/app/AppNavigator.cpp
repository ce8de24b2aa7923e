/*
 * Hands the Director a function that builds the lobby or machine scene, not a finished scene, and
 * passes visits to a stored callback.
 */
#include "app/AppNavigator.h"

#include "engine/director/Director.h"
#include "lobby/StageSelectLayer.h"
#include "stage/BaseStage.h"

void AppNavigator::showLobby() {
    engine::Director::getInstance()->replaceScene(engine::SceneFactory(&StageSelectLayer::scene));
}

void AppNavigator::showMachine() {
    engine::Director::getInstance()->replaceScene(engine::SceneFactory(&BaseStage::scene));
}

void AppNavigator::visitStarted() {
    if (m_onVisit) {
        m_onVisit();
    }
}
