// The soak player's choice of what to tap: the buttons of the front-most pop-up that has any.
#include "FrontButtons.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Each row's state is parsed as JSON and given to soak::frontButtons, whose result must equal
// expected, order included.
struct Case {
    const char* what;
    const char* state;
    std::vector<std::string> expected;
};

// The last pop-up listed is the front one. RemainFreeSpinLayer has no buttons here, so the choice
// falls to SettingLayer, where music is invisible and only close remains.
constexpr const char* kSettingsUnderCounter =
    R"({"popups":["SettingLayer","RemainFreeSpinLayer"],"buttons":{)"
    R"("spin":{"visible":true,"enabled":false},)"
    R"("SettingLayer.close":{"visible":true,"enabled":true},)"
    R"("SettingLayer.music":{"visible":false,"enabled":true}}})";

// With no pop-up, "spin" counts but "x.y" does not, as its prefix names no open pop-up. With a
// pop-up open, a usable "spin" is still left out, so the result can be empty.
TEST(FrontButtons, TapsTheFrontPopupThatHasButtons) {
    const Case cases[] = {
        {"the stage alone",
         R"({"popups":[],"buttons":{"spin":{"visible":true,"enabled":true},)"
         R"("x.y":{"visible":true,"enabled":true}}})",
         {"spin"}},
        {"settings under the free-spins counter", kSettingsUnderCounter, {"SettingLayer.close"}},
        {"the front pop-up wins",
         R"({"popups":["SettingLayer","BoosterWonLayer"],"buttons":{)"
         R"("SettingLayer.close":{"visible":true,"enabled":true},)"
         R"("BoosterWonLayer.close":{"visible":true,"enabled":true}}})",
         {"BoosterWonLayer.close"}},
        {"no pop-up has a usable button",
         R"({"popups":["RemainFreeSpinLayer"],"buttons":{"spin":{"visible":true,"enabled":true}}})",
         {}},
    };
    for (const Case& c : cases) {
        const std::optional<engine::Json> state = engine::Json::parse(c.state);
        // Stops the test here, because the next line dereferences the optional; a mismatch there
        // still lets later rows run.
        ASSERT_TRUE(state.has_value()) << c.what;
        EXPECT_EQ(soak::frontButtons(*state), c.expected) << c.what;
    }
}

}  // namespace
