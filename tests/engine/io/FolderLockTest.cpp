#include "engine/io/FolderLock.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
