/*
 * Removes a named folder below the build tree and creates it anew, so a test starts without an
 * earlier run's files.
 */
#include "display/DisplayTestSupport.h"

#include <filesystem>

namespace displaytest {

std::string scratchDir(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::path(QUORREL_BINARY_DIR) / "display_scratch" / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

}  // namespace displaytest
