/*
 * Checks how reading a data dictionary sorts failures into three outcomes: the name does not
 * exist, the file is there but cannot be read now, or it was read whole and does not parse. Only
 * the last one may move the file aside, because a passing read error says nothing about the
 * contents. The tests provoke each outcome with real file system objects, permissions or
 * descriptor limits, then check the status, the folder and, in some, the log.
 */
#include "engine/io/DataFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/Plist.h"
#include "engine/io/ReadFailures.h"
#include "engine/io/TempFolder.h"

namespace engine {
namespace {

using testsupport::TempFolder;

const std::string kGood = serializePlist(Value(ValueMap{{"balance", Value("777.000000")}}));

TEST(DataFile, OnlyANameThatDoesNotExistReadsAsMissing) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&, const std::string&)> make;
        PlistStatus expected;
    };
    // Opening a link to itself fails with a loop error, not with "no such file", so it must count
    // as Unreadable even though no contents can ever be reached through it.
    const Case cases[] = {
        {"nothing there", [](const TempFolder&, const std::string&) {}, PlistStatus::NotFound},
        {"a link to itself",
         [](const TempFolder&, const std::string& path) { ::symlink(path.c_str(), path.c_str()); },
         PlistStatus::Unreadable},
        {"a folder",
         [](const TempFolder&, const std::string& path) { ::mkdir(path.c_str(), 0755); },
         PlistStatus::Unreadable},
        {"a pipe",  // must not hang waiting for a writer either
         [](const TempFolder&, const std::string& path) { ::mkfifo(path.c_str(), 0644); },
         PlistStatus::Unreadable},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.file("GameInfo.plist");
        c.make(folder, path);
        // Capturing starts after the object is made, so the lines counted come from the read
        // alone.
        LogCapture capture;
        DataFileRead read = readDataDictionary(path);
        EXPECT_EQ(read.status, c.expected) << c.what;
        EXPECT_TRUE(read.values.empty());
        EXPECT_TRUE(read.movedTo.empty()) << c.what << ": nothing is moved aside";
        EXPECT_EQ(folder.entries().size(), c.expected == PlistStatus::NotFound ? 0u : 1u);
        if (c.expected == PlistStatus::NotFound) {
            EXPECT_TRUE(capture.lines().empty()) << "a missing file is no news";
        } else {
            ASSERT_EQ(capture.lines().size(), 1u) << c.what;
            EXPECT_NE(capture.lines()[0].find(path), std::string::npos) << capture.lines()[0];
        }
    }
}

TEST(DataFile, AFolderThatCannotBeSearchedIsNotAMissingFile) {
    TempFolder folder;
    folder.put("data/GameInfo.plist", kGood);
    const std::string data = folder.file("data");
    ::chmod(data.c_str(), 0);
    // With mode 0 on the folder, a lookup inside it is denied before the name is even searched
    // for. Treating that as missing could lead a caller to start afresh over good data. The status
    // comes back as the child's exit code, and the mode is restored before the file is read again
    // below.
    const std::string path = data + "/GameInfo.plist";
    const int status = testsupport::exitStatusAsNobody(
        [&] { return static_cast<int>(readDataDictionary(path).status); });
    ::chmod(data.c_str(), 0755);
    EXPECT_EQ(status, static_cast<int>(PlistStatus::Unreadable));
    EXPECT_EQ(testsupport::readText(path), kGood);
}

TEST(DataFile, AGoodFileThatCannotBeReadNowIsLeftWhereItIs) {
    TempFolder folder;
    const std::string path = folder.file("GameInfo.plist");
    folder.put("GameInfo.plist", kGood);
    DataFileRead read;
    LogCapture capture;
    // Opening the file fails here with EMFILE, although its contents are good. The result is
    // stored outside the lambda so that the checks run once descriptors are available again.
    testsupport::withoutFileDescriptors([&] { read = readDataDictionary(path); });
    EXPECT_EQ(read.status, PlistStatus::Unreadable);
    EXPECT_NE(read.error.find("Too many open files"), std::string::npos) << read.error;
    EXPECT_TRUE(read.movedTo.empty());
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"GameInfo.plist"});
    EXPECT_EQ(testsupport::readText(path), kGood);
    EXPECT_EQ(capture.lines().size(), 1u);

    read = readDataDictionary(path);  // descriptors are back
    EXPECT_EQ(read.status, PlistStatus::Ok);
    EXPECT_EQ(valueFor(read.values, "balance").asString(), "777.000000");
}

TEST(DataFile, OnlyAFileReadWholeThatDoesNotParseIsDamaged) {
    TempFolder folder;
    const std::string path = folder.file("GameInfo.plist");
    // Half of a valid document reads without any error but lacks its closing tags, so it is
    // Malformed rather than Unreadable. The same half must turn up under the new name, and nothing
    // may remain under the old one.
    folder.put("GameInfo.plist", kGood.substr(0, kGood.size() / 2));
    DataFileRead read = readDataDictionary(path);
    EXPECT_EQ(read.status, PlistStatus::Malformed);
    ASSERT_FALSE(read.movedTo.empty());
    EXPECT_EQ(testsupport::readText(read.movedTo), kGood.substr(0, kGood.size() / 2));
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace engine
