#include "ui/ResourceManager.h"

#include <cstdio>
#include <new>

#include "data/GameConstants.h"
#include "engine/base/NumberText.h"
#include "sound/SoundManager.h"

ResourceManager* ResourceManager::sharedResourceManager() {
    static ResourceManager* instance = [] {
        ResourceManager* manager = new (std::nothrow) ResourceManager();
        if (manager != nullptr) {
            manager->init();
        }
        return manager;  // kept (one reference) until the process ends
    }();
    return instance;
}

bool ResourceManager::init() {
    SoundManager::sharedSoundManager();
    GameConstants::sharedGameConstants();
    return true;
}

std::string ResourceManager::returnFloatThousandCommaStringByPoint1(double amount) {
    return engine::formatFixed(amount, 0);
}
