#include "engine/io/FolderLock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/io/ReadFailures.h"
#include "engine/io/TempFolder.h"

namespace engine {
namespace {

TEST(FolderLock, OneHolderPerFolderUntilItLetsGo) {
    testsupport::TempFolder data;
    testsupport::TempFolder other;
    std::string error;
    auto first = FolderLock::acquire(data.path(), &error);
    ASSERT_TRUE(first) << error;

    // flock belongs to an open file, so a second open in this very process is refused just as
    // another process would be.
    auto second = FolderLock::acquire(data.path(), &error);
    EXPECT_FALSE(second);
    EXPECT_EQ(error, "another game is already using the data folder \"" + data.path() + "\"");
    EXPECT_TRUE(FolderLock::acquire(other.path(), &error)) << "other folders are free";

    first.reset();
    EXPECT_TRUE(FolderLock::acquire(data.path(), &error))
        << "the lock file left behind does not block the next holder";

    error.clear();
    EXPECT_FALSE(FolderLock::acquire(data.file("no/such/folder"), &error));
    EXPECT_NE(error.find("cannot open the lock file"), std::string::npos) << error;
}

TEST(FolderLock, ALockFileThatCannotBeWrittenStillLocks) {
    testsupport::TempFolder data;
    data.put(FolderLock::kFileName, "");
    const std::string lockFile = data.file(FolderLock::kFileName);
    ASSERT_EQ(::chmod(lockFile.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(data.path().c_str(), 0755), 0);  // nobody may not write the folder either
    // Permissions hold only for a user other than root.
    const int status = testsupport::exitStatusAsNobody([&] {
        std::string error;
        auto first = FolderLock::acquire(data.path(), &error);
        if (!first) {
            return 1;
        }
        auto second = FolderLock::acquire(data.path(), &error);
        return second ? 2 : 0;
    });
    EXPECT_EQ(status, 0) << "1: refused, 2: not exclusive";
}

}  // namespace
}  // namespace engine
