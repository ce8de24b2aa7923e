/*
 * Drives the AppSettings getters and setters against a real GameInfo.plist in the fixture's folder
 * and checks both the value returned and the text left on disk. AppSettings keeps one copy of the
 * profile in memory: the first read or defineUserDefaults fills it, a getter answers from it, and
 * a setter that changes something writes all of it back. Because that copy outlives a change to
 * the file, a test that wants the file read again goes through defineUserDefaults. The later tests
 * separate four states that must not be confused: an absent profile, a damaged one, one that
 * cannot be read just now, and one that is fine but holds odd values.
 */
#include "data/AppSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <functional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Classes/data/ProfileFixture.h"
#include "engine/base/Log.h"
#include "engine/io/ReadFailures.h"

using engine::Value;
using engine::ValueMap;

namespace {

class AppSettingsTest : public ProfileFixture {};

// Sets a value through each setter, compares the file as a whole, then reads the values back. The
// whole-map comparison also fails on a stray or renamed key, which getters alone would not notice,
// since they would follow the same wrong name.
TEST_F(AppSettingsTest, EveryKeyIsWrittenInItsTextFormAndReadBack) {
    AppSettings::setBalance(123.5);
    AppSettings::setBooster(42);
    AppSettings::setLevel(7);
    AppSettings::setAppload(true);
    AppSettings::setSumTotalBets(2500.25);
    AppSettings::setDailyDateInfo(2026, 12, 23);
    AppSettings::setDailyBonusInfo(3);
    AppSettings::setLineBet(0);
    AppSettings::setSoundState(false);
    AppSettings::setMusicState(true);
    AppSettings::setQuickStop(true);
    AppSettings::setTurbo(true);
    AppSettings::setThemeSelectIdx(4);
    AppSettings::setCurrentDate("126,11,23,8,30,5");
    AppSettings::setBonusTime(1200);
    AppSettings::setCurCoinBooster(5);
    AppSettings::setStageFlag(0, true);
    AppSettings::setStageFlag(2, false);

    // The values are text whatever their type: amounts carry six decimals as "%f" gives them,
    // counts are plain digits and flags are "0" or "1". Stage indexes start at 0 but the keys
    // start at 1, so setStageFlag(2, false) lands in "stage3". The month is stored as it was
    // passed, 12 and not 11.
    const ValueMap expected = {
        {"balance", Value("123.500000")},
        {"booster", Value("42")},
        {"level", Value("7")},
        {"appLoad", Value("1")},
        {"sumofTotalBet", Value("2500.250000")},
        {"year", Value("2026")},
        {"month", Value("12")},
        {"day", Value("23")},
        {"dailyBonusStage", Value("3")},
        {"lineBet", Value("0.000000")},
        {"soundState", Value("0")},
        {"musicState", Value("1")},
        {"quickStop", Value("1")},
        {"turbo", Value("1")},
        {"themeIdx", Value("4")},
        {"currentTime", Value("126,11,23,8,30,5")},
        {"bonusTime", Value("1200")},
        {"curbooster", Value("5")},
        {"stage1", Value("1")},
        {"stage3", Value("0")},
    };
    EXPECT_EQ(profileOnDisk(), expected);

    EXPECT_DOUBLE_EQ(AppSettings::getBalance(), 123.5);
    EXPECT_EQ(AppSettings::getBooster(), 42);
    EXPECT_EQ(AppSettings::getLevel(), 7);
    EXPECT_TRUE(AppSettings::getAppload());
    EXPECT_DOUBLE_EQ(AppSettings::getSumTotalBets(), 2500.25);
    EXPECT_EQ(AppSettings::getYear(), 2026);
    EXPECT_EQ(AppSettings::getMonth(), 12);
    EXPECT_EQ(AppSettings::getDay(), 23);
    EXPECT_EQ(AppSettings::getDailyBonusInfo(), 3);
    EXPECT_EQ(AppSettings::getLineBet(), 0.0) << "a stored zero stays zero";
    EXPECT_FALSE(AppSettings::getSoundState());
    EXPECT_TRUE(AppSettings::getMusicState());
    EXPECT_TRUE(AppSettings::quickStop());
    EXPECT_TRUE(AppSettings::turbo());
    EXPECT_EQ(AppSettings::getThemeSelectIdx(), 4);
    EXPECT_EQ(AppSettings::getOldDate(), std::optional<std::string>("126,11,23,8,30,5"));
    EXPECT_EQ(AppSettings::getBonusTime(), 1200);
    EXPECT_EQ(AppSettings::getCurCoinBooster(), 5);
    EXPECT_TRUE(AppSettings::getStageFlag(0));
    EXPECT_FALSE(AppSettings::getStageFlag(2));
}

// States the value each getter gives when its key is absent. The defaults are not all zero: line
// bet, level and theme start at 1, and the date parts use -1 for "no date". The stage flags come
// out false only while the host does not answer 1 to its unlock question.
void expectDefaults() {
    EXPECT_EQ(AppSettings::getBalance(), 100000.0);
    EXPECT_EQ(AppSettings::getBooster(), 100);
    EXPECT_EQ(AppSettings::getLevel(), 1);
    EXPECT_FALSE(AppSettings::getAppload());
    EXPECT_EQ(AppSettings::getSumTotalBets(), 0.0);
    EXPECT_EQ(AppSettings::getYear(), -1);
    EXPECT_EQ(AppSettings::getMonth(), -1);
    EXPECT_EQ(AppSettings::getDay(), -1);
    EXPECT_EQ(AppSettings::getDailyBonusInfo(), 0);
    EXPECT_EQ(AppSettings::getLineBet(), 1.0);
    EXPECT_FALSE(AppSettings::getSoundState());
    EXPECT_FALSE(AppSettings::getMusicState());
    EXPECT_FALSE(AppSettings::quickStop());
    EXPECT_FALSE(AppSettings::turbo());
    EXPECT_EQ(AppSettings::getThemeSelectIdx(), 1);
    EXPECT_FALSE(AppSettings::getOldDate().has_value());
    EXPECT_EQ(AppSettings::getBonusTime(), 0);
    EXPECT_EQ(AppSettings::getCurCoinBooster(), 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(AppSettings::getStageFlag(i)) << i;
    }
}

// An absent file and an empty dictionary are both normal, so neither may log. Each half has a
// capture of its own, and the first ends before the profile is written.
TEST_F(AppSettingsTest, MissingAndEmptyProfilesGiveTheDefaultsSilently) {
    {
        engine::LogCapture capture;
        expectDefaults();
        EXPECT_TRUE(capture.lines().empty());
        EXPECT_TRUE(data.entries().empty()) << "reading never creates the profile";
    }
    // This writes a valid property list with no keys. A file of zero bytes is a different case and
    // counts as damaged.
    writeProfile({});
    engine::LogCapture capture;
    expectDefaults();
    EXPECT_TRUE(capture.lines().empty());
}

// Starts from a profile with a key AppSettings has no setter for, to show that a save carries
// unknown keys along.
TEST_F(AppSettingsTest, SettersWriteThroughAndKeepEveryOtherKey) {
    writeProfile({{"custom", Value("kept")}, {"balance", Value("5.000000")}});
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold. It would come back as
    // 16777216 if the balance passed through a float anywhere on its way.
    AppSettings::setBalance(16777217.0);
    EXPECT_EQ(raw("custom"), "kept");
    EXPECT_EQ(raw("balance"), "16777217.000000") << "whole coins stay exact";
    EXPECT_EQ(AppSettings::getBalance(), 16777217.0);
    // Too large for 32 bits as well, so a detour through an int would show here.
    AppSettings::setBalance(2500000000001.0);
    EXPECT_EQ(AppSettings::getBalance(), 2500000000001.0);
    EXPECT_EQ(data.entries(), std::vector<std::string>{"GameInfo.plist"}) << "no temporaries";
}

// A setter skips the save when the kept value is already the same, unless an earlier save failed.
// Without that exception a lost change could never be written by setting it again.
TEST_F(AppSettingsTest, ASetterThatChangesNothingWritesNothingUntilASaveFails) {
    writeProfile({{"balance", Value("500.000000")}, {"stage1", Value("1")}});
    // Loads the profile into memory first, so that the setters below have stored values to compare
    // with.
    AppSettings::defineUserDefaults();
    // Identifies the file by its inode number. Comparing contents would not do, because rewriting
    // the same text leaves them equal.
    const auto fileIdentity = [this] {
        struct stat st {};
        EXPECT_EQ(::stat(profilePath().c_str(), &st), 0);
        return st.st_ino;  // every save puts a new file in place
    };
    const auto read = fileIdentity();
    // 500.0 becomes "500.000000", exactly the text already stored, so there is nothing to save.
    AppSettings::setBalance(500.0);
    AppSettings::setStageFlag(0, true);
    EXPECT_EQ(fileIdentity(), read) << "nothing changed, nothing written";

    AppSettings::setBalance(501.0);
    const auto saved = fileIdentity();
    EXPECT_NE(saved, read);
    EXPECT_EQ(raw("balance"), "501.000000");

    engine::LogCapture capture;
    // The save cannot open a file here, so memory moves on to 502 while the disk stays at 501. The
    // next call passes 502 again and must still write, although it equals the kept value.
    testsupport::withoutFileDescriptors([] { AppSettings::setBalance(502.0); });
    EXPECT_EQ(raw("balance"), "501.000000") << "the save failed";
    AppSettings::setBalance(502.0);
    EXPECT_EQ(raw("balance"), "502.000000") << "the same value is written once the save can go";
}

// A stage is open when its stored flag is "1" or when the host answers exactly 1. The stored flag
// does not spare the host the question.
TEST_F(AppSettingsTest, StageFlagAsksTheHostEveryTime) {
    struct Case {
        const char* stored;  // nullptr: key absent
        int hostAnswer;
        bool unlocked;
    };
    // The row with host answer 2 shows that a nonzero answer is not enough. In the row with "1"
    // and 0 the stored flag wins over the host's refusal, and with "0" and 1 the host opens a
    // stage stored as closed.
    const Case cases[] = {
        {nullptr, 0, false}, {nullptr, 1, true}, {nullptr, 2, false},
        {"1", 0, true},      {"0", 1, true},     {"0", 0, false},
    };
    for (const Case& c : cases) {
        writeProfile(c.stored ? ValueMap{{"stage2", Value(c.stored)}} : ValueMap{});
        host->setUnlockAllStageAnswer(c.hostAnswer);
        // Drops the calls of the previous row, so the list compared below belongs to this one
        // read.
        host->clearCalls();
        EXPECT_EQ(AppSettings::getStageFlag(1), c.unlocked)
            << (c.stored ? c.stored : "absent") << " host " << c.hostAnswer;
        // Exactly one call is expected in every row, even where the stored "1" has already settled
        // the result.
        EXPECT_EQ(host->calls(),
                  std::vector<std::string>{"unlockAllStage -> " + std::to_string(c.hostAnswer)});
    }
}

TEST_F(AppSettingsTest, TagsAndDailyValues) {
    EXPECT_EQ(AppSettings::getStageTag(0), "stage1");
    EXPECT_EQ(AppSettings::getStageTag(5), "stage6");
    // Indexed by day. Days 1 to 7 have a gift, while 0 and 8 lie just outside the week and give
    // nothing.
    const int coins[] = {0, 250, 500, 1000, 2000, 4000, 8000, 10000, 0};
    for (int day = 0; day <= 8; ++day) {
        EXPECT_EQ(AppSettings::getDailyValue(day), coins[day]) << day;
    }
    EXPECT_EQ(AppSettings::getDailyValue(-1), 0);
}

// A stored value outside its range is still answered with something usable, and one log line names
// the key and the value used instead. Text that is no finite number gives the default, while a
// number beyond a limit is in general pulled to that limit.
TEST_F(AppSettingsTest, ImplausibleValuesAreBoundedAndLogged) {
    struct Case {
        const char* key;
        Value stored;
        // Counts are returned as double too, so one table serves both kinds of getter. The limits
        // used here are small enough to convert exactly.
        std::function<double()> read;
        double expected;
    };
    // "nan" and "inf" give the default balance of 100000, but -5 gives 0 and a 1 followed by 300
    // zeros, which still fits a double, gives the cap 1e15. The long level and booster texts do
    // not fit 32 bits: they must end at the upper limit and not wrap to some small number. Theme 9
    // goes back to 1, since a neighbouring theme would be no better a guess.
    const Case cases[] = {
        {"balance", Value("nan"), [] { return AppSettings::getBalance(); }, 100000},
        {"balance", Value("inf"), [] { return AppSettings::getBalance(); }, 100000},
        {"balance", Value("-5.000000"), [] { return AppSettings::getBalance(); }, 0},
        {"balance", Value("1" + std::string(300, '0') + ".000000"),
         [] { return AppSettings::getBalance(); }, 1e15},
        {"balance", Value("lots"), [] { return AppSettings::getBalance(); }, 100000},
        {"balance", Value(ValueMap{}), [] { return AppSettings::getBalance(); }, 100000},
        {"level", Value("0"), [] { return AppSettings::getLevel(); }, 1},
        {"level", Value("100000"), [] { return AppSettings::getLevel(); }, 200},
        {"level", Value("99999999999999"), [] { return AppSettings::getLevel(); }, 200},
        {"booster", Value("-3"), [] { return AppSettings::getBooster(); }, 0},
        {"booster", Value("abc"), [] { return AppSettings::getBooster(); }, 100},
        {"sumofTotalBet", Value("-nan"), [] { return AppSettings::getSumTotalBets(); }, 0},
        {"sumofTotalBet", Value("-1.5"), [] { return AppSettings::getSumTotalBets(); }, 0},
        {"lineBet", Value("nan"), [] { return AppSettings::getLineBet(); }, 1},
        {"themeIdx", Value("9"), [] { return AppSettings::getThemeSelectIdx(); }, 1},
        {"curbooster", Value("-4"), [] { return AppSettings::getCurCoinBooster(); }, 0},
        {"curbooster", Value("9999999999"), [] { return AppSettings::getCurCoinBooster(); },
         AppSettings::kMaxBoosters},
    };
    for (const Case& c : cases) {
        writeProfile({{c.key, c.stored}, {"other", Value("1")}});
        engine::LogCapture capture;
        EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.stored.asString();
        // An assertion that stops the test, because the lines after it index the first captured
        // line.
        ASSERT_EQ(capture.lines().size(), 1u) << c.key << ": one line, naming the value used";
        EXPECT_NE(capture.lines()[0].find(c.key), std::string::npos) << capture.lines()[0];
        // Amounts are named as "%f" writes them, counts as whole numbers.
        const std::string key = c.key;
        const bool amount = key == "balance" || key == "sumofTotalBet" || key == "lineBet";
        char used[64];
        // A level cut to 200 must say "using 200", and a balance cut to 1e15 must say "using
        // 1000000000000000.000000". That longest text has 29 characters, well within the buffer.
        std::snprintf(used, sizeof used, amount ? "using %f" : "using %.0f", c.expected);
        EXPECT_NE(capture.lines()[0].find(used), std::string::npos)
            << capture.lines()[0] << " should say " << used;
        EXPECT_EQ(data.entries(), std::vector<std::string>{"GameInfo.plist"})
            << "a bad value is no reason to move the profile";
    }
    // Plain values in other kinds read as their text would.
    writeProfile({{"level", Value(int64_t{4})}, {"appLoad", Value(true)}, {"lineBet", Value(2.5)}});
    // Integer, boolean and real entries are accepted beside strings, so a profile need not hold
    // text only.
    EXPECT_EQ(AppSettings::getLevel(), 4);
    EXPECT_TRUE(AppSettings::getAppload());
    EXPECT_EQ(AppSettings::getLineBet(), 2.5);
}

// Text counts as a number only if all of it is plain decimal digits with an optional sign and, for
// amounts, a fraction. Anything else gives the default for the key and one log line.
TEST_F(AppSettingsTest, ANumberIsOneOnlyWhenItsWholeTextIs) {
    struct Case {
        const char* key;
        const char* stored;
        std::function<double()> read;
        double expected;
        bool logged;  // not a number: the default, with one line naming the key
    };
    // The rejected rows cover an exponent, trailing letters, hexadecimal, a leading space, a
    // fraction in a count, empty text and a decimal comma. "1e300" gives the default 100000 and
    // not the cap, unlike the same size written out in digits, because its form is refused before
    // its size matters. The year -1 is accepted in silence, as it is also the default.
    const Case cases[] = {
        // Read from their leading part these gave 1, 777 and about 1.1e12.
        {"booster", "1e12", [] { return AppSettings::getBooster(); }, 100, true},
        {"booster", "777abc", [] { return AppSettings::getBooster(); }, 100, true},
        {"balance", "0x1p40", [] { return AppSettings::getBalance(); }, 100000, true},
        {"balance", "1e300", [] { return AppSettings::getBalance(); }, 100000, true},
        {"balance", " 5.000000", [] { return AppSettings::getBalance(); }, 100000, true},
        {"level", "7.5", [] { return AppSettings::getLevel(); }, 1, true},
        {"level", "", [] { return AppSettings::getLevel(); }, 1, true},
        {"bonusTime", "60s", [] { return AppSettings::getBonusTime(); }, 0, true},
        {"lineBet", "2,5", [] { return AppSettings::getLineBet(); }, 1, true},
        // As the game writes them.
        {"booster", "42", [] { return AppSettings::getBooster(); }, 42, false},
        {"balance", "123.500000", [] { return AppSettings::getBalance(); }, 123.5, false},
        {"year", "-1", [] { return AppSettings::getYear(); }, -1, false},
    };
    for (const Case& c : cases) {
        writeProfile({{c.key, Value(c.stored)}});
        engine::LogCapture capture;
        EXPECT_EQ(c.read(), c.expected) << c.key << " = \"" << c.stored << '"';
        ASSERT_EQ(capture.lines().size(), c.logged ? 1u : 0u) << c.stored;
        if (c.logged) {
            EXPECT_NE(capture.lines()[0].find(c.key), std::string::npos) << capture.lines()[0];
        }
    }
}

// After the first load the file is only written, not consulted again, until the profile is loaded
// anew.
TEST_F(AppSettingsTest, TheProfileIsReadOnceAndEverySaveGoesThrough) {
    writeProfile({{"balance", Value("500.000000")}, {"booster", Value("7")}});
    AppSettings::defineUserDefaults();
    // The file changes behind the game's back: the game keeps what it read.
    data.put("GameInfo.plist", engine::serializePlist(Value(ValueMap{{"balance", Value("1")}})));
    EXPECT_EQ(AppSettings::getBalance(), 500.0);
    EXPECT_EQ(AppSettings::getBooster(), 7);
    // This save puts back balance 500 and booster 7 from memory together with the new level, so
    // the balance of 1 placed in the file meanwhile is lost.
    AppSettings::setLevel(3);
    EXPECT_EQ(profileOnDisk(), (ValueMap{{"balance", Value("500.000000")},
                                         {"booster", Value("7")},
                                         {"level", Value("3")}}))
        << "a save writes the whole kept profile";
    // Drops the copy in memory. The file has to be put again on the next line, because the save
    // above replaced the earlier outside change.
    AppSettings::forgetKeptProfile();
    data.put("GameInfo.plist", engine::serializePlist(Value(ValueMap{{"balance", Value("1")}})));
    AppSettings::defineUserDefaults();
    EXPECT_EQ(AppSettings::getBalance(), 1.0) << "each launch reads the file afresh";
}

// Failing to read a profile says nothing about its contents, so it is neither moved aside like a
// damaged one nor replaced by defaults. The player sees defaults for now, and the good file waits
// for a launch that can read it.
TEST_F(AppSettingsTest, AProfileThatCannotBeReadNowIsLeftAloneAndNeverSavedOver) {
    const ValueMap good{{"balance", Value("777.000000")}, {"level", Value("9")}};
    struct Case {
        const char* what;
        // Runs the given body while the obstacle is in place and removes the obstacle before
        // returning.
        std::function<void(const std::function<void()>&)> around;
    };
    // A link that points at itself makes the lookup fail with ELOOP. Only ENOENT may be taken for
    // a missing profile; any other error taken that way would let the template or a save overwrite
    // good data.
    const Case cases[] = {
        {"no descriptors left", testsupport::withoutFileDescriptors},
        {"a link loop in the way (a lookup error other than ENOENT)",
         [this](const std::function<void()>& body) {
             // The real file is renamed, not copied, and comes back unchanged afterwards. Removing
             // the profile path deletes the link itself, since remove does not follow it.
             const std::string aside = data.file("kept.plist");
             std::rename(profilePath().c_str(), aside.c_str());
             ::symlink(profilePath().c_str(), profilePath().c_str());
             body();
             std::remove(profilePath().c_str());
             std::rename(aside.c_str(), profilePath().c_str());
         }},
    };
    for (const Case& c : cases) {
        writeProfile(good);
        const std::string before = profileText();
        engine::LogCapture capture;
        // Only the load happens under the obstacle. The setters below run when the file could be
        // written again, so what holds them back is the remembered read failure and not a failing
        // save.
        c.around([] { AppSettings::defineUserDefaults(); });
        ASSERT_TRUE(AppSettings::readFailure()) << c.what;
        EXPECT_EQ(AppSettings::getBalance(), 100000.0) << "the game's view is the defaults";
        AppSettings::setBalance(5);
        AppSettings::setLevel(2);
        EXPECT_EQ(profileText(), before) << c.what << ": never saved over";
        EXPECT_EQ(data.entries(), std::vector<std::string>{"GameInfo.plist"})
            << c.what << ": nothing moved aside";
        // The reason in brackets is taken from readFailure(), which ties the log line to the
        // failure that is reported.
        const std::string said = "cannot read \"" + profilePath() + "\" (" +
                                 *AppSettings::readFailure() +
                                 "); left as it is and not written over";
        const std::vector<std::string> lines = capture.lines();
        // Compares the end of each line, leaving room for a prefix. The length test comes first
        // because the unsigned subtraction would wrap on a shorter line and compare would throw.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.size() >= said.size() &&
                   line.compare(line.size() - said.size(), said.size(), said) == 0;
        })) << c.what;

        // No forgetKeptProfile is needed before this: defineUserDefaults tries the file again,
        // clears the failure on success and takes the stored values. The 5 and 2 set meanwhile are
        // gone.
        AppSettings::defineUserDefaults();  // the next launch, once it can be read
        EXPECT_FALSE(AppSettings::readFailure());
        EXPECT_EQ(AppSettings::getBalance(), 777.0) << c.what;
        EXPECT_EQ(AppSettings::getLevel(), 9);
    }
}

// Bytes that can be read but are no dictionary are renamed before anything new is saved, so a
// later save cannot destroy what might still be recovered.
TEST_F(AppSettingsTest, ADamagedProfileIsKeptAsideAndNeverOverwritten) {
    const std::string full = engine::serializePlist(
        Value(ValueMap{{"balance", Value("777.000000")}, {"level", Value("9")}}));
    const std::string damaged[] = {
        full.substr(0, full.size() / 2),            // torn
        "this is not a property list",              // not XML
        "<plist version=\"1.0\"><array/></plist>",  // not a dictionary
        "",                                         // empty
    };
    for (const std::string& bytes : damaged) {
        // Each sample gets a folder of its own, so the entry counts below are not disturbed by the
        // file kept aside for the sample before.
        testsupport::TempFolder folder;
        fu->setWritablePath(folder.path());
        folder.put("GameInfo.plist", bytes);
        engine::LogCapture capture;
        // A getter alone, without defineUserDefaults, has to discover the damage and move the
        // file.
        EXPECT_EQ(AppSettings::getBalance(), 100000.0);
        ASSERT_EQ(capture.lines().size(), 1u) << bytes;
        EXPECT_NE(capture.lines()[0].find("GameInfo.plist"), std::string::npos);

        std::vector<std::string> names = folder.entries();
        // One entry means the file was moved and not copied, and that reading did not create a new
        // profile in its place.
        ASSERT_EQ(names.size(), 1u);
        // rfind with position 0 tests for a prefix. What follows the dash is left open.
        EXPECT_EQ(names[0].rfind("GameInfo.plist.damaged-", 0), 0u) << names[0];
        EXPECT_EQ(testsupport::readText(folder.file(names[0])), bytes);

        AppSettings::setLevel(3);
        EXPECT_EQ(AppSettings::getLevel(), 3);
        // The two entries are the new profile made by the setter and the damaged file beside it.
        EXPECT_EQ(folder.entries().size(), 2u);
        EXPECT_EQ(testsupport::readText(folder.file(names[0])), bytes) << "kept as found";
    }
}

// Goes through the three things a launch can find: no profile, a good one and a damaged one. The
// template is copied in the first and last case only.
TEST_F(AppSettingsTest, DefineUserDefaultsCopiesTheTemplateOnlyWhenNeeded) {
    AppSettings::defineUserDefaults();
    ValueMap fresh = profileOnDisk();
    // The bare name is looked up through the search paths and finds the template, which has the
    // same file name as the profile.
    EXPECT_EQ(fresh, fu->getValueMapFromFile("GameInfo.plist"));
    EXPECT_EQ(AppSettings::getBalance(), 100000.0);
    EXPECT_EQ(AppSettings::getBooster(), 100);
    EXPECT_EQ(AppSettings::getLevel(), 1);
    EXPECT_FALSE(AppSettings::getAppload()) << "the template leaves the first launch to come";
    EXPECT_FALSE(AppSettings::getOldDate()) << "a fresh player can collect at once";

    writeProfile({{"balance", Value("5.000000")}});
    // Stands for the temporary file of a save that was interrupted. The launch removes it and
    // leaves the profile beside it untouched.
    data.put(".GameInfo.plist.tmp-x1y2z3", "<plist><dict><key>bal");  // a save cut off
    const std::string before = profileText();
    AppSettings::defineUserDefaults();
    EXPECT_EQ(profileText(), before) << "an existing profile is never touched";
    EXPECT_EQ(data.entries(), std::vector<std::string>{"GameInfo.plist"});

    data.put("GameInfo.plist", "<plist><dict><key>balance</key>");
    AppSettings::defineUserDefaults();
    EXPECT_EQ(profileOnDisk(), fresh) << "a damaged profile is replaced by the template";
    EXPECT_EQ(data.entries().size(), 2u) << "and kept aside";
}

// A missing template is logged but does not stop the game, which runs on the built-in defaults.
TEST_F(AppSettingsTest, WithoutATemplateTheProfileStaysAbsent) {
    // Points the lookup at a folder that does not exist, so no template can be found.
    fu->setSearchPaths({"no/such/folder"});
    engine::LogCapture capture;
    AppSettings::defineUserDefaults();
    EXPECT_TRUE(data.entries().empty());
    EXPECT_FALSE(capture.lines().empty());
    AppSettings::setBooster(3);
    // Only the key that was set is stored. The defaults that getters give for the other keys are
    // not written out with it.
    EXPECT_EQ(profileOnDisk(), (ValueMap{{"booster", Value("3")}}))
        << "the next setter creates the file with its one key";
}

}  // namespace
