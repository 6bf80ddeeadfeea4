/*
 * Converts attempt records to and from JSON text. RecordToJson writes every field, adds
 * "paperVariant" and "shortened" only when they are set, and dumps the result indented.
 * RecordFromJson parses without exceptions and sorts out foreign or newer documents by "format"
 * and "version". It then hands the object to ReadRecord, whose field readers throw BadField on any
 * missing or mistyped field. The catch in RecordFromJson turns that, and any nlohmann exception,
 * into Damaged. Times pass through FormatUtcTime and ParseUtcTime, so a written record reads back
 * to the same seconds.
 */
#include "core/results/RecordJson.h"

#include <nlohmann/json.hpp>

namespace kvalitor {

namespace {

using Json = nlohmann::ordered_json;

// Thrown by the readers below when a field is missing or of the wrong kind.
struct BadField {};

// Throws only when the key is absent; a present null is returned, so a caller that allows null (as
// "started" does) tests is_null before calling a typed reader.
const Json& Field(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end())
        throw BadField{};
    return *it;
}

std::string Text(const Json& object, const char* name) {
    const Json& v = Field(object, name);
    if (!v.is_string())
        throw BadField{};
    return v.get<std::string>();
}

bool Flag(const Json& object, const char* name) {
    const Json& v = Field(object, name);
    if (!v.is_boolean())
        throw BadField{};
    return v.get<bool>();
}

// The kind is checked before the value, so 3.0 or "3" is refused. Both bounds are inclusive: with
// 0 and 100, a score of 100 is taken and 101 throws.
std::int64_t Whole(const Json& object, const char* name, std::int64_t low, std::int64_t high) {
    const Json& v = Field(object, name);
    if (!v.is_number_integer())
        throw BadField{};
    const std::int64_t n = v.get<std::int64_t>();
    if (n < low || n > high)
        throw BadField{};
    return n;
}

// The upper bound of 1,000,000 keeps the narrowing cast to int within range.
int Count(const Json& object, const char* name) {
    return static_cast<int>(Whole(object, name, 0, 1'000'000));
}

std::int64_t Time(const Json& object, const char* name) {
    const std::optional<std::int64_t> t = ParseUtcTime(Text(object, name));
    if (!t)
        throw BadField{};
    return *t;
}

AttemptRecord ReadRecord(const Json& j) {
    AttemptRecord r;
    r.attemptId = Text(j, "attemptId");
    r.examId = Text(j, "examId");
    r.examName = Text(j, "examName");
    r.fingerprint = Text(j, "fingerprint");
    r.firstName = Text(j, "firstName");
    r.lastName = Text(j, "lastName");
    r.group = Text(j, "group");
    r.phone = Text(j, "phone");
    // "started" must be present but may be null, which leaves startedSeconds empty; RecordToJson
    // writes null for a record without a start time.
    if (!Field(j, "started").is_null())
        r.startedSeconds = Time(j, "started");
    r.endedSeconds = Time(j, "ended");
    r.minutesUsed = Count(j, "minutesUsed");
    r.questionsAsked = Count(j, "questionsAsked");
    r.answered = Count(j, "answered");
    r.score = static_cast<int>(Whole(j, "score", 0, 100));
    // passMark may be 101, one more than the highest score accepted above.
    r.passMark = static_cast<int>(Whole(j, "passMark", 0, 101));
    r.grade = Text(j, "grade");
    r.passed = Flag(j, "passed");
    const Json& questions = Field(j, "questions");
    // The array must hold exactly questionsAsked entries: questionsAsked 3 with two entries is
    // Damaged.
    if (!questions.is_array() || questions.size() != static_cast<std::size_t>(r.questionsAsked))
        throw BadField{};
    for (const Json& q : questions) {
        if (!q.is_object())
            throw BadField{};
        RecordedQuestion rq;
        rq.key = Text(q, "key");
        rq.text = Text(q, "text");
        rq.order = static_cast<int>(Whole(q, "order", 1, 1'000'000));
        rq.right = Flag(q, "right");
        const Json& answers = Field(q, "answers");
        if (!answers.is_array())
            throw BadField{};
        for (const Json& a : answers) {
            if (!a.is_object())
                throw BadField{};
            rq.answers.push_back({Text(a, "text"), Flag(a, "isTrue"), Flag(a, "chosen")});
        }
        r.questions.push_back(std::move(rq));
    }
    // Only papers carry it; records of earlier versions lack it.
    if (auto paper = j.find("paperVariant"); paper != j.end()) {
        // An empty string is refused because the writer omits an empty variant, so an empty
        // variant can only mean that the field is absent.
        if (!paper->is_string() || paper->get<std::string>().empty())
            throw BadField{};
        r.paperVariant = paper->get<std::string>();
    }
    // Only records whose texts were cut carry it.
    if (auto shortened = j.find("shortened"); shortened != j.end()) {
        if (!shortened->is_boolean())
            throw BadField{};
        r.shortened = shortened->get<bool>();
    }
    // Checked last, once every field is read: an empty id is refused, and so is more answered than
    // asked (5 answered of 4 asked).
    if (r.attemptId.empty() || r.answered > r.questionsAsked)
        throw BadField{};
    return r;
}

} // namespace

std::string RecordToJson(const AttemptRecord& r) {
    Json j;
    j["format"] = RecordFormat;
    j["version"] = RecordVersion;
    j["attemptId"] = r.attemptId;
    j["examId"] = r.examId;
    j["examName"] = r.examName;
    j["fingerprint"] = r.fingerprint;
    j["firstName"] = r.firstName;
    j["lastName"] = r.lastName;
    j["group"] = r.group;
    j["phone"] = r.phone;
    j["started"] = r.startedSeconds ? Json(FormatUtcTime(*r.startedSeconds)) : Json(nullptr);
    j["ended"] = FormatUtcTime(r.endedSeconds);
    j["minutesUsed"] = r.minutesUsed;
    j["questionsAsked"] = r.questionsAsked;
    j["answered"] = r.answered;
    j["score"] = r.score;
    j["passMark"] = r.passMark;
    j["grade"] = r.grade;
    j["passed"] = r.passed;
    if (!r.paperVariant.empty())
        j["paperVariant"] = r.paperVariant;
    if (r.shortened)
        j["shortened"] = true;
    Json questions = Json::array();
    for (const RecordedQuestion& q : r.questions) {
        Json jq;
        jq["key"] = q.key;
        jq["text"] = q.text;
        jq["order"] = q.order;
        jq["right"] = q.right;
        Json answers = Json::array();
        for (const RecordedAnswer& a : q.answers)
            answers.push_back({{"text", a.text}, {"isTrue", a.isTrue}, {"chosen", a.chosen}});
        jq["answers"] = answers;
        questions.push_back(std::move(jq));
    }
    j["questions"] = std::move(questions);
    // Texts that are not UTF-8 come out with U+FFFD rather than stopping the write.
    return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::variant<AttemptRecord, RecordError> RecordFromJson(std::string_view text) {
    // With exceptions off, malformed text yields a discarded value instead of throwing, which is
    // reported as NotJson.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded())
        return RecordError::NotJson;
    if (!j.is_object())
        return RecordError::Foreign;
    // "format" is checked before "version", so another program's JSON is reported as Foreign
    // rather than Damaged.
    auto format = j.find("format");
    if (format == j.end() || !format->is_string() || format->get<std::string>() != RecordFormat)
        return RecordError::Foreign;
    auto version = j.find("version");
    if (version == j.end() || !version->is_number_integer())
        return RecordError::Damaged;
    // Only a newer version is refused; equal, older, zero or negative versions go on to
    // ReadRecord, which tolerates the optional fields being absent.
    if (version->get<std::int64_t>() > RecordVersion)
        return RecordError::NewerFormat;
    try {
        return ReadRecord(j);
    } catch (const BadField&) {
        return RecordError::Damaged;
    } catch (const nlohmann::json::exception&) {
        return RecordError::Damaged;
    }
}

// Damaged and any value not listed fall through to RecordDamaged after the switch.
MessageId RecordErrorMessage(RecordError error) {
    switch (error) {
    case RecordError::NotJson:
        return MessageId::RecordNotJson;
    case RecordError::Foreign:
        return MessageId::RecordForeign;
    case RecordError::NewerFormat:
        return MessageId::RecordNewer;
    case RecordError::Damaged:
        break;
    }
    return MessageId::RecordDamaged;
}

} // namespace kvalitor
