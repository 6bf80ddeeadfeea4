/*
 * Checks that the per-user data folder is a fixed subfolder of XDG_DATA_HOME, with the path
 * cleaned, and that the running test binary is recognised as being in the build tree.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <cstdlib>

#include "platform/DataFolders.h"

namespace kvalitor {
namespace {

TEST(DataFolders, UserDataFolderFollowsXdgDataHomeAndBuildTreeIsRecognised) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // The test stops here when the variable is unset, rather than compare against nothing.
    ASSERT_NE(dataHome, nullptr) << "the tests run with their own XDG_DATA_HOME";
    EXPECT_EQ(UserDataFolder(),
              QDir::cleanPath(QString::fromUtf8(dataHome) + QStringLiteral("/kvalitor")));

    int argc = 1;
    char name[] = "test_platform_app";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    EXPECT_TRUE(RunsFromBuildTree()); // this test program lives in the build tree
}

} // namespace
} // namespace kvalitor
