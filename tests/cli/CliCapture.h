// Runs a kvalitor-cli sub-command in-process and keeps what it wrote to each stream.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/CliCommand.h"

namespace kvalitor::testing {

struct CliResult {
    int code;
    std::string out;
    std::string err;
};

inline CliResult RunCli(cli::CliRunner runner, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    cli::CliIo io{out, err};
    const int code = runner(args, io);
    return {code, out.str(), err.str()};
}

// Texts that would drive a terminal, for the fields of files the commands print from.
inline const std::vector<std::string>& HostileTexts() {
    static const std::vector<std::string> texts = {
        "\x1b]0;title\x07", // retitles the terminal
        "\x1b[2J",          // clears the screen
        "\x1b[31mred",      // recolours
        "\xC2\x9B"
        "2J",        // U+009B, the one-character escape
        "\x7f\x08x", // DEL and backspace
    };
    return texts;
}

// The first control character of `text` that is not one of `allowed` (C0, DEL, or C1 written
// as UTF-8), described for a failing check; empty when there is none.
inline std::string ControlCharacterIn(const std::string& text,
                                      const std::string& allowed = "\n\t") {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const bool control =
            ((c < 0x20 || c == 0x7F) && allowed.find(static_cast<char>(c)) == std::string::npos) ||
            (c == 0xC2 && next >= 0x80 && next <= 0x9F);
        if (control)
            return "control character " + std::to_string(c) + " at " + std::to_string(i) +
                   " in: " + text;
    }
    return {};
}

} // namespace kvalitor::testing
