#include "ui/GameConfiguration.h"

GameConfiguration* GameConfiguration::getInstance() {
    static GameConfiguration instance;  // lives until the process ends
    return &instance;
}
