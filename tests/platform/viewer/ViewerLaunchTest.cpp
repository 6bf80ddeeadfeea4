/*
 * Checks that MakeViewerCommand builds an xdg-open command whose single argument is the path, that
 * a name starting with a dash gets a "./" prefix, and that unknown kinds or an empty path give no
 * command.
 */
#include <gtest/gtest.h>

#include "platform/ViewerLaunch.h"

using namespace kvalitor;

TEST(ViewerLaunch, PathIsOneArgumentWhateverItHolds) {
    // Blanks, quotes, semicolons, substitutions and non-ASCII bytes all reach xdg-open unchanged
    // as one argument.
    const std::string paths[] = {
        "/tmp/Temp/Lind.txt", "/tmp/my reports/O'Brien; rm -rf ~ && echo $(id) `x`.txt",
        "/tmp/Temp/\xd0\x9b\xd0\xb8\xd0\xbd\xd0\xb4.txt", // a Cyrillic name
    };
    for (ViewerKind kind : {ViewerKind::TextViewer, ViewerKind::FileBrowser}) {
        for (const auto& path : paths) {
            auto c = MakeViewerCommand(path, kind);
            ASSERT_TRUE(c) << path;
            EXPECT_EQ(c->program, QStringLiteral("xdg-open"));
            ASSERT_EQ(c->arguments.size(), 1) << path;
            EXPECT_EQ(c->arguments.front().toStdString(), path);
        }
    }
}

TEST(ViewerLaunch, NameStartingWithDashIsNotTakenForAnOption) {
    auto c = MakeViewerCommand("-n.txt", ViewerKind::TextViewer);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->arguments, QStringList{QStringLiteral("./-n.txt")});
}

TEST(ViewerLaunch, OtherKindsAndEmptyPathsLaunchNothing) {
    // 2 and 3, like -1, are not accepted as viewer kinds.
    for (int kind : {-1, 2, 3})
        EXPECT_FALSE(MakeViewerCommand("/tmp/a.txt", static_cast<ViewerKind>(kind))) << kind;
    EXPECT_FALSE(MakeViewerCommand("", ViewerKind::TextViewer));
    EXPECT_FALSE(LaunchViewer("/tmp/a.txt", static_cast<ViewerKind>(7)));
}
