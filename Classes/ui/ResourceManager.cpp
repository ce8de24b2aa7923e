/*
 * Turns a money amount into display text through the engine's fixed-point formatter.
 */
#include "ui/ResourceManager.h"

#include "engine/base/NumberText.h"

std::string ResourceManager::returnFloatThousandCommaStringByPoint1(double amount) {
    return engine::formatFixed(amount, 0);
}
