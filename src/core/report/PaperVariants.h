// Exam papers: variants of the exam cut and mixed by the same rules as an attempt on screen,
// each from a seed of its own, and the key the examiner scores the papers with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvalitor {

class ExamDocument;

// One printed question: the exam's question at `source` (0-based) with its answers in
// `answerOrder` (the exam's answer indexes, in the printed order A, B, C, ...).
struct PaperQuestion {
    int source = 0;
    std::vector<int> answerOrder;
    friend bool operator==(const PaperQuestion&, const PaperQuestion&) = default;
};

struct PaperVariant {
    int number = 1; // 1-based
    std::string code;
    std::vector<PaperQuestion> questions;
    friend bool operator==(const PaperVariant&, const PaperVariant&) = default;
};

// The largest number of variants printed at once.
inline constexpr int MaxPaperVariants = 99;

// The variant's own seed: the print's seed and the variant's number mixed, so that variants of
// neighbouring seeds or numbers share no run of draws.
std::uint32_t VariantSeed(std::uint32_t seed, int number);
// "<seed>-<number>", what the candidate copies onto the answer sheet.
std::string VariantCode(std::uint32_t seed, int number);

// The exam cut to its maximum number of questions and mixed, questions and answers, as an
// attempt is, from the generator seeded with VariantSeed(seed, number).
PaperVariant MakePaperVariant(const ExamDocument& doc, std::uint32_t seed, int number);
// Variants 1 .. count (count clamped to 1 .. MaxPaperVariants).
std::vector<PaperVariant> MakePaperVariants(const ExamDocument& doc, int count, std::uint32_t seed);

// "A", "B", ... "Z", then "AA", "AB", ... for the answer at `index` (0-based).
std::string AnswerLetter(int index);

// The key of a print: what scoring a paper needs without the exam file. Texts are UTF-8.
struct PaperKeyAnswer {
    std::string text;
    bool isTrue = false;
};
struct PaperKeyQuestion {
    std::string key; // QuestionKey, the same as the question's on screen
    std::string text;
    bool several = false;                // "several answers may be true" was printed
    std::vector<PaperKeyAnswer> answers; // in the printed order
};
struct PaperKeyVariant {
    std::string code;
    std::vector<PaperKeyQuestion> questions; // in the printed order
};
// From `from` percent upwards (down to the next step) the grade is `grade`.
struct GradeStep {
    int from = 0;
    std::string grade;
};
struct PaperKey {
    std::string examId;
    std::string examName;
    std::string fingerprint;
    int passMark = 0;
    std::vector<GradeStep> grades; // `from` falling; the last one from 0
    std::vector<PaperKeyVariant> variants;
    // The grade of `score` percent.
    std::string GradeFor(int score) const;
    const PaperKeyVariant* Variant(std::string_view code) const;
};

PaperKey MakePaperKey(const ExamDocument& doc, const std::vector<PaperVariant>& variants);
// The letters of the true answers, e.g. "AC".
std::string TrueLetters(const PaperKeyQuestion& question);

// The folder offered for a print's answer key: the first of `places` (the user's documents,
// then home) that is neither the exam folder, from which candidates pick their exams, nor below
// it; empty when none is. The key gives every answer away, so it stays with the teacher.
std::string PaperKeyFolder(const std::vector<std::string>& places, const std::string& examFolder);

// The value of "format" in a key file.
inline constexpr const char* PaperKeyFormat = "kvalitor-paper-key";
std::string PaperKeyToJson(const PaperKey& key);
// None, with the reason in `why`, for text that is not a usable key (checked field by field).
std::optional<PaperKey> PaperKeyFromJson(std::string_view text, std::string& why);

} // namespace kvalitor
