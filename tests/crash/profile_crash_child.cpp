// Saves the profile in an endless loop until it is killed: state n is written as
// balance = n (one save), then booster = n (a second save), then "n" is acknowledged on
// stdout. Continues from the state found in the profile (finishing it first when a kill came
// between its two saves), so every restart goes on counting.
//   profile_crash_child <writable folder>

#include <unistd.h>
#include <cstdio>
#include <string>

#include "data/AppSettings.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace {

void say(const std::string& line) {
    std::string text = line + "\n";
    ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
    (void)n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: profile_crash_child <writable folder>\n");
        return 2;
    }
    engine::setLogEchoToStderr(false);
    engine::FileUtils::getInstance()->setWritablePath(argv[1]);
    engine::FileUtils::getInstance()->setSearchPaths({"no-templates-here"});
    AppSettings::defineUserDefaults();  // clears temporaries a previous kill left
    const bool started = AppSettings::getUserDefaults().count("balance") > 0;
    long long n = started ? static_cast<long long>(AppSettings::getBalance()) : 0;
    if (started && AppSettings::getBooster() != static_cast<int>(n)) {
        AppSettings::setBooster(static_cast<int>(n));  // finish the state a kill cut in two
    }
    say("ready " + std::to_string(n));
    for (;;) {
        ++n;
        AppSettings::setBalance(static_cast<double>(n));
        AppSettings::setBooster(static_cast<int>(n));
        say(std::to_string(n));
    }
}
