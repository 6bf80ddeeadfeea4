#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/SingleInstance.h"
#include "platform/TextConversion.h"

namespace kvalitor {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("instance"));
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    QString path;
};

TEST_F(SingleInstanceTest, SecondCopyIsRefusedWhileTheFirstRuns) {
    SingleInstance first(path);
    ASSERT_TRUE(first.Claim("NULL"));
    EXPECT_TRUE(first.IsClaimed());

    SingleInstance second(path);
    EXPECT_FALSE(second.Claim(first.Name()));
    EXPECT_FALSE(second.IsClaimed());
    // Also when the stored name is stale or missing: the socket itself is the test.
    SingleInstance third(path);
    EXPECT_FALSE(third.Claim("NULL"));
}

TEST_F(SingleInstanceTest, RunningCopyKeepsAnsweringManyLaterStarts) {
    SingleInstance first(path);
    ASSERT_TRUE(first.Claim("NULL"));
    for (int i = 0; i < 80; ++i) {
        SingleInstance later(path);
        ASSERT_FALSE(later.Claim(first.Name())) << i;
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(first.IsClaimed());
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(SingleInstanceTest, RunningCopyClosesEachKnockAtOnce) {
    // A knock left open would stay in the copy's queue; a full queue keeps later starts waiting.
    SingleInstance first(path);
    ASSERT_TRUE(first.Claim("NULL"));
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(addr.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    QCoreApplication::processEvents();
    char byte = 0;
    EXPECT_EQ(::recv(fd, &byte, 1, MSG_DONTWAIT), 0); // closed by the copy, nothing sent
    ::close(fd);
}

TEST_F(SingleInstanceTest, StartAfterTheFirstCopyEndedRuns) {
    {
        SingleInstance first(path);
        ASSERT_TRUE(first.Claim("NULL"));
    }
    EXPECT_FALSE(QFile::exists(path)); // the copy that ended took its socket with it
    SingleInstance second(path);
    EXPECT_TRUE(second.Claim(PathToCore(path)));
}

TEST_F(SingleInstanceTest, SocketLeftByACrashedCopyIsTakenOver) {
    // A bound socket file that nobody listens on, as a killed copy leaves it.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    QByteArray native = QFile::encodeName(path);
    ASSERT_LT(static_cast<std::size_t>(native.size()), sizeof(addr.sun_path));
    std::memcpy(addr.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));

    SingleInstance copy(path);
    EXPECT_TRUE(copy.Claim(PathToCore(path)));
    SingleInstance another(path);
    EXPECT_FALSE(another.Claim("NULL"));
}

TEST_F(SingleInstanceTest, CopyAnsweringUnderTheStoredNameIsFound) {
    // The last run stored another name (for example from another runtime directory).
    SingleInstance running(Path("older"));
    ASSERT_TRUE(running.Claim("NULL"));

    SingleInstance copy(path);
    EXPECT_FALSE(copy.Claim(running.Name()));
    // A stored name where nothing answers does not keep the program from starting.
    EXPECT_TRUE(copy.Claim(PathToCore(Path("gone"))));
}

} // namespace
} // namespace kvalitor

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
