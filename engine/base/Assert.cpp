/*
 * Sends a failed assertion to the installed handler and returns when the handler does, so
 * execution continues past the assertion; without a handler it logs and aborts.
 */
#include "engine/base/Assert.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

AssertHandler& handlerSlot() {
    // Never freed, so assertions during static destruction still find it.
    static AssertHandler* handler = new AssertHandler();
    return *handler;
}

}  // namespace

AssertHandler setAssertHandler(AssertHandler handler) {
    return std::exchange(handlerSlot(), std::move(handler));
}

void assertFailed(std::string_view message, const char* file, int line) {
    if (handlerSlot()) {
        handlerSlot()(message, file, line);
        return;
    }
    logError("engine assertion failed: %.*s (%s:%d)", static_cast<int>(message.size()),
             message.data(), file, line);
    std::abort();
}

}  // namespace engine
