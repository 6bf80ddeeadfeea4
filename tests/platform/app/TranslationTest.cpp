#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Translation.h"

namespace kvalitor {
namespace {

TEST(Translation, ProgramKeepsItsOwnTextsWithoutAUsableCatalog) {
    QTemporaryDir empty;
    QTemporaryDir damaged;
    QFile bad(QDir(damaged.path()).filePath(QStringLiteral("russres.qm")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a catalog");
    bad.close();

    Translation translation({empty.path(), damaged.path()});
    EXPECT_FALSE(translation.Load());
    translation.Release(); // harmless when nothing was loaded
    EXPECT_EQ(QCoreApplication::translate("MainFrame", "Exam On"), QStringLiteral("Exam On"));
}

} // namespace
} // namespace kvalitor
