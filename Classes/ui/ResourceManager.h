#pragma once
// ResourceManager: the money text of the game. Static operations only, no state.

#include <string>

class ResourceManager {
  public:
    ResourceManager() = delete;

    // The money text of an amount: a whole number as the C library's "%.0f" rounds it
    // (half to even: 2.5 -> "2"), without separators or decimals.
    static std::string returnFloatThousandCommaStringByPoint1(double amount);
};
