/*
 * Keeps the one process-wide provider in a function-local static, built on first use by either
 * function.
 */
#include "engine/backend/StateProvider.h"

#include <utility>

namespace engine {
namespace {
StateProvider& slot() {
    static StateProvider provider;
    return provider;
}
}  // namespace

void setStateProvider(StateProvider provider) {
    slot() = std::move(provider);
}

const StateProvider& getStateProvider() {
    return slot();
}

}  // namespace engine
