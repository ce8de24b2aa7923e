#pragma once
// Programmer errors (a broken engine invariant, not bad data) go through one replaceable
// handler. The default handler logs the message with its place and aborts; tests may install
// one that records instead. Bad data never comes here: it is logged and answered with a sound
// default by the code that reads it.

#include <functional>
#include <string_view>

namespace engine {

using AssertHandler = std::function<void(std::string_view message, const char* file, int line)>;

// Installs handler (nullptr restores the default); returns the previous one.
AssertHandler setAssertHandler(AssertHandler handler);
void assertFailed(std::string_view message, const char* file, int line);

}  // namespace engine

#define ENGINE_ASSERT(condition, message)                          \
    do {                                                           \
        if (!(condition)) {                                        \
            ::engine::assertFailed((message), __FILE__, __LINE__); \
        }                                                          \
    } while (false)
