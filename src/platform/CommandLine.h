// The options both programs answer in the usual GNU form: --help and --version print to the
// standard output and end the program with status 0; an option neither program knows gives a
// one-line complaint on the standard error and status 2. Everything else is left to the program:
// the removal switch ("/r", "-r", "r") and the exam file name keep their meaning.
#pragma once

#include <string>
#include <vector>

namespace kvalitor {

struct CommandLine {
    bool run = true;                    // false: print `text` and end with `exitCode`
    int exitCode = 0;                   // 0: `text` goes to the standard output, else to errors
    std::string text;                   // help, version or the complaint, with its line end
    std::vector<std::string> arguments; // for the program: the words it works on
    std::string language;               // --lang: "ru" or "en"; empty for the user's locale
};

// kvalitor [OPTION]... [EXAM]; --lang LANG (or --lang=LANG) is taken out of the arguments.
CommandLine ParseProgramCommandLine(const std::vector<std::string>& words);

// kvalitor-cli [OPTION]... COMMAND [ARGUMENT]...; `commandUsage` holds one line per command.
// `arguments` is the command and its words, untouched.
CommandLine ParseCliCommandLine(const std::vector<std::string>& words,
                                const std::vector<std::string>& commandUsage);

// The words without the language option and its value (as ParseProgramCommandLine reads it).
std::vector<std::string> WithoutLanguageOption(const std::vector<std::string>& words);

// "NAME (Kvalitor) VERSION" and the copyright lines.
std::string VersionText(const std::string& program);

} // namespace kvalitor
