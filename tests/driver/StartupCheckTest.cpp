// The start-up check the start-up tool times: the first frame is drawn (headless too), the
// screen in front is named, and the program quits at once.

#include <gtest/gtest.h>

#include <string>

#include "DriverTestSupport.h"
#include "Options.h"

namespace {

TEST(StartupCheckTest, DrawsTheFirstFrameNamesItsScreenAndQuits) {
    struct Case {
        const char* args;
        const char* line;
    };
    const Case cases[] = {
        {"--headless --startup-check --data-dir data", "first frame: StageSelectLayer\n"},
        {"--headless --startup-check --stage 2 --data-dir data", "first frame: BaseStage\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const drivertest::Result r =
            drivertest::runProgram(QUORREL_EXE, c.args, "", drivertest::scratch("startup_check"));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.line);
    }
}

TEST(StartupCheckTest, RunsNoScript) {
    std::string error;
    EXPECT_FALSE(
        quorrelapp::parseOptions({"--headless", "--script", "-", "--startup-check"}, &error));
    EXPECT_EQ(error, "--startup-check runs no script");
    const auto check = quorrelapp::parseOptions({"--headless", "--startup-check"}, &error);
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->startupCheck);
    EXPECT_EQ(check->mode, quorrelapp::Options::Mode::Headless);
}

}  // namespace
