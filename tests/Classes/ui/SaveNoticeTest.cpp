// A game that cannot save says so and plays no further: the notice names the reason, a spin
// asked for takes no stake and does not start, and the save is tried again at each attempt;
// the first attempt whose save works plays on with nothing lost.

#include "ui/SaveNotice.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "Classes/stage/GameTestSupport.h"
#include "data/AppSettings.h"
#include "data/CoinLedger.h"
#include "engine/io/Plist.h"
#include "engine/io/ReadFailures.h"
#include "engine/scene/Scene.h"
#include "stage/BaseStage.h"
#include "ui/ToastLayer.h"

namespace {

using engine::Value;
using engine::ValueMap;
using gametest::GameTest;

TEST(SaveNoticeText, NamesTheReason) {
    const struct {
        int err;
        const char* text;
    } cases[] = {
        {ENOSPC, "Progress cannot be saved: no space left on the device"},
        {EDQUOT, "Progress cannot be saved: no space left on the device"},
        {EROFS, "Progress cannot be saved: the device is read-only"},
        {EACCES, "Progress cannot be saved: the data folder may not be written"},
        {EMFILE, "Progress cannot be saved: too many files are open"},
        {EFBIG, "Progress cannot be saved: file too large"},
        {EIO, "Progress cannot be saved: the device reported an input/output error"},
        {ENAMETOOLONG, "Progress cannot be saved: file name too long"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveNotice::text(c.err), c.text) << c.err;
    }
}

class SaveNoticeTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // A machine with one payline (the middle row), so that a spin stakes coins.
        ValueMap pixels;
        for (int r = 0; r < 5; ++r) {
            pixels["pixel" + std::to_string(r + 1)] = Value(std::to_string(6 + r));
        }
        const ValueMap line{{"pixels", Value(pixels)}, {"lines", Value("1")}};
        const ValueMap info{{"MaxLineSystemNum", Value("1")},
                            {"LineSystemInfo", Value(ValueMap{{"item0", Value(line)}})}};
        std::ofstream(assetFile("stage1_info.plist")) << engine::serializePlist(Value(info));
    }
    void TearDown() override {
        AppSettings::setSaveFailedHandler(nullptr);
        CoinLedger::forget();
        AppSettings::forgetKeptProfile();
        GameTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            director()->stepFrame(1.0f / 60.0f);
        }
    }
};

TEST_F(SaveNoticeTest, NoStakeAndNoSpinUntilTheSaveWorksAgain) {
    AppSettings::forgetKeptProfile();
    CoinLedger::forget();
    SaveNotice::install();
    g_rMyBalance = 1000.0;
    g_nBoostNum = 10;
    director()->runWithScene(BaseStage::scene());
    frames(2);
    BaseStage* stage = BaseStage::instance();
    ASSERT_NE(stage, nullptr);
    stage->onAddCoinBonus(100);  // saved: the ledger's first line
    ASSERT_EQ(CoinLedger::lastSequence(), 1);
    testsupport::withoutRoomToWrite([&] {
        stage->onAddCoinBonus(50);  // its save fails
        frames(1);
        const ToastLayer* notice = ToastLayer::current();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getText(), "Progress cannot be saved: file too large");
        for (int attempt = 0; attempt < 3; ++attempt) {
            stage->onSpin(0.0f);
            frames(1);
            EXPECT_FALSE(stage->isSpinning()) << attempt;
            EXPECT_EQ(g_rMyBalance, 1150.0) << "no stake taken";
        }
    });
    EXPECT_EQ(CoinLedger::lastSequence(), 1) << "no line for the change the profile lacks";

    stage->onSpin(0.0f);  // the save works again: the grant is saved, then the spin goes
    EXPECT_TRUE(stage->isSpinning());
    EXPECT_LT(g_rMyBalance, 1150.0) << "the stake is taken";
    EXPECT_EQ(CoinLedger::lastSequence(), 3) << "the held grant's line, then the stake's";
    AppSettings::forgetKeptProfile();
    EXPECT_EQ(AppSettings::getBalance(), g_rMyBalance) << "the profile on disk holds it all";
}

}  // namespace
