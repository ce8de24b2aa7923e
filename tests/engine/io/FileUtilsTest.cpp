/*
 * Tests name lookup, the choice of writable folder, and file and property list access through the
 * FileUtils singleton. The fixture gives every test a fresh instance rooted in its own temporary
 * folder, so search paths and cached lookups do not carry over. Tests put files under that root,
 * set the search paths, and compare the resolved paths or contents. Several also count log lines,
 * since a failed lookup, read or write is expected to report itself exactly once.
 */
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/TempFolder.h"

namespace engine {
namespace {

using testsupport::readText;
using testsupport::TempFolder;

// Sets or clears an environment variable for one scope.
class ScopedEnv {
  public:
    // The name pointer is kept, not copied, so it must outlive the object; the tests pass
    // literals. The old value is copied before setenv runs, because getenv's pointer may not stay
    // valid after a change.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // An empty m_old means the variable was not set, which differs from being set to an empty
    // string, so it is removed again. Nested objects unwind in reverse order and each puts back
    // what it found.
    ~ScopedEnv() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

  private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class FileUtilsTest : public ::testing::Test {
  protected:
    // Destroying first drops any instance left from before. A test that destroys the instance
    // again must fetch a new pointer, since fu then refers to the old one.
    void SetUp() override {
        FileUtils::destroyInstance();
        fu = FileUtils::getInstance();
        fu->setResourceRoot(root.path());
        fu->setWritablePath(root.file("data"));
    }
    // Runs before the members are destroyed, so the singleton is gone by the time its root folder
    // is.
    void TearDown() override { FileUtils::destroyInstance(); }

    TempFolder root;
    FileUtils* fu = nullptr;
};

TEST_F(FileUtilsTest, FirstSearchPathHoldingTheNameWins) {
    root.put("res/a/shared.txt", "from a");
    root.put("res/b/shared.txt", "from b");
    root.put("res/b/only_b.txt", "b only");
    // The trailing slash is dropped and the repeated "res/a" is ignored, leaving two paths from
    // three.
    fu->setSearchPaths({"res/a", "res/b/", "res/a"});
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{"res/a", "res/b"}));
    EXPECT_EQ(fu->fullPathForFilename("shared.txt"), root.file("res/a/shared.txt"));
    EXPECT_EQ(fu->fullPathForFilename("only_b.txt"), root.file("res/b/only_b.txt"));
    EXPECT_EQ(fu->getStringFromFile("shared.txt"), "from a");

    // The name was already resolved to res/a, so setting new paths has to discard the remembered
    // result as well.
    fu->setSearchPaths({"res/b", "res/a"});
    EXPECT_EQ(fu->getStringFromFile("shared.txt"), "from b");
}

TEST_F(FileUtilsTest, ResolutionIsCachedUntilThePathsChange) {
    root.put("res/late/x.png", "late");
    root.put("res/x.png", "root");
    fu->setSearchPaths({"res/early", "res"});
    EXPECT_EQ(fu->fullPathForFilename("x.png"), root.file("res/x.png"));
    // The new file sits in an earlier search path, yet the remembered answer still stands because
    // the paths have not changed.
    root.put("res/early/x.png", "early");
    EXPECT_EQ(fu->fullPathForFilename("x.png"), root.file("res/x.png"));
    // Appending "res/late" forces a new lookup, which now finds the copy in "res/early" first. The
    // next call passes true and puts "res/late" ahead of the others, although it is already
    // listed.
    fu->addSearchPath("res/late");
    EXPECT_EQ(fu->fullPathForFilename("x.png"), root.file("res/early/x.png"));
    fu->addSearchPath("res/late", true);
    EXPECT_EQ(fu->fullPathForFilename("x.png"), root.file("res/late/x.png"));
}

TEST_F(FileUtilsTest, MissingNamesGiveEmptyAndOneLogLine) {
    fu->setSearchPaths({"res"});
    LogCapture capture;
    EXPECT_EQ(fu->fullPathForFilename("nowhere.png"), "");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("nowhere.png"), std::string::npos);
    EXPECT_FALSE(fu->isFileExist("nowhere.png"));
    EXPECT_EQ(fu->fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, AbsoluteAndExistingRelativePathsAreKept) {
    root.put("plain.txt", "p");
    EXPECT_EQ(fu->fullPathForFilename(root.file("plain.txt")), root.file("plain.txt"));
    EXPECT_TRUE(fu->isFileExist(root.file("plain.txt")));
    EXPECT_FALSE(fu->isFileExist(root.path()));  // a folder is not a file
    // A relative name that exists from the current folder (and in no search path) is kept.
    fu->setSearchPaths({"elsewhere"});
    const std::filesystem::path previous = std::filesystem::current_path();
    // The current folder belongs to the whole process, so it is put back afterwards. EXPECT does
    // not leave the test on a mismatch, so the restoring line is still reached.
    std::filesystem::current_path(root.path());
    EXPECT_EQ(fu->fullPathForFilename("plain.txt"), "plain.txt");
    std::filesystem::current_path(previous);
}

TEST_F(FileUtilsTest, DefaultRootIsTheFolderHoldingRes) {
    // SetUp gave the old instance an explicit root; only a new one works out the default.
    FileUtils::destroyInstance();
    // The test program runs from the source tree, which holds res/.
    std::string found = FileUtils::getInstance()->getResourceRoot();
    EXPECT_TRUE(FileUtils::getInstance()->isDirectoryExist(found + "/res")) << found;
}

TEST_F(FileUtilsTest, WritablePathChoiceAndCreation) {
    FileUtils::destroyInstance();
    FileUtils* f = FileUtils::getInstance();
    {
        // setenv copies the value, so the temporary string may go at the end of this line. Inside
        // this block the variable decides until setWritablePath names a folder, which takes
        // precedence.
        ScopedEnv env("QUORREL_DATA_DIR", root.file("env/").c_str());
        EXPECT_EQ(f->getWritablePath(), root.file("env"));
        EXPECT_TRUE(f->isDirectoryExist(root.file("env")));
        f->setWritablePath(root.file("opt/deeper//"));
        EXPECT_EQ(f->getWritablePath(), root.file("opt/deeper"));
        EXPECT_TRUE(f->isDirectoryExist(root.file("opt/deeper")));
        // An empty path withdraws the explicit choice; otherwise the checks below would still get
        // "opt/deeper".
        f->setWritablePath("");
    }
    ScopedEnv noEnv("QUORREL_DATA_DIR", nullptr);
    {
        ScopedEnv xdg("XDG_DATA_HOME", root.file("xdg").c_str());
        EXPECT_EQ(f->getWritablePath(), root.file("xdg/quorrel"));
    }
    // A relative XDG_DATA_HOME is passed over, so the choice falls through to the folder under
    // HOME. The "quorrel" part is appended to the XDG and HOME folders but not to
    // QUORREL_DATA_DIR.
    ScopedEnv relativeXdg("XDG_DATA_HOME", "relative/ignored");
    ScopedEnv home("HOME", root.file("home").c_str());
    EXPECT_EQ(f->getWritablePath(), root.file("home/.local/share/quorrel"));
    EXPECT_TRUE(f->isDirectoryExist(root.file("home/.local/share/quorrel")));
}

TEST_F(FileUtilsTest, WritesReplaceWholeFilesAndLeaveNoTemporaries) {
    const std::string path = root.file("note.txt");
    ASSERT_TRUE(fu->writeStringToFile("first version, rather long", path));
    // The second text is shorter than the first, so writing over the old bytes without truncating
    // would leave a tail.
    ASSERT_TRUE(fu->writeStringToFile("second", path));
    EXPECT_EQ(readText(path), "second");
    ASSERT_TRUE(fu->writeDataToFile({'a', 0, 'b'}, path));
    EXPECT_EQ(fu->getDataFromFile(path), (std::vector<uint8_t>{'a', 0, 'b'}));
    EXPECT_EQ(root.entries(), std::vector<std::string>{"note.txt"});
}

TEST_F(FileUtilsTest, AFailedWriteKeepsTheOldFile) {
    const std::string path = root.file("GameInfo.plist");
    ASSERT_TRUE(fu->writeStringToFile("old content", path));

    // A disk that fills up in the middle of the write: the file size limit stops it.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Exceeding the size limit raises SIGXFSZ, which ends the process by default. Ignoring it
    // makes the write fail with EFBIG instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit drops, so it can be raised again without privileges. The 4096 bytes
    // cross the 16 byte limit partway through the write.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = false;
    {
        LogCapture capture;
        // The result is checked later: the limit covers every file the process writes, so it is
        // lifted before any check can print.
        written = fu->writeStringToFile(std::string(4096, 'x'), path);
        ::setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_EQ(capture.lines().size(), 1u);
    }
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(readText(path), "old content");
    EXPECT_EQ(root.entries(), std::vector<std::string>{"GameInfo.plist"});

    LogCapture capture;
    EXPECT_FALSE(fu->writeStringToFile("x", root.file("no/such/folder/file.txt")));
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(FileUtilsTest, PropertyListsRoundTripThroughFiles) {
    ValueMap map{{"balance", Value("100000.000000")}, {"stage1", Value("1")}};
    ValueVector vec{Value("a"), Value(2), Value(true)};
    ASSERT_TRUE(fu->writeValueMapToFile(map, root.file("m.plist")));
    ASSERT_TRUE(fu->writeValueVectorToFile(vec, root.file("v.plist")));
    EXPECT_EQ(fu->getValueMapFromFile(root.file("m.plist")), map);
    EXPECT_EQ(fu->getValueVectorFromFile(root.file("v.plist")), vec);

    // The copy is then found by its bare name through the second search path, which shows that
    // reading a map resolves names too.
    root.put("res/stageinfo/stage1_info.plist", readText(root.file("m.plist")));
    fu->setSearchPaths({"res", "res/stageinfo"});
    EXPECT_EQ(fu->getValueMapFromFile("stage1_info.plist"), map);
}

TEST_F(FileUtilsTest, UnusablePropertyListsReadEmptyWithOneLineNamingTheFile) {
    root.put("broken.plist", "<plist><dict><key>balance</key><string>1");
    root.put("array.plist", "<plist><array><string>1</string></array></plist>");
    struct Case {
        std::string file;
        bool asMap;
    };
    // A valid array read as a map counts as unusable, just like broken text. The empty dict in
    // m.plist also gives size 0 but is good, so only the silent log tells it apart.
    const Case cases[] = {
        {"broken.plist", true}, {"broken.plist", false}, {"array.plist", true}, {"m.plist", true}};
    root.put("m.plist", "<plist><dict/></plist>");
    for (const Case& c : cases) {
        LogCapture capture;
        size_t size = c.asMap ? fu->getValueMapFromFile(root.file(c.file)).size()
                              : fu->getValueVectorFromFile(root.file(c.file)).size();
        EXPECT_EQ(size, 0u) << c.file;
        if (c.file == "m.plist") {
            EXPECT_TRUE(capture.lines().empty());
            continue;
        }
        ASSERT_EQ(capture.lines().size(), 1u) << c.file;
        EXPECT_NE(capture.lines()[0].find(root.file(c.file)), std::string::npos);
    }
    LogCapture capture;
    // A missing file is logged here, whereas readDataDictionary stays silent about one.
    EXPECT_TRUE(fu->getValueMapFromFile(root.file("absent.plist")).empty());
    EXPECT_EQ(capture.lines().size(), 1u);
}

}  // namespace
}  // namespace engine
