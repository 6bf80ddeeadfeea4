/*
 * Checks the program's two command-line parsers and WithoutLanguageOption against tables of word
 * lists. Each row gives the words and the CommandLine fields the parse should yield. When the
 * program is to run, its arguments must come back as given, less any language option. When it is
 * not, the printed text must start with the row's prefix and end with a newline, and an error must
 * fit on one line. ParseProgramCommandLine serves the window program; ParseCliCommandLine serves
 * the command tool and takes its usage lines from the caller.
 */
#include <gtest/gtest.h>

#include "platform/CommandLine.h"

namespace kvalitor {
namespace {

using Words = std::vector<std::string>;

// The words as typed, for the trace of a failing row.
std::string Spelled(const Words& words) {
    // Every word is followed by one space, so {"-r", "exam1"} becomes "-r exam1 " and an empty
    // list gives an empty label.
    std::string line;
    for (const auto& w : words)
        line += w + " ";
    return line;
}

// "/r", "-r", "-R" and "r" all run with the words untouched, while "-x" and "--frobnicate" stop
// with exit code 2. Help or version anywhere in the list, even after an exam name, stops with exit
// code 0.
TEST(CommandLine, ProgramOptionsInGnuFormAndTheProgramsOwnWordsUntouched) {
    struct Case {
        Words words;
        bool run;
        int exitCode;
        // It is compared as a prefix, so a row may give the whole first line or only its opening
        // words.
        const char* textStart; // of the printed text, when the program does not run
    } cases[] = {
        {{}, true, 0, ""},
        {{"exam1"}, true, 0, ""},
        {{"/home/u/Exam/Ex 1.EXM"}, true, 0, ""},
        {{"/r"}, true, 0, ""},
        {{"-r"}, true, 0, ""},
        {{"-R"}, true, 0, ""},
        {{"r"}, true, 0, ""},
        {{"/r", "exam1"}, true, 0, ""}, // more than the switch: a file name
        {{"-r", "exam1"}, true, 0, ""},
        {{"--help"}, false, 0, "Usage: kvalitor [OPTION]... [EXAM]\n"},
        {{"-h"}, false, 0, "Usage: kvalitor "},
        {{"exam1", "--help"}, false, 0, "Usage: kvalitor "},
        {{"--version"}, false, 0, "kvalitor (Kvalitor) "},
        {{"-V"}, false, 0, "kvalitor (Kvalitor) "},
        {{"--frobnicate"},
         false,
         2,
         "kvalitor: unrecognized option '--frobnicate'; try 'kvalitor --help'\n"},
        {{"exam1", "-x"}, false, 2, "kvalitor: unrecognized option '-x'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Spelled(c.words));
        const CommandLine line = ParseProgramCommandLine(c.words);
        EXPECT_EQ(line.run, c.run);
        EXPECT_EQ(line.exitCode, c.exitCode);
        if (c.run) {
            // A row that runs needs no text check, so the loop moves on once the arguments match.
            EXPECT_EQ(line.arguments, c.words);
            continue;
        }
        // rfind with start 0 can match only at position 0, so the check passes only when the text
        // begins with the prefix.
        EXPECT_EQ(line.text.rfind(c.textStart, 0), 0u) << line.text;
        EXPECT_EQ(line.text.back(), '\n');
        if (c.exitCode == 2) {
            // The first newline must be the last character, which keeps an unrecognized-option
            // message to exactly one line.
            EXPECT_EQ(line.text.find('\n'), line.text.size() - 1) << "one line";
        }
    }
}

// --lang takes "ru" or "en" as the next word or after '=', anywhere in the list, and is removed
// from the arguments. A missing, empty or other value stops the run with exit code 2.
TEST(CommandLine, LanguageOptionChoosesRussianOrEnglishAndLeavesTheExamName) {
    struct Case {
        Words words;
        int exitCode; // 0: the program runs
        std::string language;
        Words arguments;
    } cases[] = {
        {{"--lang", "ru"}, 0, "ru", {}},
        {{"--lang=en", "exam1"}, 0, "en", {"exam1"}},
        {{"exam1", "--lang", "ru"}, 0, "ru", {"exam1"}},
        {{"-r", "--lang", "ru"}, 0, "ru", {"-r"}}, // still the removal switch
        {{"exam1"}, 0, "", {"exam1"}},
        {{"--lang", "de"}, 2, "", {}},
        {{"--lang"}, 2, "", {}},
        {{"--lang="}, 2, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Spelled(c.words));
        const CommandLine line = ParseProgramCommandLine(c.words);
        // Whether the program runs is derived from the row's exit code rather than stored
        // separately.
        EXPECT_EQ(line.run, c.exitCode == 0);
        EXPECT_EQ(line.exitCode, c.exitCode);
        // Every failing row here is a language error, so only that message's prefix is checked.
        if (!line.run) {
            EXPECT_EQ(line.text.rfind("kvalitor: unknown language", 0), 0u) << line.text;
            continue;
        }
        EXPECT_EQ(line.language, c.language);
        EXPECT_EQ(line.arguments, c.arguments);
        // The standalone remover must agree with the parser: {"exam1", "--lang", "ru"} gives
        // {"exam1"} from both.
        EXPECT_EQ(WithoutLanguageOption(c.words), c.arguments);
    }
    EXPECT_NE(ParseProgramCommandLine({"--help"}).text.find("--lang"), std::string::npos);
}

// Options are read only before the first command word. After it, "--help" and "--upgrade" stay as
// arguments, and a leading "--" is dropped. An empty list or an unknown leading option is a usage
// error with exit code 2.
TEST(CommandLine, CliOptionsComeBeforeTheCommandAndLeaveItsWordsAlone) {
    const Words usage = {"dump FILE.exm [--upgrade]", "check FILE.exm"};
    struct Case {
        Words words;
        bool run;
        int exitCode;
        Words arguments;
        const char* textStart;
    } cases[] = {
        {{"dump", "a.exm", "--upgrade"}, true, 0, {"dump", "a.exm", "--upgrade"}, ""},
        {{"check", "--help"}, true, 0, {"check", "--help"}, ""},
        {{"--", "dump", "x"}, true, 0, {"dump", "x"}, ""},
        {{"--help"}, false, 0, {}, "Usage: kvalitor-cli [OPTION]... COMMAND [ARGUMENT]...\n"},
        {{"--version"}, false, 0, {}, "kvalitor-cli (Kvalitor) "},
        {{}, false, 2, {}, "Usage: kvalitor-cli "},
        {{"--bogus", "dump"},
         false,
         2,
         {},
         "kvalitor-cli: unrecognized option '--bogus'; try 'kvalitor-cli --help'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Spelled(c.words));
        const CommandLine line = ParseCliCommandLine(c.words, usage);
        EXPECT_EQ(line.run, c.run);
        EXPECT_EQ(line.exitCode, c.exitCode);
        EXPECT_EQ(line.arguments, c.arguments);
        // Arguments are compared in every row, so a stopped parse must leave them empty.
        EXPECT_EQ(line.text.rfind(c.textStart, 0), 0u) << line.text;
    }
    // Each usage line passed in is printed under help, indented by two spaces.
    EXPECT_NE(ParseCliCommandLine({"--help"}, usage).text.find("  check FILE.exm\n"),
              std::string::npos);
}

} // namespace
} // namespace kvalitor
