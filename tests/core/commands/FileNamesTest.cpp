/*
 * Tests the file name helpers: upper-casing names, letters outside ASCII included; adding a
 * default extension; testing an extension regardless of case; splitting and joining paths; and
 * finding a file in a folder by its upper-case name. All but the last test are pure string checks.
 * The lookup test builds real files and a directory in a ScratchDir that is removed when the test
 * ends.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/commands/ExamFixture.h"
#include "core/format/FileNames.h"

namespace kvalitor {
namespace {

TEST(FileNames, UpperCaseOfNames) {
    // Names are UTF-8 bytes; characters with no upper case pass through unchanged, as the last row
    // shows.
    struct Case {
        const char* name;
        const char* upper;
    } cases[] = {
        {"exam1.exm", "EXAM1.EXM"},
        {"Mixed_Case-2.Exm", "MIXED_CASE-2.EXM"},
        {"\xD1\x84\xD0\xB8\xD0\xB7\xD0\xB8\xD0\xBA\xD0\xB0.exm", // физика
         "\xD0\xA4\xD0\x98\xD0\x97\xD0\x98\xD0\x9A\xD0\x90.EXM"},
        {"\xD1\x91\xD0\xB6", "\xD0\x81\xD0\x96"},           // ёж
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},         // été
        {"\xC3\xB7\xE2\x82\xACx", "\xC3\xB7\xE2\x82\xACX"}, // ÷€x: not letters to change
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpperFileName(c.name), c.upper) << c.name;
}

// A name typed without an extension gets the default one; a name with any extension, or a
// folder's dot, keeps what was typed.
TEST(FileNames, ADefaultExtensionOnlyWhereTheNameHasNone) {
    // Only the last path component is looked at: the dot in the "t.v2" folder does not count, a
    // name that only starts with a dot counts as having no extension, and a path ending in a slash
    // gets nothing added.
    struct Case {
        const char* typed;
        const char* path;
    } cases[] = {
        {"/home/t/class", "/home/t/class.csv"},     {"class", "class.csv"},
        {"/home/t/class.csv", "/home/t/class.csv"}, {"/home/t/class.CSV", "/home/t/class.CSV"},
        {"/home/t/class.txt", "/home/t/class.txt"}, {"/home/t.v2/class", "/home/t.v2/class.csv"},
        {"/home/t/.hidden", "/home/t/.hidden.csv"}, {"/home/t/", "/home/t/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithDefaultExtension(c.typed, "csv"), c.path) << c.typed;
}

TEST(FileNames, ExtensionIsLookedForInUpperCaseAndNeedsAName) {
    // Both sides are compared in upper case and the whole extension must match, so "a.htm" is not
    // ".html". ".exm" alone has no name before the dot, and in "x.exm.txt" only ".txt" counts.
    struct Case {
        const char* name;
        const char* extension;
        bool has;
    } cases[] = {
        {"exam", ".exm", false},       {"exam.exm", ".exm", true},  {"exam.EXM", ".exm", true},
        {".exm", ".exm", false},       {"a.html", ".html", true},   {"a.htm", ".html", false},
        {"report.txt", ".exm", false}, {"x.exm.txt", ".txt", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasExtension(c.name, c.extension), c.has) << c.name << " " << c.extension;
}

TEST(FileNames, PathParts) {
    EXPECT_EQ(FileNameOf("/a/b/c.exm"), "c.exm");
    EXPECT_EQ(FileNameOf("c.exm"), "c.exm");
    EXPECT_EQ(DirectoryOf("/a/b/c.exm"), "/a/b");
    // A bare file name has an empty directory, not ".".
    EXPECT_EQ(DirectoryOf("c.exm"), "");
    EXPECT_EQ(JoinPath("/a", "c.exm"), "/a/c.exm");
}

TEST(FileNames, LookUpIgnoresCaseAndSkipsDirectories) {
    testing::ScratchDir dir;
    // A directory whose name matches an exam must not be returned, so the EXAM2 lookup below finds
    // nothing.
    std::filesystem::create_directories(dir.path / "EXAM2.exm");
    testing::WriteBytes(dir / "Exam1.exm", "x");
    testing::WriteBytes(dir / "exam3.EXM", "x");
    testing::WriteBytes(dir / "notes.txt", "x");
    const std::string d = dir.path.string();
    // The result is the name as spelled on disk. The third argument limits which extension
    // qualifies, so notes.txt is found only with ".txt", and a missing folder yields nullopt
    // rather than an error.
    EXPECT_EQ(FindFileNoCase(d, "EXAM1.EXM", ".exm"), "Exam1.exm");
    EXPECT_EQ(FindFileNoCase(d, "EXAM3.EXM", ".exm"), "exam3.EXM");
    EXPECT_EQ(FindFileNoCase(d, "EXAM2.EXM", ".exm"), std::nullopt);
    EXPECT_EQ(FindFileNoCase(d, "NOTES.TXT", ".exm"), std::nullopt);
    EXPECT_EQ(FindFileNoCase(d, "NOTES.TXT", ".txt"), "notes.txt");
    EXPECT_EQ(FindFileNoCase(d + "/missing", "EXAM1.EXM", ".exm"), std::nullopt);
}

} // namespace
} // namespace kvalitor
