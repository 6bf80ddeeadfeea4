/*
 * Builds order-independent hashes for questions and exams. Each text is framed with its length,
 * and lists of parts are sorted before framing. The result is a 16-byte hash from libsodium's
 * generichash, written as 32 lowercase hex digits.
 */
#include "core/model/QuestionKey.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/model/ExamFile.h"
#include "core/model/Question.h"
#include "core/text/TextCodec.h"

namespace kvalitor {

namespace {

// Each part goes in with its length first, so that no two lists of texts hash alike.
void AppendPart(std::string& out, std::string_view part) {
    // The length goes in as eight bytes, least significant first: "ab" becomes 02 00 00 00 00 00
    // 00 00, then a and b.
    const std::uint64_t n = part.size();
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    out.append(part);
}

} // namespace

std::string HexDigest(std::string_view bytes) {
    std::array<unsigned char, 16> hash{};
    crypto_generichash(hash.data(), hash.size(),
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr,
                       0);
    // sodium_bin2hex writes a terminating NUL, so the buffer needs one byte beyond the 32 digits.
    std::string hex(hash.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
    hex.pop_back(); // the terminating NUL
    return hex;
}

std::string QuestionKey(const Question& question, const TextCodec& codec) {
    std::vector<std::string> answers;
    for (const Answer& a : question.answers)
        answers.push_back((a.IsTrue() ? "1" : "0") + codec.ToUtf8(a.GetText()));
    std::sort(answers.begin(), answers.end());
    std::string bytes;
    AppendPart(bytes, codec.ToUtf8(question.GetText()));
    for (const std::string& a : answers)
        AppendPart(bytes, a);
    return HexDigest(bytes);
}

std::string ExamFingerprint(const ExamFileData& exam, const TextCodec& codec) {
    std::vector<std::string> keys;
    for (const auto& q : exam.questions)
        keys.push_back(QuestionKey(*q, codec));
    std::sort(keys.begin(), keys.end());
    std::string bytes;
    for (const std::string& k : keys)
        AppendPart(bytes, k);
    return HexDigest(bytes);
}

} // namespace kvalitor
