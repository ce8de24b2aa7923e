#pragma once
// ResourceManager: the process-wide resource helper. Its first use also brings up the sound
// manager and the economy constants holder, so every later screen finds them ready. It holds
// no state that matters; it is never released.

#include <string>

#include "engine/base/Ref.h"

class ResourceManager : public engine::Ref {
  public:
    // The single manager, created on the first call.
    static ResourceManager* sharedResourceManager();

    // The money text of an amount: a whole number as the C library's "%.0f" rounds it
    // (half to even: 2.5 -> "2"), without separators or decimals.
    static std::string returnFloatThousandCommaStringByPoint1(double amount);

  protected:
    ResourceManager() = default;
    bool init();
};
