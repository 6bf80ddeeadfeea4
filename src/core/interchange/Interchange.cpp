/*
 * Dispatches between the Aiken, GIFT and Moodle XML readers and writers. GuessFormat tries the
 * extension first, then the content. ReadQuestions applies the size limit and passes Aiken and
 * GIFT input through InputAsUtf8, while Moodle XML gets the raw bytes for expat to decode.
 * EqualShare computes the fractions the Moodle XML writer gives the true answers of
 * several-answers questions.
 */
#include "core/interchange/Interchange.h"

#include "core/interchange/AikenFormat.h"
#include "core/interchange/GiftFormat.h"
#include "core/interchange/InputText.h"
#include "core/interchange/MoodleXml.h"

namespace kvalitor {

namespace {

// Only the part after the last slash or backslash is searched, so a dot in a folder name is no
// extension: "a.b/quiz" gives "".
std::string LowerExtension(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    std::string ext(dot == std::string_view::npos ? "" : name.substr(dot + 1));
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

} // namespace

std::optional<InterchangeFormat> FormatFromName(std::string_view name) {
    if (name == "aiken")
        return InterchangeFormat::Aiken;
    if (name == "gift")
        return InterchangeFormat::Gift;
    if (name == "moodle" || name == "xml")
        return InterchangeFormat::MoodleXml;
    return std::nullopt;
}

std::optional<InterchangeFormat> GuessFormat(std::string_view path, std::string_view bytes) {
    const std::string ext = LowerExtension(path);
    if (ext == "gift")
        return InterchangeFormat::Gift;
    if (ext == "xml")
        return InterchangeFormat::MoodleXml;
    // Content decides; only the start is looked at.
    const std::string_view head = bytes.substr(0, 1 << 16);
    std::string_view start = head;
    if (start.starts_with("\xEF\xBB\xBF"))
        start.remove_prefix(3);
    while (!start.empty() && (start.front() == ' ' || start.front() == '\t' ||
                              start.front() == '\r' || start.front() == '\n'))
        start.remove_prefix(1);
    if (start.starts_with("<?xml") || start.starts_with("<quiz"))
        return InterchangeFormat::MoodleXml;
    for (const std::string_view line : SplitLines(head))
        if (TrimSpace(line).starts_with("ANSWER:"))
            return InterchangeFormat::Aiken;
    if (head.find('{') != std::string_view::npos && head.find('}') != std::string_view::npos)
        return InterchangeFormat::Gift;
    return std::nullopt;
}

const char* FormatExtension(InterchangeFormat format) {
    switch (format) {
    case InterchangeFormat::Aiken:
        return "txt";
    case InterchangeFormat::Gift:
        return "gift";
    case InterchangeFormat::MoodleXml:
        return "xml";
    }
    // Reached only for a value outside the enum's three members.
    return "txt";
}

InterchangeReadResult ReadQuestions(InterchangeFormat format, std::string_view bytes,
                                    const TextCodec& fallback) {
    if (bytes.size() > MaxInterchangeBytes)
        return InterchangeError{
            // The message argument is the limit in MiB, 64 for the current constant.
            0, MessageId::ImportTooLarge, {std::to_string(MaxInterchangeBytes >> 20)}};
    switch (format) {
    case InterchangeFormat::Aiken:
        return ReadAiken(InputAsUtf8(bytes, fallback));
    case InterchangeFormat::Gift:
        return ReadGift(InputAsUtf8(bytes, fallback));
    case InterchangeFormat::MoodleXml:
        return ReadMoodleXml(bytes);
    }
    return QuestionSet{};
}

InterchangeText WriteQuestions(InterchangeFormat format,
                               const std::vector<ForeignQuestion>& questions) {
    switch (format) {
    case InterchangeFormat::Aiken:
        return WriteAiken(questions);
    case InterchangeFormat::Gift:
        return WriteGift(questions);
    case InterchangeFormat::MoodleXml:
        return WriteMoodleXml(questions);
    }
    return {};
}

std::string EqualShare(int trueCount) {
    // Computes the share of 100 in units of 1/100000, rounded half up, then puts the decimal point
    // five digits from the right and drops trailing zeros: 3 gives 3333333 and "33.33333", 2 gives
    // 5000000 and "50", 1 gives "100".
    const long scaled = (10000000L + trueCount / 2) / trueCount;
    const std::string digits = std::to_string(scaled);
    const std::string whole = digits.substr(0, digits.size() - 5);
    std::string part = digits.substr(digits.size() - 5);
    while (!part.empty() && part.back() == '0')
        part.pop_back();
    return part.empty() ? whole : whole + "." + part;
}

} // namespace kvalitor
