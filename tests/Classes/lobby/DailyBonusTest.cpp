// The daily gift: the due check by calendar day through the wall clock, the pop-up the lobby's
// tracker raises, collect and close, and the top of the ladder.

#include "lobby/DailyBonusLayer.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "Classes/lobby/LobbyFixture.h"
#include "data/GameGlobals.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"

namespace {

// Seconds since the epoch of a UTC time (the manual clock's local time is UTC).
std::time_t at(int year, int month, int day, int hour, int minute) {
    // tm counts years from 1900 and months from 0, so March 2027 is stored as 127 and 2. timegm
    // reads the fields as UTC, which keeps the result independent of the time zone of the computer
    // running the test.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return timegm(&t);
}

class DailyBonusTest : public LobbyFixture {
  protected:
    // One visit's due check at time t; whether it found a gift due.
    bool visitAt(std::time_t t) {
        clock->set(t);
        // Cleared first, so that a gift found by an earlier visit cannot be mistaken for this
        // one's answer.
        g_fDailyBonusDue = false;
        app.setDailyBonusInitInfo();
        return g_fDailyBonusDue;
    }
};

TEST_F(DailyBonusTest, DueOncePerCalendarDayWithAVisit) {
    EXPECT_TRUE(visitAt(at(2027, 3, 1, 23, 50))) << "the first visit ever";
    EXPECT_EQ(AppSettings::getDailyBonusInfo(), 1);
    EXPECT_EQ(raw("year"), "2027");
    EXPECT_EQ(raw("month"), "3");
    EXPECT_EQ(raw("day"), "1");

    EXPECT_FALSE(visitAt(at(2027, 3, 1, 23, 59))) << "same day";
    EXPECT_EQ(AppSettings::getDailyBonusInfo(), 1);
    EXPECT_TRUE(visitAt(at(2027, 3, 2, 0, 5))) << "fifteen minutes later, but the next day";
    EXPECT_EQ(AppSettings::getDailyBonusInfo(), 2);
    // The counter goes up by one per visit that finds a gift, not by the days between: from the
    // 2nd to the 6th it moves from 2 to 3.
    EXPECT_TRUE(visitAt(at(2027, 3, 6, 12, 0))) << "four days away count once";
    EXPECT_EQ(AppSettings::getDailyBonusInfo(), 3);
    EXPECT_FALSE(visitAt(at(2027, 3, 5, 12, 0))) << "a clock set back gives nothing";
    EXPECT_EQ(AppSettings::getDailyBonusInfo(), 3);
    EXPECT_EQ(raw("day"), "6") << "a clock set back counts as no time passed";
    // The stored date stays at the 6th while the clock jumps between the 6th and the 5th. If it
    // followed the clock back, each return to the 6th would look like a new day and pay again.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(visitAt(at(2027, 3, 6, 13, 0))) << "the dates alternate " << i;
        EXPECT_FALSE(visitAt(at(2027, 3, 5, 13, 0))) << "the dates alternate " << i;
    }
    EXPECT_EQ(AppSettings::getDailyBonusInfo(), 3);
    EXPECT_TRUE(visitAt(at(2027, 3, 7, 0, 1))) << "the next day after the latest seen";
    EXPECT_EQ(AppSettings::getDailyBonusInfo(), 4);
}

TEST_F(DailyBonusTest, AFreshLobbyRaisesTheFirstDayAndCollectPaysIt) {
    g_rMyBalance = 1000.0;
    // Opening the lobby runs the due check, so the flag is already set here, but the pop-up needs
    // frames to appear.
    StageSelectLayer* lobby = openLobby();
    EXPECT_TRUE(g_fDailyBonusDue);
    EXPECT_EQ(lobby->getDailyBonusLayer(), nullptr) << "raised by the tracker, not at once";
    seconds(0.5);
    DailyBonusLayer* popup = lobby->getDailyBonusLayer();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(g_fDailyBonusDisp);
    EXPECT_EQ(popup->getLocalZOrder(), StageSelectLayer::kDailyBonusZ);
    EXPECT_TRUE(popup->isCardPickedOut(1));
    for (int day = 2; day <= 5; ++day) {
        EXPECT_FALSE(popup->isCardPickedOut(day)) << day;
    }
    EXPECT_EQ(popup->getAmountLabel(5)->getString(), "4000");

    // Day one pays 250, so 1000 becomes 1250. The tap also saves the balance and clears both
    // flags; with the due flag still set, the tracker could raise the gift again.
    popup->getCollectButton()->activate();
    EXPECT_DOUBLE_EQ(g_rMyBalance, 1250.0);
    EXPECT_EQ(raw("balance"), "1250.000000");
    EXPECT_FALSE(g_fDailyBonusDue);
    EXPECT_FALSE(g_fDailyBonusDisp);
    EXPECT_EQ(lobby->getDailyBonusLayer(), nullptr);
    seconds(2.0);
    EXPECT_EQ(lobby->getDailyBonusLayer(), nullptr) << "not twice";
}

TEST_F(DailyBonusTest, CloseDismissesWithoutPayingAndTheCounterHasMovedOnAnyway) {
    g_rMyBalance = 1000.0;
    StageSelectLayer* lobby = openLobby();
    seconds(0.5);
    ASSERT_NE(lobby->getDailyBonusLayer(), nullptr);
    lobby->getDailyBonusLayer()->getCloseButton()->activate();
    EXPECT_DOUBLE_EQ(g_rMyBalance, 1000.0);
    EXPECT_FALSE(g_fDailyBonusDue);
    // The counter moved when the gift was found due, not when it was collected, so closing gives
    // up that day's amount and the next gift is day two's.
    EXPECT_EQ(AppSettings::getDailyBonusInfo(), 1);
}

TEST_F(DailyBonusTest, EachDayPaysItsAmountAndTheLadderTopsOutAtDaySeven) {
    // There are five cards, so from day six on the fifth is picked and its label changes: 8000 on
    // day six, 10000 from day seven. Counter 40 stands for any long run.
    const struct {
        int counter;
        int card;
        double pays;
    } cases[] = {{1, 1, 250},   {5, 5, 4000},  {6, 5, 8000},
                 {7, 5, 10000}, {8, 5, 10000}, {40, 5, 10000}};
    for (const auto& c : cases) {
        // The saved counter and the pop-up are given the same day, so the card, its label and the
        // payment must agree.
        AppSettings::setDailyBonusInfo(c.counter);
        g_rMyBalance = 0.0;
        DailyBonusLayer* popup = DailyBonusLayer::create();
        ASSERT_NE(popup, nullptr);
        popup->setDailyBonusInfo(c.counter);
        EXPECT_TRUE(popup->isCardPickedOut(c.card)) << c.counter;
        EXPECT_EQ(popup->getAmountLabel(c.card)->getString(),
                  std::to_string(static_cast<int>(c.pays)))
            << "the picked card reads what collect pays, day " << c.counter;
        // Called directly, with no sender and no lobby around the pop-up; the payment must depend
        // on neither.
        popup->onCollection(nullptr);
        EXPECT_DOUBLE_EQ(g_rMyBalance, c.pays) << c.counter;
    }
    DailyBonusLayer* none = DailyBonusLayer::create();
    // Zero is below the first day, so no card is picked.
    none->setDailyBonusInfo(0);
    for (int day = 1; day <= 5; ++day) {
        EXPECT_FALSE(none->isCardPickedOut(day));
    }
}

}  // namespace
