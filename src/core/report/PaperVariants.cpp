/*
 * Builds the printed variants of an exam and the key the examiner scores them with.
 * MakePaperVariant seeds one generator from the print's seed and the variant's number, cuts the
 * question list and then shuffles the question order and each question's answers, all from that
 * generator in that order, so the same exam, seed and number give the same variant. MakePaperKey
 * turns variants back into the exam's texts and truths in printed order, with the grading as
 * falling steps. PaperKeyToJson and PaperKeyFromJson carry that key through a JSON file, and the
 * reader stops at the first bad field and names it in `why`.
 */
#include "core/report/PaperVariants.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/exam/Evaluation.h"
#include "core/exam/QuestionSelection.h"
#include "core/format/FileNames.h"
#include "core/model/ExamDocument.h"
#include "core/model/QuestionKey.h"
#include "core/model/RandomGenerator.h"

namespace kvalitor {

namespace {

// The same Fisher-Yates pass as an attempt's mixing, over the indexes.
void ShuffleIndexes(std::vector<PaperQuestion>& list, RandomGenerator& random) {
    // Walks i down from the last index, drawing j from 0 to i inclusive, so an element may stay
    // where it is; a list of 3 takes two draws (below 3, then below 2), and an empty or single
    // list takes none.
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
        const int j = RandomBelow(random, i + 1);
        if (j != i)
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

// The same pass as above, over one question's answer indexes instead of the questions.
void ShuffleIndexes(std::vector<int>& list, RandomGenerator& random) {
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
        const int j = RandomBelow(random, i + 1);
        if (j != i)
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

} // namespace

// The number times an odd constant is added to the seed, then two xor-shift-and-multiply rounds
// and a last xor-shift spread every input bit over the result; all arithmetic is unsigned 32-bit
// and wraps.
std::uint32_t VariantSeed(std::uint32_t seed, int number) {
    // splitmix32 over the seed and the number
    std::uint32_t z = seed + 0x9E3779B9u * static_cast<std::uint32_t>(number);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

// The code holds the print's seed, not the derived VariantSeed, so seed and number can be read
// straight back from it: seed 42, number 3 gives "42-3".
std::string VariantCode(std::uint32_t seed, int number) {
    return std::to_string(seed) + "-" + std::to_string(number);
}

PaperVariant MakePaperVariant(const ExamDocument& doc, std::uint32_t seed, int number) {
    PaperVariant v;
    v.number = number;
    v.code = VariantCode(seed, number);
    // A generator of the variant's own, so a variant depends only on the seed and its number,
    // never on how many variants were made before it.
    RandomGenerator random;
    random.SeedRandom(VariantSeed(seed, number));

    // Every question starts kept, with `source` its index in the exam and its answers in the
    // exam's order 0, 1, ... count-1.
    const int n = doc.GetQuestionCount();
    for (int i = 0; i < n; ++i) {
        PaperQuestion q;
        q.source = i;
        for (int k = 0; k < doc.GetQuestion(i)->GetAnswerCount(); ++k)
            q.answerOrder.push_back(k);
        v.questions.push_back(std::move(q));
    }
    // Cutting: exactly maxQuestions kept, every subset alike, by selection sampling.
    if (doc.maxQuestions != 0) {
        // A maximum of 0 means no cut; any other is clamped, so a maximum of 1 still keeps 2
        // questions and nothing above 120 is kept.
        const int m = std::clamp(doc.maxQuestions, 2, 120);
        if (m < n) {
            std::vector<PaperQuestion> kept;
            int needed = m;
            // Question `examined` is kept when a draw below the questions left falls below the
            // count still needed. With n=5, m=2 the first is kept with chance 2/5. Once `needed`
            // equals the questions left, every draw keeps, so exactly m are kept. Once it is 0,
            // none does. Every question takes a draw even after the cut is full, so later draws do
            // not depend on where it filled. Kept questions stay in the exam's order.
            for (int examined = 0; examined < n; ++examined) {
                if (RandomBelow(random, n - examined) < needed) {
                    --needed;
                    kept.push_back(std::move(v.questions[static_cast<std::size_t>(examined)]));
                }
            }
            v.questions = std::move(kept);
        }
    }
    // Mixing: the questions' order, then each question's answers.
    if (v.questions.size() >= 2) {
        // The questions are shuffled first, and the answer passes then run in printed order, so
        // the draws a question's answers get depend on its printed place.
        ShuffleIndexes(v.questions, random);
        for (PaperQuestion& q : v.questions)
            ShuffleIndexes(q.answerOrder, random);
    }
    return v;
}

std::vector<PaperVariant> MakePaperVariants(const ExamDocument& doc, int count,
                                            std::uint32_t seed) {
    std::vector<PaperVariant> variants;
    // A count of 0 or less still gives one variant and one above MaxPaperVariants gives 99;
    // numbers run from 1.
    const int n = std::clamp(count, 1, MaxPaperVariants);
    for (int number = 1; number <= n; ++number)
        variants.push_back(MakePaperVariant(doc, seed, number));
    return variants;
}

// Letters in base 26 with no zero digit. Index 27: 27 % 26 = 1 gives "B", then i = 27 / 26 - 1 = 0
// gives "A" in front, so "AB"; index 25 gives "Z" and index 26 gives "AA". A negative index is
// read as 0.
std::string AnswerLetter(int index) {
    std::string letters;
    int i = std::max(index, 0);
    do {
        letters.insert(letters.begin(), static_cast<char>('A' + i % 26));
        i = i / 26 - 1;
    } while (i >= 0);
    return letters;
}

// The steps fall, so the first step at or below the score wins. With steps from 90, 50 and 0, a
// score of 75 takes the step from 50. A score below every step gives an empty grade.
std::string PaperKey::GradeFor(int score) const {
    for (const GradeStep& step : grades)
        if (score >= step.from)
            return step.grade;
    return {};
}

// The first variant with that exact code, or null; the reader also uses it to find a repeated
// code.
const PaperKeyVariant* PaperKey::Variant(std::string_view code) const {
    for (const PaperKeyVariant& v : variants)
        if (v.code == code)
            return &v;
    return nullptr;
}

PaperKey MakePaperKey(const ExamDocument& doc, const std::vector<PaperVariant>& variants) {
    const TextCodec& codec = doc.Codec();
    PaperKey key;
    key.examId = codec.ToUtf8(doc.ExamId());
    key.examName = codec.ToUtf8(doc.ExamName());
    key.fingerprint = ExamFingerprint(doc, codec);
    key.passMark = PassMark(doc);
    // The exam's grading as steps: every score where the grade changes.
    for (int s = 0; s <= 100; ++s) {
        std::string grade = codec.ToUtf8(GradeTextFor(doc, s));
        if (key.grades.empty() || key.grades.back().grade != grade)
            key.grades.push_back({s, std::move(grade)});
    }
    std::reverse(key.grades.begin(), key.grades.end());
    for (const PaperVariant& v : variants) {
        PaperKeyVariant kv;
        kv.code = v.code;
        for (const PaperQuestion& pq : v.questions) {
            // `source` indexes this exam's questions, so the variants must come from this same
            // document.
            const Question& q = *doc.GetQuestion(pq.source);
            PaperKeyQuestion kq;
            kq.key = QuestionKey(q, codec);
            kq.text = codec.ToUtf8(q.GetText());
            kq.several = !q.IsSingleAnswer();
            // Answers go in printed order, so answer k of the key question is the one printed as
            // AnswerLetter(k).
            for (int k : pq.answerOrder) {
                const Answer& a = q.answers[static_cast<std::size_t>(k)];
                kq.answers.push_back({codec.ToUtf8(a.GetText()), a.IsTrue()});
            }
            kv.questions.push_back(std::move(kq));
        }
        key.variants.push_back(std::move(kv));
    }
    return key;
}

// In printed order: true answers at 0 and 2 give "AC"; no true answer gives an empty string.
std::string TrueLetters(const PaperKeyQuestion& question) {
    std::string letters;
    for (std::size_t k = 0; k < question.answers.size(); ++k)
        if (question.answers[k].isTrue)
            letters += AnswerLetter(static_cast<int>(k));
    return letters;
}

namespace {

using Json = nlohmann::ordered_json;

// Thrown only by the readers below and caught only in PaperKeyFromJson, which hands `why` to its
// caller.
struct BadKey {
    std::string why;
};

// Every reader starts here, so a missing field or a non-object parent is reported by the field's
// name.
const Json& Field(const Json& object, const char* name) {
    if (!object.is_object())
        throw BadKey{std::string("not an object where \"") + name + "\" is expected"};
    auto it = object.find(name);
    if (it == object.end())
        throw BadKey{std::string("\"") + name + "\" is missing"};
    return *it;
}

std::string Text(const Json& object, const char* name) {
    const Json& v = Field(object, name);
    if (!v.is_string())
        throw BadKey{std::string("\"") + name + "\" is not a text"};
    return v.get<std::string>();
}

const Json& List(const Json& object, const char* name) {
    const Json& v = Field(object, name);
    if (!v.is_array())
        throw BadKey{std::string("\"") + name + "\" is not a list"};
    return v;
}

int Whole(const Json& object, const char* name, int low, int high) {
    const Json& v = Field(object, name);
    // Only integers pass, not numbers with a fraction, and both bounds are inclusive; the check is
    // done in 64 bits so a large value cannot wrap into range before it is tested.
    if (!v.is_number_integer() || v.get<std::int64_t>() < low || v.get<std::int64_t>() > high)
        throw BadKey{std::string("\"") + name + "\" is not a whole number from " +
                     std::to_string(low) + " to " + std::to_string(high)};
    return static_cast<int>(v.get<std::int64_t>());
}

bool Flag(const Json& object, const char* name) {
    const Json& v = Field(object, name);
    if (!v.is_boolean())
        throw BadKey{std::string("\"") + name + "\" is not true or false"};
    return v.get<bool>();
}

} // namespace

std::string PaperKeyToJson(const PaperKey& key) {
    // An ordered JSON object, so the fields are written in the order set here, "format" and
    // "version" first.
    Json j;
    j["format"] = PaperKeyFormat;
    j["version"] = 1;
    j["examId"] = key.examId;
    j["examName"] = key.examName;
    j["fingerprint"] = key.fingerprint;
    j["passMark"] = key.passMark;
    Json grades = Json::array();
    for (const GradeStep& g : key.grades)
        grades.push_back({{"from", g.from}, {"grade", g.grade}});
    j["grades"] = std::move(grades);
    Json variants = Json::array();
    for (const PaperKeyVariant& v : key.variants) {
        Json questions = Json::array();
        for (const PaperKeyQuestion& q : v.questions) {
            Json answers = Json::array();
            for (const PaperKeyAnswer& a : q.answers)
                answers.push_back({{"text", a.text}, {"isTrue", a.isTrue}});
            questions.push_back({{"key", q.key},
                                 {"text", q.text},
                                 {"several", q.several},
                                 {"answers", std::move(answers)}});
        }
        variants.push_back({{"code", v.code}, {"questions", std::move(questions)}});
    }
    j["variants"] = std::move(variants);
    // Indented by two blanks; invalid UTF-8 in a text is replaced instead of making the dump
    // throw.
    return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<PaperKey> PaperKeyFromJson(std::string_view text, std::string& why) {
    // Parsed without exceptions: malformed text comes back as a discarded value.
    const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        why = "not JSON text";
        return std::nullopt;
    }
    try {
        // "format" is checked before anything else, so a file of another kind is reported as such
        // and not by its first missing field.
        if (!j.is_object() || !j.contains("format") || !j["format"].is_string() ||
            j["format"].get<std::string>() != PaperKeyFormat)
            throw BadKey{"not the key of exam papers"};
        // Only version 1 is read; a version of 0 or below fails in Whole, one above 1 as a later
        // version.
        if (Whole(j, "version", 1, 1'000'000) > 1)
            throw BadKey{"the key of a later version of the program"};
        PaperKey key;
        key.examId = Text(j, "examId");
        key.examName = Text(j, "examName");
        key.fingerprint = Text(j, "fingerprint");
        key.passMark = Whole(j, "passMark", 0, 101);
        // Starting at 101 lets the first step be anything up to 100; each later one must be
        // strictly lower, so 90, 50, 0 passes while 50, 50 fails.
        int previous = 101;
        for (const Json& g : List(j, "grades")) {
            GradeStep step{Whole(g, "from", 0, 100), Text(g, "grade")};
            if (step.from >= previous)
                throw BadKey{"the grades do not fall"};
            previous = step.from;
            key.grades.push_back(std::move(step));
        }
        if (key.grades.empty() || key.grades.back().from != 0)
            throw BadKey{"the grades do not reach 0"};
        for (const Json& v : List(j, "variants")) {
            PaperKeyVariant kv;
            kv.code = Text(v, "code");
            // Variant() searches only the variants read so far, which is what finds a code that
            // repeats an earlier one.
            if (kv.code.empty() || key.Variant(kv.code))
                throw BadKey{"a variant's code is empty or repeated"};
            for (const Json& q : List(v, "questions")) {
                PaperKeyQuestion kq;
                kq.key = Text(q, "key");
                kq.text = Text(q, "text");
                kq.several = Flag(q, "several");
                for (const Json& a : List(q, "answers"))
                    kq.answers.push_back({Text(a, "text"), Flag(a, "isTrue")});
                // A question needs at least one answer; a variant without questions is still
                // accepted.
                if (kq.answers.empty())
                    throw BadKey{"a question without answers"};
                kv.questions.push_back(std::move(kq));
            }
            key.variants.push_back(std::move(kv));
        }
        if (key.variants.empty())
            throw BadKey{"no variants"};
        return key;
    } catch (const BadKey& bad) {
        why = bad.why;
        return std::nullopt;
    }
}

std::string PaperKeyFolder(const std::vector<std::string>& places, const std::string& examFolder) {
    // Empty places are skipped, and so is any place for which IsInFolder holds against the exam
    // folder; the first left is returned as given.
    for (const std::string& place : places)
        if (!place.empty() && !IsInFolder(place, examFolder))
            return place;
    return {};
}

} // namespace kvalitor
