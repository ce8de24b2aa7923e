// The no-money and no-booster prompts, the coin and booster stores and the rate prompt: which
// choice each button makes, that the stores show the economy's packs and that their buy button
// answers with a notice and grants nothing, and the rate prompt's grant and settings flag.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/host/RecordingHost.h"
#include "Classes/ui/PopupTestSupport.h"
#include "data/GameGlobals.h"
#include "engine/io/UserDefault.h"
#include "host/GameUtils.h"
#include "meta/BoosterStoreLayer.h"
#include "meta/CoinStoreLayer.h"
#include "meta/LimitRateLayer.h"
#include "meta/NoBoosterLayer.h"
#include "meta/NoMoneyLayer.h"

namespace {

using popuptest::PopupTest;

// Runs each pop-up over a touch-counting node, the inherited `host`, while `hostApp` records calls
// to the host application. The two are unrelated objects despite their names.
class StoresAndPromptsTest : public PopupTest {
  protected:
    void SetUp() override {
        PopupTest::SetUp();
        auto recording = std::make_unique<RecordingHost>();
        // The raw pointer is taken before the move, because afterwards `recording` is empty and
        // GameUtils owns the object. It stays usable until TearDown replaces the host application.
        hostApp = recording.get();
        GameUtils::getInstance()->setHostApplication(std::move(recording));
        // Drops the loaded settings so that a test does not start from values another test left in
        // memory. TearDown does the same for whatever runs next.
        engine::UserDefault::destroyInstance();
    }
    void TearDown() override {
        GameUtils::getInstance()->setHostApplication(nullptr);
        // The listener is a local of the test body and is already gone here, so GameUtils must not
        // keep its pointer for a later test.
        GameUtils::getInstance()->setGameListener(nullptr);
        engine::UserDefault::destroyInstance();
        PopupTest::TearDown();
    }
    // Adds the pop-up at full size with counters on its close and buy choices.
    void show(PopupLayer* popup) {
        popup->setCloseHandler([this] { events.push_back("close"); });
        // The buy handler is set just on pop-ups that are a PromptLayer. For the others, "close"
        // is the one choice this helper can record.
        if (auto* prompt = dynamic_cast<PromptLayer*>(popup)) {
            prompt->setBuyHandler([this] { events.push_back("buy"); });
        }
        host->addChild(popup, 15);
        // A frame with no elapsed time lets the pop-up settle in the scene without moving its
        // timers on.
        director()->stepFrame(0.0f);
    }

    // Handlers and CoinListener append to this same list, so it shows the order between closing
    // and granting as well as the events themselves.
    std::vector<std::string> events;
    RecordingHost* hostApp = nullptr;
};

TEST_F(StoresAndPromptsTest, PromptButtonsCloseOrLeadToTheStoreAndNothingElseReachesBelow) {
    struct Case {
        const char* name;
        std::function<PopupLayer*()> make;
        engine::Vec2 at;
        std::vector<std::string> events;
    };
    // An empty event list means that the tap made no choice. That holds for a tap beside the
    // buttons and for the stores' buy buttons, which answer inside the pop-up and leave it open.
    const Case cases[] = {
        {"no money: close", [] { return NoMoneyLayer::create(); }, {466, 290}, {"close"}},
        {"no money: buy coins", [] { return NoMoneyLayer::create(); }, {285, 54}, {"buy"}},
        {"no money: elsewhere", [] { return NoMoneyLayer::create(); }, {150, 200}, {}},
        {"no booster: close", [] { return NoBoosterLayer::create(); }, {466, 290}, {"close"}},
        {"no booster: buy boosters", [] { return NoBoosterLayer::create(); }, {285, 54}, {"buy"}},
        {"coin store: close", [] { return CoinStoreLayer::create(); }, {463, 258}, {"close"}},
        {"booster store: close", [] { return BoosterStoreLayer::create(); }, {463, 258}, {"close"}},
        {"coin store: buy", [] { return CoinStoreLayer::create(); }, {498, 78}, {}},
        {"booster store: buy", [] { return BoosterStoreLayer::create(); }, {487, 79}, {}},
        {"rate: close", [] { return LimitRateLayer::create(); }, {544, 300}, {"close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The counter runs on through the whole loop, so each case compares with its own starting
        // value instead of zero.
        const int below = host->touches;
        PopupLayer* popup = c.make();
        show(popup);
        tap(c.at.x, c.at.y);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(host->touches, below);  // the screen below never sees the touch
        // Takes the pop-up away before the next case, otherwise the next tap could land on the one
        // left over.
        host->removeChild(popup);
    }
}

TEST_F(StoresAndPromptsTest, StoresListTheFivePacksOfTheEconomy) {
    using Rows = std::vector<std::vector<std::string>>;
    // The columns are base amount, bonus, total and price, from the largest pack to the smallest.
    // The third is the sum of the first two: 50000 + 35000 = 85000. The cells are compared as
    // text, so formatting counts too.
    const Rows coins = {{"100000", "100000", "200000", "$99.99"},
                        {"50000", "35000", "85000", "$49.99"},
                        {"20000", "10000", "30000", "$19.99"},
                        {"5000", "2000", "7000", "$4.99"},
                        {"1000", "200", "1200", "$0.99"}};
    const Rows boosters = {{"10000", "10000", "20000", "$99.99"},
                           {"5000", "3500", "8500", "$49.99"},
                           {"2000", "1000", "3000", "$19.99"},
                           {"500", "200", "700", "$4.99"},
                           {"100", "20", "120", "$0.99"}};
    // Both stores are reached through StoreLayer, so one loop checks the two tables by the same
    // row and column numbers.
    const std::pair<StoreLayer*, const Rows*> stores[] = {{CoinStoreLayer::create(), &coins},
                                                          {BoosterStoreLayer::create(), &boosters}};
    for (auto [store, rows] : stores) {
        SCOPED_TRACE(store->className());
        for (int i = 0; i < StoreLayer::kPackCount; ++i) {
            for (int c = 0; c < StoreLayer::kColumnCount; ++c) {
                EXPECT_EQ(store->getCellText(i, c),
                          (*rows)[static_cast<size_t>(i)][static_cast<size_t>(c)])
                    << i << "," << c;
            }
        }
    }
}

TEST_F(StoresAndPromptsTest, BuyAnswersWithANoticeAndGrantsNothing) {
    // Both values are set to something recognisable, so that a grant of coins or boosters would
    // show in the comparisons at the end.
    g_rMyBalance = 1234.0;
    g_nBoostNum = 7;
    CoinStoreLayer* store = CoinStoreLayer::create();
    show(store);
    EXPECT_FALSE(store->isNoticeShown());
    tap(498, 78);
    EXPECT_TRUE(store->isNoticeShown());
    EXPECT_NE(store->getNoticeText().find("cannot be bought"), std::string::npos);
    wait(3.0f);
    // At the check after the next wait, 6.5 seconds have passed since the first press but 3.5
    // since this one. A further 0.6 makes 4.1 and the notice is gone, so its time runs from the
    // latest press and ends between 3.5 and 4.1 seconds.
    tap(498, 78);  // pressing again keeps it up for the whole time again
    wait(3.5f);
    EXPECT_TRUE(store->isNoticeShown());
    wait(0.6f);
    EXPECT_FALSE(store->isNoticeShown());
    EXPECT_EQ(g_rMyBalance, 1234.0);
    EXPECT_EQ(g_nBoostNum, 7);
    // The absent file shows that the press did not save a profile either, beyond leaving the two
    // globals alone.
    EXPECT_FALSE(std::filesystem::exists(dataFile("GameInfo.plist")));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(hostApp->calls().empty());
}

// Turns coin bonuses into text in the caller's event list and ignores the other two callbacks. It
// holds a reference, so the list must outlive the listener.
class CoinListener : public GameListener {
  public:
    explicit CoinListener(std::vector<std::string>& log) : m_log(log) {}
    void onAddCoinBonus(int coins) override { m_log.push_back("coins " + std::to_string(coins)); }
    void onAddBoosterBonus(int) override {}
    void onShowAdsFinished() override {}

  private:
    std::vector<std::string>& m_log;
};

TEST_F(StoresAndPromptsTest, RateClosesThenGrantsFiveThousandRecordsTheFlagAndOpensTheStorePage) {
    CoinListener listener(events);
    GameUtils::getInstance()->setGameListener(&listener);
    LimitRateLayer* prompt = LimitRateLayer::create();
    show(prompt);
    tap(284, 50);
    tap(284, 50);  // a second tap in the same frame does nothing more
    // The order matters: the pop-up closes first, then the coins arrive. One entry of each shows
    // that the second tap neither closed nor granted again.
    EXPECT_EQ(events, (std::vector<std::string>{"close", "coins 5000"}));
    EXPECT_EQ(hostApp->calls(), std::vector<std::string>{"rateApp"});
    engine::UserDefault::destroyInstance();  // read back from the file
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(LimitRateLayer::kRatedKey));
    // Rating sets kRatedKey and leaves kShowedKey alone, so the two settings must stay separate
    // keys.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(LimitRateLayer::kShowedKey));
}

}  // namespace
