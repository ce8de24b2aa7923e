#pragma once
// writeAll: every byte of `bytes` written to the open descriptor `fd`, however many calls it
// takes (short writes continue, an interrupted call is retried). False, with errno from the
// failing call, when a write fails or writes nothing; some bytes may have been written then.

#include <string_view>

namespace engine {

[[nodiscard]] bool writeAll(int fd, std::string_view bytes);

}  // namespace engine
