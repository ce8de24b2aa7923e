/*
 * Checks the stored settings against a real directory: defaults, flush, restart, and recovery from
 * broken or unreadable files. The fixture points FileUtils at a new folder, and UserDefault keeps
 * its plist there. Destroying the UserDefault singleton and fetching it again plays the part of an
 * app restart, since the next read has to come from disk. Tests then compare the folder's entries
 * and bytes with what the flush reported.
 */
#include "engine/io/UserDefault.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"
#include "engine/io/ReadFailures.h"
#include "engine/io/TempFolder.h"

namespace engine {
namespace {

using testsupport::readText;
using testsupport::TempFolder;

class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both singletons outlive a single test, so they are dropped first; the path must be set
        // before a UserDefault loads anything.
        FileUtils::destroyInstance();
        UserDefault::destroyInstance();
        FileUtils::getInstance()->setWritablePath(data.path());
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
    }
    TempFolder data;
};

TEST_F(UserDefaultTest, MissingKeysReadAsTheDefault) {
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_FALSE(ud->getBoolForKey("isRated"));
    EXPECT_TRUE(ud->getBoolForKey("isRated", true));
    EXPECT_EQ(ud->getIntegerForKey("n", 7), 7);
    EXPECT_EQ(ud->getStringForKey("s", "d"), "d");
    EXPECT_TRUE(ud->flush());
    EXPECT_TRUE(data.entries().empty()) << "nothing changed, nothing written";
}

TEST_F(UserDefaultTest, FlushedValuesSurviveARestart) {
    UserDefault* ud = UserDefault::getInstance();
    ud->setBoolForKey("isShowedLimitRate", true);
    ud->setIntegerForKey("spins", -12);
    ud->setDoubleForKey("ratio", 0.25);
    // The ampersand is special in XML, so this value comes back intact only if writing escapes it
    // and reading undoes that.
    ud->setStringForKey("name", "a&b");
    ASSERT_TRUE(ud->flush());
    EXPECT_EQ(data.entries(), std::vector<std::string>{"UserDefault.plist"});

    UserDefault::destroyInstance();
    ud = UserDefault::getInstance();
    EXPECT_TRUE(ud->getBoolForKey("isShowedLimitRate"));
    EXPECT_FALSE(ud->getBoolForKey("isRated"));
    EXPECT_EQ(ud->getIntegerForKey("spins"), -12);
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("ratio"), 0.25);
    EXPECT_EQ(ud->getStringForKey("name"), "a&b");

    ud->deleteValueForKey("spins");
    ASSERT_TRUE(ud->flush());
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("spins", 3), 3);
}

TEST_F(UserDefaultTest, UnflushedChangesAreNotWritten) {
    UserDefault::getInstance()->setBoolForKey("isRated", true);
    // Destroying the instance does not flush, so the pending change is lost here.
    UserDefault::destroyInstance();
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("isRated"));
}

TEST_F(UserDefaultTest, AFlushCutOffByACrashLeavesTheStoreWholeAndIsClearedAway) {
    data.put("UserDefault.plist", serializePlist(Value(ValueMap{{"isRated", Value(true)}})));
    data.put(".UserDefault.plist.tmp-Q1w2E3", "<plist><dict><key>isRa");
    // A read with no flush is enough to load the good store and delete the leftover temporary
    // file.
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("isRated"));
    EXPECT_EQ(data.entries(), std::vector<std::string>{"UserDefault.plist"});
}

TEST_F(UserDefaultTest, ADamagedStoreIsKeptAsideAndStartsEmpty) {
    data.put("UserDefault.plist", "<plist><dict><key>isRated</key><true/>");
    LogCapture capture;
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_FALSE(ud->getBoolForKey("isRated"));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("UserDefault.plist.damaged-"), std::string::npos);
    std::vector<std::string> names = data.entries();
    ASSERT_EQ(names.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test; the suffix
    // varies.
    EXPECT_EQ(names[0].rfind("UserDefault.plist.damaged-", 0), 0u) << names[0];
    EXPECT_EQ(readText(data.file(names[0])), "<plist><dict><key>isRated</key><true/>");

    ud->setBoolForKey("isRated", true);
    ASSERT_TRUE(ud->flush());
    EXPECT_EQ(parsePlist(readText(ud->filePath())).status, PlistStatus::Ok);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(UserDefaultTest, AStoreThatCannotBeReadNowIsNeverFlushedOver) {
    const std::string good = serializePlist(Value(ValueMap{{"isRated", Value(true)}}));
    data.put("UserDefault.plist", good);
    UserDefault* ud = UserDefault::getInstance();
    // The first read happens inside this callback, so the sound store exists but cannot be loaded.
    testsupport::withoutFileDescriptors([&] { EXPECT_FALSE(ud->getBoolForKey("isRated")); });
    ud->setBoolForKey("isShowedLimitRate", true);
    // Capturing starts after the failed read, so the single line counted below comes from the
    // flush.
    LogCapture capture;
    EXPECT_FALSE(ud->flush());
    EXPECT_EQ(capture.lines().size(), 1u);
    // Writing out just the new key would have lost isRated, so the old bytes must be untouched.
    EXPECT_EQ(readText(data.file("UserDefault.plist")), good);
    EXPECT_EQ(data.entries(), std::vector<std::string>{"UserDefault.plist"});
}

}  // namespace
}  // namespace engine
