/*
 * Reads and writes the GIFT quiz text format. ReadGift first cuts the lines into chunks, one per
 * question, at blank lines outside answer braces. It tracks brace depth, so a block left open is
 * cut off and marked. ParseChunk then turns each chunk into a ForeignQuestion or names the
 * question type it skips. FindUnescaped, FindUnescapedPair, Unescape and Escape share the
 * Escapable set, so whatever WriteGift escapes reads back as the same character.
 */
#include "core/interchange/GiftFormat.h"

#include <charconv>
#include <optional>

#include "core/interchange/HtmlText.h"
#include "core/interchange/InputText.h"

namespace kvalitor {

namespace {

// Characters a backslash escapes on reading and writing; "\n" is handled on its own as a line
// break.
constexpr std::string_view Escapable = "~=#{}:\\";

// The first of `chars` at or after `from` that no backslash escapes; npos when none.
std::size_t FindUnescaped(std::string_view s, std::string_view chars, std::size_t from = 0) {
    // A backslash skips the next character, so in "a\{b{" the search for '{' finds index 4, not 2.
    for (std::size_t i = from; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (chars.find(s[i]) != std::string_view::npos)
            return i;
    }
    return std::string_view::npos;
}

std::size_t FindUnescapedPair(std::string_view s, std::string_view pair, std::size_t from = 0) {
    // Skips escaped characters in the same way, comparing the whole pair at each unescaped
    // position.
    for (std::size_t i = from; i + 1 < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (s.substr(i, pair.size()) == pair)
            return i;
    }
    return std::string_view::npos;
}

// Escapes resolved, each line trimmed, empty lines at either end dropped.
std::string Unescape(std::string_view s) {
    std::string raw;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash before any other character, or at the very end, is kept along with what
        // follows it.
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char next = s[i + 1];
            if (next == 'n') {
                raw += '\n';
                ++i;
                continue;
            }
            if (Escapable.find(next) != std::string_view::npos) {
                raw += next;
                ++i;
                continue;
            }
        }
        raw += s[i];
    }
    std::string out;
    // Only leading empty lines are skipped here. Empty lines between text lines stay, and trailing
    // ones are removed below: "  a \n\n b " gives "a\n\nb".
    for (const std::string_view line : SplitLines(raw)) {
        const std::string_view t = TrimSpace(line);
        if (out.empty() && t.empty())
            continue;
        if (!out.empty())
            out += '\n';
        out += t;
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// A question's raw lines joined with line breaks, and the 1-based line where it starts.
struct Chunk {
    int line = 0;
    std::string text;
};

// Matches T, TRUE, F or FALSE in any case; value is set only on a match.
bool IsTrueFalse(std::string_view word, bool& value) {
    std::string upper;
    for (const char c : word)
        upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper == "T" || upper == "TRUE") {
        value = true;
        return true;
    }
    if (upper == "F" || upper == "FALSE") {
        value = false;
        return true;
    }
    return false;
}

// ParseChunk sets exactly one of these: the question, or the type name used in the skip note.
struct Parsed {
    std::optional<ForeignQuestion> question;
    const char* skippedType = nullptr;
};

Parsed ParseChunk(const Chunk& chunk) {
    std::string_view s = chunk.text;
    Parsed result;
    ForeignQuestion q;
    q.line = chunk.line;
    std::size_t pos = 0;
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t' || s[pos] == '\n'))
        ++pos;
    // A title needs a closing unescaped "::"; without one nothing is consumed and the "::" stays
    // in the text.
    if (s.substr(pos, 2) == "::") {
        const std::size_t end = FindUnescapedPair(s, "::", pos + 2);
        if (end != std::string_view::npos) {
            q.title = Unescape(s.substr(pos + 2, end - pos - 2));
            pos = end + 2;
        }
    }
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t' || s[pos] == '\n'))
        ++pos;
    bool html = false;
    if (s.substr(pos, 1) == "[") {
        const std::size_t end = s.find(']', pos);
        // A format tag counts only within 20 characters and only as one of the four names. Text
        // tagged html or moodle goes through HtmlToText; plain and markdown text is kept as it is.
        if (end != std::string_view::npos && end - pos <= 20) {
            const std::string_view format = s.substr(pos + 1, end - pos - 1);
            if (format == "html" || format == "moodle" || format == "plain" ||
                format == "markdown") {
                html = format == "html" || format == "moodle";
                pos = end + 1;
            }
        }
    }
    const std::size_t open = FindUnescaped(s, "{", pos);
    // Text with no answer block is a description and is skipped.
    if (open == std::string_view::npos) {
        result.skippedType = "description";
        return result;
    }
    const std::size_t close = FindUnescaped(s, "}", open + 1);
    const auto asText = [html](std::string_view raw) {
        const std::string t = Unescape(raw);
        return html ? HtmlToText(t) : t;
    };
    const std::string before = asText(s.substr(pos, open - pos));
    const std::string after = asText(s.substr(close + 1));
    // Text on both sides of the block makes a fill-in question: "Capital {=Paris ~Rome} of France"
    // gives "Capital _____ of France".
    q.text = after.empty() ? before : before + " _____ " + after;

    std::string_view block = s.substr(open + 1, close - open - 1);
    // General feedback after "####" belongs to no answer.
    if (const std::size_t general = FindUnescapedPair(block, "####");
        general != std::string_view::npos)
        block = block.substr(0, general);
    std::string_view body = block;
    while (!body.empty() && (body.front() == '\n' || body.front() == ' ' || body.front() == '\t'))
        body.remove_prefix(1);
    while (!body.empty() && (body.back() == '\n' || body.back() == ' ' || body.back() == '\t'))
        body.remove_suffix(1);
    // An empty block "{}" is an essay.
    if (body.empty()) {
        result.skippedType = "essay";
        return result;
    }
    if (body.front() == '#') {
        result.skippedType = "numerical";
        return result;
    }
    {
        const std::size_t feedback = FindUnescaped(body, "#");
        bool value = false;
        // Only the text before the first feedback mark is tested. "{T#Right}" makes True the true
        // answer and False the other, as a single-answer question.
        if (IsTrueFalse(TrimSpace(body.substr(0, feedback)), value)) {
            q.answers = {{"True", value}, {"False", !value}};
            q.single = true;
            result.question = std::move(q);
            return result;
        }
    }
    // An unescaped "->" means matching pairs.
    if (FindUnescapedPair(body, "->") != std::string_view::npos) {
        result.skippedType = "matching";
        return result;
    }
    bool anyWrongMarker = false;
    bool weighted = false;
    // Each answer runs from one unescaped '=' or '~' to the next. Its feedback after '#' is cut
    // off before the weight and text are read.
    std::size_t at = FindUnescaped(body, "=~");
    while (at != std::string_view::npos) {
        const char marker = body[at];
        const std::size_t next = FindUnescaped(body, "=~", at + 1);
        std::string_view piece = body.substr(
            at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
        if (const std::size_t feedback = FindUnescaped(piece, "#");
            feedback != std::string_view::npos)
            piece = piece.substr(0, feedback);
        // The weight starts at 100 for '=' and 0 for '~', and a leading "%n%" replaces it; text
        // that stod cannot read counts as 0. Only a positive weight on '~' marks the question
        // weighted.
        double weight = marker == '=' ? 100.0 : 0.0;
        const std::string_view lead = TrimSpace(piece);
        if (lead.starts_with('%')) {
            const std::size_t end = lead.find('%', 1);
            if (end != std::string_view::npos) {
                const std::string number(lead.substr(1, end - 1));
                try {
                    weight = std::stod(number);
                } catch (...) {
                    weight = 0.0;
                }
                if (marker == '~')
                    weighted = weighted || weight > 0.0;
                piece = lead.substr(end + 1);
            }
        }
        anyWrongMarker = anyWrongMarker || marker == '~';
        // '=' is true whatever its weight; '~' is true only with a positive weight.
        q.answers.push_back({Unescape(piece), marker == '=' || weight > 0.0});
        at = next;
    }
    // A body with text but no '=' or '~' marker yields no answers and is skipped as an essay.
    if (q.answers.empty()) {
        result.skippedType = "essay";
        return result;
    }
    // Answers given only with '=' form a short-answer question, as in "{=Paris =paris}".
    if (!anyWrongMarker) {
        result.skippedType = "short answer";
        return result;
    }
    int trueCount = 0;
    for (const ForeignAnswer& a : q.answers)
        trueCount += a.isTrue ? 1 : 0;
    // A weighted question has several answers even when only one weight is positive: "~%50%A
    // ~%50%B ~%-100%C" makes A and B true and single false, while "=A ~B" gives single. '~'
    // answers with no positive weight give no true answer and still count as single.
    q.single = !weighted && trueCount <= 1;
    result.question = std::move(q);
    return result;
}

} // namespace

InterchangeReadResult ReadGift(std::string_view text) {
    QuestionSet set;
    struct Piece {
        Chunk chunk;
        // The line of an answer block never closed; the question is skipped.
        int unclosedAt = 0;
    };
    std::vector<Piece> pieces;
    Chunk current;
    // Brace depth over the lines read so far; openLine is the 1-based line where the current
    // outermost block opened.
    int depth = 0;
    int openLine = 0;
    const std::vector<std::string_view> lines = SplitLines(text);
    // The question whose block opened on `openLine` is never closed: it ends at the first blank
    // line after that line, and reading goes on from there. No brace lies between that line and
    // the one where the fault shows, so a line is read again at most once.
    const auto skipUnclosed = [&](std::size_t& n) {
        pieces.push_back({std::move(current), openLine});
        current = Chunk{};
        depth = 0;
        n = static_cast<std::size_t>(openLine);
        while (n < lines.size() && !TrimSpace(lines[n]).empty())
            ++n;
    };
    std::size_t n = 0;
    for (;;) {
        for (; n < lines.size(); ++n) {
            const std::string_view line = lines[n];
            const std::string_view trimmed = TrimSpace(line);
            // Comment lines are dropped even inside an answer block, while $CATEGORY lines are
            // dropped only outside one.
            if (trimmed.starts_with("//"))
                continue;
            if (depth == 0 && trimmed.starts_with("$CATEGORY:"))
                continue;
            // A blank line ends a question only at depth 0; inside a block it stays part of the
            // chunk.
            if (trimmed.empty() && depth == 0) {
                if (!TrimSpace(current.text).empty())
                    pieces.push_back({std::move(current)});
                current = Chunk{};
                continue;
            }
            if (current.text.empty())
                current.line = static_cast<int>(n + 1);
            else
                current.text += '\n';
            current.text += line;
            bool unclosed = false;
            for (std::size_t i = 0; i < line.size() && !unclosed; ++i) {
                // Escaped braces do not count, and a '}' with no open block is ignored.
                if (line[i] == '\\') {
                    ++i;
                } else if (line[i] == '{') {
                    if (depth == 0)
                        openLine = static_cast<int>(n + 1);
                    ++depth;
                    // A second '{' before the first one closes means the first block was never
                    // closed.
                    unclosed = depth > 1;
                } else if (line[i] == '}' && depth > 0) {
                    --depth;
                }
            }
            // Inside the loop the skip leaves n on the blank line, which the loop's ++n then
            // passes.
            if (unclosed)
                skipUnclosed(n);
        }
        // Reaching the end still inside a block means it was never closed: skip it and read on
        // from the blank line after it.
        if (depth == 0)
            break;
        skipUnclosed(n);
    }
    if (!TrimSpace(current.text).empty())
        pieces.push_back({std::move(current)});
    for (const Piece& piece : pieces) {
        const std::string line = std::to_string(piece.chunk.line);
        // A block never closed gives a note with the chunk's first line and the line where the
        // block opened.
        if (piece.unclosedAt > 0) {
            set.notes.push_back(
                {MessageId::ImportUnclosedBrace, {line, std::to_string(piece.unclosedAt)}});
            ++set.skipped;
            continue;
        }
        Parsed parsed = ParseChunk(piece.chunk);
        if (parsed.question) {
            set.questions.push_back(std::move(*parsed.question));
        } else {
            set.notes.push_back({MessageId::ImportTypeSkipped, {line, parsed.skippedType}});
            ++set.skipped;
        }
    }
    return set;
}

namespace {

// Undoes Unescape: line breaks become "\n" and each Escapable character gets a backslash, so "a=b"
// is written "a\=b".
std::string Escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (Escapable.find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace

InterchangeText WriteGift(const std::vector<ForeignQuestion>& questions) {
    InterchangeText out;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const ForeignQuestion& q = questions[i];
        const std::string number = std::to_string(i + 1);
        // An empty title becomes "Q" plus the question's 1-based number.
        const std::string title = q.title.empty() ? "Q" + number : q.title;
        out.text += "::" + Escape(title) + ":: " + Escape(q.text) + " {\n";
        int trueCount = 0;
        for (const ForeignAnswer& a : q.answers)
            trueCount += a.isTrue ? 1 : 0;
        // A several-answers question, or any with more than one true answer, is written with
        // weights. Each true answer gets the share EqualShare gives for trueCount, and each wrong
        // one gets -100. Otherwise '=' marks true answers and '~' wrong ones.
        const bool several = !q.single || trueCount > 1;
        for (const ForeignAnswer& a : q.answers) {
            if (!several)
                out.text += a.isTrue ? "\t=" : "\t~";
            else
                out.text += a.isTrue ? "\t~%" + EqualShare(trueCount) + "%" : "\t~%-100%";
            out.text += Escape(a.text) + "\n";
        }
        out.text += "}\n\n";
        if (q.picture)
            out.notes.push_back({MessageId::ExportPictureLeftOut, {number}});
    }
    return out;
}

} // namespace kvalitor
