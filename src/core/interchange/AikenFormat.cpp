/*
 * Reads and writes the Aiken quiz text format. ReadAiken walks the trimmed, non-blank lines and
 * gathers a Block of question text and option lines. An answer line or a damaged line hands the
 * block to Finish. Finish either appends a ForeignQuestion or records a note with the block's
 * first line and counts it skipped, then empties the block for the next question. WriteAiken goes
 * the other way, one block per question, and notes what the format cannot carry.
 */
#include "core/interchange/AikenFormat.h"

#include <optional>

#include "core/interchange/InputText.h"

namespace kvalitor {

namespace {

// One option line, split into its capital letter and its trimmed text.
struct OptionLine {
    char letter;
    std::string_view text;
};

std::optional<OptionLine> ParseOption(std::string_view line) {
    // An option is a capital A to Z, then '.' or ')', then the end of the line or a space or tab:
    // "B) Paris" gives B and "Paris", and "B." gives B with empty text, while "b) x" and "B.x" are
    // no option.
    if (line.size() < 2 || line[0] < 'A' || line[0] > 'Z' || (line[1] != '.' && line[1] != ')'))
        return std::nullopt;
    if (line.size() > 2 && line[2] != ' ' && line[2] != '\t')
        return std::nullopt;
    return OptionLine{line[0], TrimSpace(line.substr(2))};
}

// The letters after "ANSWER:", none when the line is no answer line.
std::optional<std::string> ParseAnswerLine(std::string_view line) {
    // Matched case-sensitively at the start of the trimmed line.
    constexpr std::string_view key = "ANSWER:";
    if (!line.starts_with(key))
        return std::nullopt;
    std::string letters;
    for (const char c : line.substr(key.size())) {
        // Letters are upper-cased and spaces, tabs and commas ignored, so "ANSWER: a, C" yields
        // "AC". Any other character yields "?", which names no option and so makes Finish reject
        // the block.
        if (c >= 'A' && c <= 'Z')
            letters += c;
        else if (c >= 'a' && c <= 'z')
            letters += static_cast<char>(c - 'a' + 'A');
        else if (c != ' ' && c != '\t' && c != ',')
            return std::string(1, '?');
    }
    return letters;
}

// The question being gathered: line is the 1-based line of its first text line, and open tells
// whether a question has begun. textLines holds views, which Finish copies into the question's
// text before the block is reset.
struct Block {
    int line = 0;
    std::vector<std::string_view> textLines;
    std::vector<OptionLine> options;
    bool open = false;
};

void Finish(Block& block, const std::optional<std::string>& answer, QuestionSet& set) {
    const std::string line = std::to_string(block.line);
    // Missing options are checked before a missing answer line, so an answer line right after the
    // question text is reported as having no answers.
    if (block.options.empty()) {
        set.notes.push_back({MessageId::ImportNoAnswers, {line}});
        ++set.skipped;
    } else if (!answer) {
        set.notes.push_back({MessageId::ImportNoAnswerLine, {line}});
        ++set.skipped;
    } else {
        ForeignQuestion q;
        q.line = block.line;
        for (std::size_t i = 0; i < block.textLines.size(); ++i) {
            if (i > 0)
                q.text += '\n';
            q.text += block.textLines[i];
        }
        std::string seen;
        // The block is taken only when the answer names at least one letter, no option letter
        // repeats and every answer letter is an option's. Options A and B with "AC" fail on C, and
        // two "A." lines fail on the repeat.
        bool valid = !answer->empty();
        for (const OptionLine& o : block.options) {
            valid = valid && seen.find(o.letter) == std::string::npos;
            seen += o.letter;
            q.answers.push_back({std::string(o.text), answer->find(o.letter) != std::string::npos});
        }
        for (const char c : *answer)
            valid = valid && seen.find(c) != std::string::npos;
        if (!valid) {
            set.notes.push_back({MessageId::ImportUnknownAnswer, {line, *answer}});
            ++set.skipped;
        } else {
            int trueCount = 0;
            for (const ForeignAnswer& a : q.answers)
                trueCount += a.isTrue ? 1 : 0;
            // Exactly one true answer makes the question single-answer; "AC" gives two true
            // answers and a several-answers question.
            q.single = trueCount == 1;
            set.questions.push_back(std::move(q));
        }
    }
    // Reset in every branch, so the caller can start the next question in the same Block.
    block = Block{};
}

} // namespace

QuestionSet ReadAiken(std::string_view text) {
    QuestionSet set;
    Block block;
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = TrimSpace(lines[n]);
        if (line.empty())
            continue;
        // The first non-blank line of a block is always question text, even when it would parse as
        // an option or an answer line.
        if (!block.open) {
            block.open = true;
            block.line = static_cast<int>(n + 1);
            block.textLines.push_back(line);
            continue;
        }
        // An answer line closes the block whatever it holds; Finish decides whether it is usable.
        if (const auto answer = ParseAnswerLine(line)) {
            Finish(block, answer, set);
            continue;
        }
        if (const auto option = ParseOption(line)) {
            block.options.push_back(*option);
        } else if (block.options.empty()) {
            block.textLines.push_back(line);
        } else {
            // Text after the options that is no answer line: the block is damaged; what
            // follows starts the next question.
            Finish(block, std::nullopt, set);
            block.open = true;
            block.line = static_cast<int>(n + 1);
            block.textLines.push_back(line);
        }
    }
    // A block still open at the end has no answer line and is reported through Finish.
    if (block.open)
        Finish(block, std::nullopt, set);
    return set;
}

InterchangeText WriteAiken(const std::vector<ForeignQuestion>& questions) {
    InterchangeText out;
    // Letters run only from A to Z, so options past the 26th are left out and noted below.
    constexpr std::size_t maxOptions = 26;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const ForeignQuestion& q = questions[i];
        const std::string number = std::to_string(i + 1);
        std::string text = q.text;
        // Line breaks become spaces, because a break would end the question line in this format.
        for (char& c : text)
            if (c == '\n')
                c = ' ';
        out.text += std::string(TrimSpace(text)) + "\n";
        std::string letters;
        for (std::size_t k = 0; k < q.answers.size() && k < maxOptions; ++k) {
            const char letter = static_cast<char>('A' + k);
            std::string answer = q.answers[k].text;
            for (char& c : answer)
                if (c == '\n')
                    c = ' ';
            out.text += std::string(1, letter) + ". " + std::string(TrimSpace(answer)) + "\n";
            if (q.answers[k].isTrue)
                letters += letters.empty() ? std::string(1, letter) : std::string(", ") + letter;
        }
        out.text += "ANSWER: " + letters + "\n\n";
        if (q.answers.size() > maxOptions)
            out.notes.push_back({MessageId::ExportTooManyAnswers, {number}});
        if (letters.size() > 1)
            out.notes.push_back({MessageId::ExportSeveralTrue, {number}});
        if (q.picture)
            out.notes.push_back({MessageId::ExportPictureLeftOut, {number}});
    }
    return out;
}

} // namespace kvalitor
