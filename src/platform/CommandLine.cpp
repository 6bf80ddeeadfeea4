/*
 * Parses the command lines of the GUI program and of kvalitor-cli into a CommandLine: whether to
 * run, an exit code, a text to print, the words to pass on and the language. For the GUI, the
 * language option is pulled out and validated first, and a lone removal switch passes straight
 * through. CLI11 then only checks for help, version and unknown options; the words go on
 * unchanged. For the CLI, CLI11 reads options up to the first command word and hands everything
 * from there back as the command. A wrong option gives exit code 2 and a one-line complaint.
 */
#include "platform/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <optional>

namespace kvalitor {

namespace {

// Names the given word in quotes and points to --help; callers pass the first word when CLI11
// throws.
std::string Complaint(const std::string& program, const std::string& word) {
    return program + ": unrecognized option '" + word + "'; try '" + program + " --help'\n";
}

bool IsOption(const std::string& word) {
    // A lone '-' is not an option, and neither is any word not starting with a dash, such as '/r'.
    return word.size() >= 2 && word[0] == '-';
}

// CLI11 wants argv in reverse order for its vector interface.
std::vector<std::string> Reversed(std::vector<std::string> words) {
    std::reverse(words.begin(), words.end());
    return words;
}

const char* const ProgramHelp =
    "Usage: kvalitor [OPTION]... [EXAM]\n"
    "Write multiple-choice exams and take them.\n"
    "\n"
    "With EXAM, open that exam and start an attempt on it. EXAM is looked for, without\n"
    "regard to case and with \".exm\" added when missing, in its own directory, the current\n"
    "directory and the exam directory.\n"
    "\n"
    "  -r, /r, r      remove the program's settings and its desktop registration (refused\n"
    "                 while an administrator password is set)\n"
    "      --lang=LANG  the language of the windows: ru (Russian) or en (English); without\n"
    "                 it the locale (LANG, LC_MESSAGES) chooses\n"
    "  -h, --help     display this help and exit\n"
    "  -V, --version  output version information and exit\n"
    "\n"
    "Qt's own options (for example -platform vnc:port=5900) are accepted too.\n"
    "\n"
    "Exit status: 0 when the program ran, 2 for a wrong option.\n"
    "Full documentation: man kvalitor\n";

constexpr const char* LanguageOption = "--lang";

// The value of the language option at `words[i]`, advancing `i` past a separate value; none
// when the word is not the option. A missing value gives an empty one.
std::optional<std::string> LanguageAt(const std::vector<std::string>& words, std::size_t& i) {
    // '--lang=en' yields 'en'. '--lang en' yields 'en' and moves i onto 'en'. A final '--lang'
    // yields an empty value, which the parser then refuses as an unknown language.
    const std::string& w = words[i];
    const std::string prefix = std::string(LanguageOption) + "=";
    if (w.rfind(prefix, 0) == 0)
        return w.substr(prefix.size());
    if (w != LanguageOption)
        return std::nullopt;
    if (i + 1 < words.size())
        return words[++i];
    return std::string();
}

} // namespace

// The value of a separate '--lang ru' is skipped along with the option, because LanguageAt
// advances i. Example: {'--lang','en','exam'} leaves {'exam'}.
std::vector<std::string> WithoutLanguageOption(const std::vector<std::string>& words) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!LanguageAt(words, i))
            rest.push_back(words[i]);
    }
    return rest;
}

std::string VersionText(const std::string& program) {
    return program + " (Kvalitor) " KVALITOR_VERSION "\n"
                     "Copyright (C) Dravelin Kvalitor.\n";
}

CommandLine ParseProgramCommandLine(const std::vector<std::string>& given) {
    const std::string program = "kvalitor";
    CommandLine result;
    // With a repeated language option, the last valid value wins; the first invalid one stops
    // parsing with exit 2.
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (std::optional<std::string> lang = LanguageAt(given, i)) {
            if (*lang != "ru" && *lang != "en")
                return {false,
                        2,
                        program + ": unknown language '" + *lang + "' (ru or en); try '" + program +
                            " --help'\n",
                        {},
                        {}};
            result.language = *lang;
        }
    }
    const std::vector<std::string> words = WithoutLanguageOption(given);
    // The removal switch in any of its forms is the program's, not an option of ours.
    if (words.size() == 1) {
        std::string w = words[0];
        std::transform(w.begin(), w.end(), w.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (w == "-r" || w == "/r" || w == "r") {
            result.arguments = words;
            return result;
        }
    }
    CLI::App app;
    app.set_help_flag();
    // Unknown words are collected instead of thrown, then checked one by one below.
    app.allow_extras();
    bool help = false, version = false, removal = false;
    std::vector<std::string> files;
    app.add_flag("-h,--help", help);
    app.add_flag("-V,--version", version);
    // Registered so CLI11 accepts '-r' or '-R' among other words instead of leaving it in
    // remaining(), where it would be refused.
    app.add_flag("-r,-R", removal); // beside a file name it is no switch (see above)
    // Positional words are taken here, so they are not reported as extras.
    app.add_option("exam", files);
    try {
        app.parse(Reversed(words));
    } catch (const CLI::ParseError&) {
        // Any CLI11 parse error gives exit 2, naming the first word, or an empty name when there
        // are no words.
        return {false, 2, Complaint(program, words.empty() ? std::string() : words[0]), {}, {}};
    }
    // An extra that looks like an option, such as '--bogus', is refused; non-option extras are let
    // through.
    for (const std::string& extra : app.remaining()) {
        if (IsOption(extra))
            return {false, 2, Complaint(program, extra), {}, {}};
    }
    // Help wins over version when both are given.
    if (help)
        return {false, 0, ProgramHelp, {}, {}};
    if (version)
        return {false, 0, VersionText(program), {}, {}};
    result.arguments = words; // the program's own rules read the words as they were given
    return result;
}

CommandLine ParseCliCommandLine(const std::vector<std::string>& words,
                                const std::vector<std::string>& commandUsage) {
    const std::string program = "kvalitor-cli";
    std::string help = "Usage: kvalitor-cli [OPTION]... COMMAND [ARGUMENT]...\n"
                       "Read, check, build and score exams of Kvalitor without a window.\n"
                       "\n"
                       "Commands:\n";
    for (const std::string& usage : commandUsage)
        help += "  " + usage + "\n";
    help += "\n"
            "  -h, --help     display this help and exit\n"
            "  -V, --version  output version information and exit\n"
            "\n"
            "Exit status: 0 on success, 1 when a command fails, 2 for a wrong command line.\n"
            "Full documentation: man kvalitor-cli\n";

    CLI::App app;
    app.set_help_flag();
    // Option parsing stops at the first positional word; that word and everything after it stay in
    // remaining().
    app.prefix_command(); // everything from the command on belongs to the command
    bool wantHelp = false, version = false;
    app.add_flag("-h,--help", wantHelp);
    app.add_flag("-V,--version", version);
    try {
        app.parse(Reversed(words));
    } catch (const CLI::ParseError&) {
        return {false, 2, Complaint(program, words.empty() ? std::string() : words[0]), {}, {}};
    }
    std::vector<std::string> rest = app.remaining();
    // A leading '--' separates the options from a command that begins with a dash, and it is
    // dropped. Any other leading word starting with a dash is refused.
    if (!rest.empty() && IsOption(rest.front()) && rest.front() != "--")
        return {false, 2, Complaint(program, rest.front()), {}, {}};
    if (!rest.empty() && rest.front() == "--")
        rest.erase(rest.begin());
    if (wantHelp)
        return {false, 0, help, {}, {}};
    if (version)
        return {false, 0, VersionText(program), {}, {}};
    // With no command, the help text comes back with exit 2, as for a wrong command line.
    if (rest.empty())
        return {false, 2, help, {}, {}};
    return {true, 0, {}, rest, {}};
}

} // namespace kvalitor
