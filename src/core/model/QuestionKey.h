// Stable names for questions and exams in the results log, so that attempts made on different
// machines, with answers and questions in a different order, are matched to one another.
#pragma once

#include <string>
#include <string_view>

namespace kvalitor {

class Question;
class TextCodec;
struct ExamFileData;

// 32 hexadecimal digits: a hash of the question's text and its answers (each with its truth),
// the answers taken in sorted order, so that mixing them changes nothing. The texts are hashed
// as UTF-8, so the same question in another code page keeps its key.
std::string QuestionKey(const Question& question, const TextCodec& codec);

// 32 hexadecimal digits: a hash of the sorted keys of all the exam's questions. Two versions of
// an exam (a question added, a text or a truth changed) get different fingerprints; mixing the
// questions does not change it.
std::string ExamFingerprint(const ExamFileData& exam, const TextCodec& codec);

// 32 hexadecimal digits: a hash of the bytes (e.g. the stable id of an attempt whose record is
// made from its working copy).
std::string HexDigest(std::string_view bytes);

} // namespace kvalitor
