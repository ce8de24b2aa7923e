// The log's levels: every line reaches the sinks, only lines at or above the threshold are
// written out, and an installed output takes them with their level.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace {

using engine::LogLevel;

// Collects what the installed output receives, together with its level, so a test can tell written
// lines from those that only reach a sink.
class LogLevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The callback captures this, so TearDown has to uninstall it before the fixture is
        // destroyed.
        engine::setLogOutput([this](LogLevel level, std::string_view line) {
            written.emplace_back(level, std::string(line));
        });
    }
    void TearDown() override {
        engine::setLogOutput(nullptr);
        // The threshold is global and would otherwise leak into the next test.
        engine::setLogThreshold(LogLevel::Warning);
    }
    static void logOneOfEach() {
        engine::logDebug("Culumn Num%i      ==%i", 1, 30);
        engine::log("info %d", 2);
        engine::logWarning("warning %s", "three");
        engine::logError("error %c", '4');
    }
    std::vector<std::pair<LogLevel, std::string>> written;
};

TEST_F(LogLevelTest, TheThresholdChoosesWhatIsWrittenOutAndSinksGetEveryLine) {
    const struct {
        LogLevel threshold;
        std::vector<std::string> written;
    } cases[] = {
        {LogLevel::Warning, {"warning three", "error 4"}},  // a normal run
        {LogLevel::Debug, {"Culumn Num1      ==30", "info 2", "warning three", "error 4"}},
        {LogLevel::Info, {"info 2", "warning three", "error 4"}},
        {LogLevel::Error, {"error 4"}},
    };
    for (const auto& c : cases) {
        // The output keeps appending to one vector, so without this a row would also see the lines
        // of earlier rows.
        written.clear();
        engine::setLogThreshold(c.threshold);
        engine::LogCapture capture;
        logOneOfEach();
        std::vector<std::string> lines;
        for (const auto& [level, line] : written) {
            EXPECT_GE(level, c.threshold) << line;
            lines.push_back(line);
        }
        EXPECT_EQ(lines, c.written);
        // All 4 calls of logOneOfEach are captured, even in the Error row where a single line is
        // written out.
        EXPECT_EQ(capture.lines().size(), 4u) << "sinks see the debug lines too";
    }
    // Relies on the Error row being last: written then holds just "error 4".
    EXPECT_EQ(written.front().first, LogLevel::Error);
}

TEST_F(LogLevelTest, LevelNamesAreReadExactly) {
    EXPECT_EQ(engine::parseLogLevel("debug"), LogLevel::Debug);
    EXPECT_EQ(engine::parseLogLevel("info"), LogLevel::Info);
    EXPECT_EQ(engine::parseLogLevel("warning"), LogLevel::Warning);
    EXPECT_EQ(engine::parseLogLevel("error"), LogLevel::Error);
    // Matching is by case and by whole text: neither the short form "warn" nor a trailing space is
    // accepted.
    for (const char* bad : {"", "DEBUG", "warn", "verbose", "debug "}) {
        EXPECT_FALSE(engine::parseLogLevel(bad)) << bad;
    }
}

}  // namespace
