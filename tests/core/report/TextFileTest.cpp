#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/report/TempDir.h"
#include "core/report/TextFile.h"
#include "fakes/FullDisk.h"
#include "fakes/Processes.h"
#include "fakes/ScriptedShell.h"

using namespace kvalitor;
using kvalitor::testing::ReadBytes;
using kvalitor::testing::TempDir;
using kvalitor::testing::WriteBytes;

TEST(TextFile, AppendsInTextModeKeepingWhatIsThere) {
    TempDir dir;
    fakes::ScriptedShell shell;
    const std::string p = dir / "Lind.txt";
    WriteBytes(p, "old\r\n");
    ASSERT_TRUE(WriteTextFile(shell, p, "a\nb\tc \n\n", false));
    ASSERT_TRUE(WriteTextFile(shell, p, "\r\nd", false));
    // Every line feed gets its carriage return, also one that already follows one.
    EXPECT_EQ(ReadBytes(p), "old\r\na\r\nb\tc \r\n\r\n\r\r\nd");
    EXPECT_TRUE(shell.messages.empty());
}

TEST(TextFile, TruncateStartsTheFileAnew) {
    TempDir dir;
    fakes::ScriptedShell shell;
    const std::string p = dir / "exam.txt";
    WriteBytes(p, std::string(70000, 'x'));
    ASSERT_TRUE(WriteTextFile(shell, p, "q\n", true));
    EXPECT_EQ(ReadBytes(p), "q\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "exam.1.txt"));
}

TEST(TextFile, ALargeTextIsWrittenWholeInTextMode) {
    TempDir dir;
    fakes::ScriptedShell shell;
    const std::string p = dir / "export.txt";
    // Lines of every length from 0 to 299 several times over, so line feeds fall at and around
    // every 64 KiB mark of the text, ending with a line without its line feed.
    std::string text, expected;
    for (int round = 0; text.size() < 300'000; ++round) {
        for (int length = 0; length < 300; ++length) {
            const std::string line(static_cast<std::size_t>(length),
                                   static_cast<char>('a' + round % 26));
            text += line + "\n";
            expected += line + "\r\n";
        }
    }
    text += "end";
    expected += "end";
    ASSERT_TRUE(WriteTextFile(shell, p, text, true));
    EXPECT_EQ(ReadBytes(p), expected);
}

TEST(TextFile, EmptyPathOrTextWritesNothingAndSaysNothing) {
    TempDir dir;
    fakes::ScriptedShell shell;
    EXPECT_FALSE(WriteTextFile(shell, "", "text", false));
    EXPECT_FALSE(WriteTextFile(shell, dir / "a.txt", "", false));
    EXPECT_FALSE(WriteTextFile(shell, dir / "b.txt", "", true));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "b.txt"));
    EXPECT_TRUE(shell.messages.empty());
}

TEST(TextFile, FailureShowsTheErrorBox) {
    TempDir dir;
    for (bool truncate : {false, true}) {
        fakes::ScriptedShell shell;
        EXPECT_FALSE(WriteTextFile(shell, dir / "missing/dir/x.txt", "t", truncate));
        ASSERT_EQ(shell.messages.size(), 1u);
        EXPECT_EQ(shell.messages[0].text, "Error at create file.");
        EXPECT_EQ(shell.messages[0].caption, "Error");
        EXPECT_EQ(shell.messages[0].buttons, MessageButtons::Ok);
    }
}

// A pipe where the file should be fails at once (opening it would wait for a reader), and a disk
// that fills up half-way keeps the previous file whole: the new one is written aside first.
TEST(TextFile, APipeOrAFullDiskFailsAndKeepsWhatWasThere) {
    TempDir dir;
    const std::string pipe = dir / "Lind.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string kept = dir / "exam.txt";
    WriteBytes(kept, "previous export\r\n");
    const std::string large(4096, 'q');
    struct Case {
        std::string path;
        bool truncate;
    } cases[] = {{pipe, false}, {pipe, true}, {kept, true}, {kept, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.truncate ? " anew" : " appended"));
        fakes::ScriptedShell shell;
        {
            fakes::FullDisk full(1024);
            EXPECT_FALSE(WriteTextFile(shell, c.path, large, c.truncate));
        }
        ASSERT_EQ(shell.messages.size(), 1u);
        EXPECT_EQ(shell.messages[0].text, "Error at create file.");
    }
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_EQ(ReadBytes(kept), "previous export\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 2);
}

// A full report file is kept whole under the next free number and a new one is started.
TEST(TextFile, FullFileIsMovedAsideNeverOverwritten) {
    struct Case {
        long long size;
        std::vector<std::string> alreadyAside;
        std::string expectedAside; // empty: appended in place
    };
    const Case cases[] = {
        {FullReportFileSize - 1, {}, ""},
        {FullReportFileSize, {}, "Lind.1.txt"},
        {FullReportFileSize + 5000, {"Lind.1.txt"}, "Lind.2.txt"},
        {FullReportFileSize, {"Lind.2.txt"}, "Lind.1.txt"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        fakes::ScriptedShell shell;
        const std::string p = dir / "Lind.txt";
        const std::string old(static_cast<std::size_t>(c.size), 'r');
        WriteBytes(p, old);
        for (const auto& name : c.alreadyAside)
            WriteBytes(dir / name, "earlier");
        ASSERT_TRUE(WriteTextFile(shell, p, "new\n", false)) << c.size;
        if (c.expectedAside.empty()) {
            EXPECT_EQ(ReadBytes(p), old + "new\r\n");
        } else {
            EXPECT_EQ(ReadBytes(p), "new\r\n");
            EXPECT_EQ(ReadBytes(dir / c.expectedAside), old) << c.expectedAside;
        }
        for (const auto& name : c.alreadyAside)
            EXPECT_EQ(ReadBytes(dir / name), "earlier");
        EXPECT_TRUE(shell.messages.empty());
    }
}

// Thirty candidates finish at the same moment, each process appending its report to one shared
// file: every report is there once and whole, across the files the 62000-byte roll-over makes,
// and no file was moved aside before it was full.
TEST(TextFile, ReportsAppendedAtOnceByManyProcessesAreAllKeptWhole) {
    TempDir dir;
    const std::string p = dir / "Report.txt";
    constexpr int Writers = 30;
    // About 5000 bytes each: thirty of them cross the roll-over twice.
    const auto report = [](int i) {
        std::string text = "Candidate " + std::to_string(i) + " begins\n";
        for (int line = 0; line < 60; ++line)
            text += std::string(80, static_cast<char>('a' + i % 26)) + "\n";
        return text + "Candidate " + std::to_string(i) + " ends\n";
    };
    const std::vector<int> codes = fakes::RunTogether(Writers, [&](int i) {
        fakes::ScriptedShell shell;
        return WriteTextFile(shell, p, report(i), false) && shell.messages.empty();
    });
    for (int i = 0; i < Writers; ++i)
        EXPECT_EQ(codes[static_cast<std::size_t>(i)], 0) << "writer " << i;

    std::map<std::string, int> seen; // each report's text-mode bytes, and how often it was found
    for (int i = 0; i < Writers; ++i)
        seen[ToTextMode(report(i))] = 0;
    std::vector<std::string> files = {p};
    for (int n = 1; std::filesystem::exists(dir / ("Report." + std::to_string(n) + ".txt")); ++n)
        files.push_back(dir / ("Report." + std::to_string(n) + ".txt"));
    ASSERT_GE(files.size(), 3u);
    for (std::size_t f = 0; f < files.size(); ++f) {
        std::string bytes = ReadBytes(files[f]);
        if (f > 0) { // a file moved aside had reached the size
            EXPECT_GE(static_cast<long long>(bytes.size()), FullReportFileSize) << files[f];
        }
        // The file is nothing but whole reports, one after another.
        while (!bytes.empty()) {
            auto found = seen.end();
            for (auto it = seen.begin(); it != seen.end(); ++it)
                if (bytes.compare(0, it->first.size(), it->first) == 0)
                    found = it;
            ASSERT_NE(found, seen.end()) << files[f] << " holds a torn report";
            ++found->second;
            bytes.erase(0, found->first.size());
        }
    }
    for (const auto& [text, count] : seen)
        EXPECT_EQ(count, 1) << text.substr(0, 14);
}
