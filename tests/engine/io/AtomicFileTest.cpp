/*
 * Exercises the file-replacing helpers on real files in a throwaway folder: moving a damaged file
 * aside, writing by way of a temporary, and clearing out temporaries left from earlier writes.
 * Each test builds its own TempFolder, calls a helper, then reads back both the contents and the
 * folder listing, so a stray temporary shows up as well as wrong text. The last test runs one
 * write against several kinds of existing object under the same name.
 */
#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include "engine/io/TempFolder.h"

namespace engine {
namespace {

using testsupport::readText;
using testsupport::TempFolder;

// "<prefix>YYYYMMDD-HHMMSS" with an optional "-N" after it.
bool isStampedName(const std::string& name, const std::string& prefix) {
    if (name.rfind(prefix, 0) != 0) {
        return false;
    }
    std::string rest = name.substr(prefix.size());
    // The length is tested first, so rest[8] is in range. Fifteen is eight date digits, a dash and
    // six time digits.
    if (rest.size() < 15 || rest[8] != '-') {
        return false;
    }
    for (size_t i = 0; i < rest.size(); ++i) {
        // Index 15 must be a dash only when something follows it: "20260102-030405-1" has 17
        // characters and passes, while "20260102-030405-" has 16, so its last character is held to
        // be a digit and fails.
        bool dash = i == 8 || (i == 15 && rest.size() > 16);
        if (dash ? rest[i] != '-' : !std::isdigit(static_cast<unsigned char>(rest[i]))) {
            return false;
        }
    }
    return true;
}

TEST(AtomicFile, MovesDamagedFilesAsideUnderDistinctStampedNames) {
    TempFolder dir;
    const std::string path = dir.file("GameInfo.plist");
    std::set<std::string> kept;
    // Three moves in quick succession can fall within the same second, where the stamp alone would
    // repeat. The set keeps three entries only if every name differs.
    for (int i = 0; i < 3; ++i) {
        dir.put("GameInfo.plist", "damaged " + std::to_string(i));
        std::string moved = moveFileAside(path);
        ASSERT_FALSE(moved.empty());
        EXPECT_TRUE(isStampedName(moved, path + ".damaged-")) << moved;
        EXPECT_EQ(readText(moved), "damaged " + std::to_string(i));
        kept.insert(moved);
    }
    EXPECT_EQ(kept.size(), 3u);
    EXPECT_EQ(moveFileAside(path), "") << "nothing left to move";
}

TEST(AtomicFile, WritesIntoExistingFoldersOnly) {
    TempFolder dir;
    EXPECT_TRUE(writeFileAtomically(dir.file("a.txt"), "abc"));
    EXPECT_EQ(readText(dir.file("a.txt")), "abc");
    EXPECT_FALSE(writeFileAtomically(dir.file("missing/a.txt"), "abc"));
    // A path ending in a slash has no file name to write to.
    EXPECT_FALSE(writeFileAtomically(dir.path() + "/", "abc"));
    EXPECT_TRUE(createDirectories(dir.file("x/y/z")));
    EXPECT_TRUE(writeFileAtomically(dir.file("x/y/z/b.txt"), ""));
    EXPECT_EQ(readText(dir.file("x/y/z/b.txt")), "");
}

TEST(AtomicFile, StaleTemporariesOfOneFileAreRemoved) {
    TempFolder dir;
    dir.put("GameInfo.plist", "current");
    dir.put(".GameInfo.plist.tmp-a1B2c3", "torn");
    dir.put(".GameInfo.plist.tmp-Zz9Yy8", "torn");
    dir.put(".GameInfo.plist.tmp-long-name", "not ours");
    dir.put(".stage1_info.plist.tmp-a1B2c3", "another file's");
    // Both removed names end in six letters or digits after "tmp-". The longer suffix and the
    // temporary belonging to another file must survive, hence 2 and not 4.
    EXPECT_EQ(removeStaleTemporaries(dir.file("GameInfo.plist")), 2);
    std::set<std::string> left;
    for (const std::string& n : dir.entries()) {
        left.insert(n);
    }
    EXPECT_EQ(left, (std::set<std::string>{"GameInfo.plist", ".GameInfo.plist.tmp-long-name",
                                           ".stage1_info.plist.tmp-a1B2c3"}));
    EXPECT_EQ(readText(dir.file("GameInfo.plist")), "current");
}

TEST(AtomicFile, ANamedFileIsWrittenOnlyOverARegularFile) {
    TempFolder dir;
    dir.put("target.txt", "someone else's");
    const std::string target = dir.file("target.txt");
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;  // false: cannot be made here
        bool replaced;
    };
    const Case cases[] = {
        {"nothing", [](const std::string&) { return true; }, true},
        {"a regular file",
         [](const std::string& p) {
             std::FILE* f = std::fopen(p.c_str(), "w");
             return f != nullptr && std::fclose(f) == 0;
         },
         true},
        {"a symbolic link",
         [&](const std::string& p) { return ::symlink(target.c_str(), p.c_str()) == 0; }, false},
        {"a folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0755) == 0; }, false},
        {"a pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, false},
        {"a device node",
         [](const std::string& p) {
             return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // like /dev/null
         },
         false},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file("shot.png");
        // remove_all takes away a symbolic link itself and does not follow it, so target.txt
        // survives the link case.
        std::filesystem::remove_all(path);
        if (!c.make(path)) {
            continue;  // device nodes need privileges the run may not have
        }
        // lstat describes a link rather than what it points to. It fails for the "nothing" case
        // and leaves the zeros, which are not compared there because that case expects a
        // replacement.
        struct stat before {};
        ::lstat(path.c_str(), &before);
        EXPECT_EQ(writeRegularFileAtomically(path, "picture"), c.replaced) << c.what;
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0) << c.what;
        if (c.replaced) {
            EXPECT_TRUE(S_ISREG(after.st_mode));
            EXPECT_EQ(readText(path), "picture");
        } else {
            EXPECT_EQ(after.st_mode, before.st_mode) << c.what << " is left as it was";
            // A new file renamed over the old object would have another inode, so the same number
            // shows that the object was not swapped.
            EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        }
        EXPECT_EQ(readText(target), "someone else's") << c.what;
        // The two entries are target.txt and shot.png.
        EXPECT_EQ(dir.entries().size(), 2u) << c.what << ": no temporary left behind";
    }
    std::filesystem::remove_all(dir.file("shot.png"));
}

}  // namespace
}  // namespace engine
