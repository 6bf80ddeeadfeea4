/*
 * Makes, writes and reads the attempt stamp, which is kept in the settings as one space-separated
 * text. It also works out a resumed attempt's used time from the stamp's start, the document's
 * last recorded time and the clock rule. StampAttempt must run while the document still holds the
 * whole exam, since the fingerprint is taken from it.
 */
#include "core/exam/AttemptStamp.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <sstream>

#include "core/model/QuestionKey.h"
#include "core/session/Session.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Clock.h"

namespace kvalitor {

namespace {

const char* const EndingWord = "ending";

// Accepts exactly 32 lowercase hexadecimal digits; uppercase digits are refused.
bool IsHexId(const std::string& s) {
    if (s.size() != 32)
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace

std::string NewAttemptId() {
    if (sodium_init() < 0)
        return {};
    std::array<unsigned char, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    // sodium_bin2hex writes a terminating NUL, so 16 bytes need 33 characters; pop_back leaves 32.
    std::string hex(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    hex.pop_back(); // the terminating NUL
    return hex;
}

AttemptClockRule AttemptClockRuleOf(const SettingsCache& options) {
    return settings::MachineCountsAttemptWhileOpen(options) ? AttemptClockRule::WhileOpen
                                                            : AttemptClockRule::WallClock;
}

void ResumeAttemptTime(Session& session) {
    ExamDocument& doc = session.Doc();
    AttemptTimeFacts facts;
    facts.storedMinute = doc.elapsedMinutes;
    if (const std::optional<AttemptStamp> stamp = ReadAttemptStamp(session.Options()))
        facts.startedSeconds = stamp->startedSeconds;
    // A zero time means nothing was recorded, so only the stamp's start and the stored minute are
    // given.
    if (doc.attemptTime.atSeconds != 0) {
        facts.lastUsedMs = doc.attemptTime.usedMs;
        facts.lastAtSeconds = doc.attemptTime.atSeconds;
    }
    const std::int64_t now = session.GetClock().CalendarSeconds();
    const std::int64_t used = ResumedUsedMs(facts, now, AttemptClockRuleOf(session.Options()));
    // Days away count as the whole limit, not as days.
    const std::int64_t limitMs = std::int64_t{std::max(0, doc.timeOutMinutes)} * MinuteMs;
    // For example, a 30-minute limit caps the time at 1800000 ms; the time is recorded as of now.
    doc.attemptTime = {std::min(used, limitMs), now};
    // The max keeps the stored minute from ever going back.
    doc.elapsedMinutes = std::max(doc.elapsedMinutes, StoredMinuteAt(doc.attemptTime.usedMs));
}

void StampAttempt(Session& session) {
    AttemptStamp stamp;
    stamp.id = NewAttemptId();
    stamp.startedSeconds = session.GetClock().CalendarSeconds();
    stamp.fingerprint = ExamFingerprint(session.Doc(), session.Doc().Codec());
    WriteAttemptStamp(session.Options(), stamp);
}

std::optional<AttemptStamp> ReadAttemptStamp(const SettingsCache& options) {
    std::istringstream in(settings::AttemptStampText(options).value_or(std::string()));
    AttemptStamp stamp;
    std::string ending;
    // The id, start and fingerprint must all parse, and both hex fields must be valid; otherwise
    // there is no stamp.
    if (!(in >> stamp.id >> stamp.startedSeconds >> stamp.fingerprint) || !IsHexId(stamp.id) ||
        !IsHexId(stamp.fingerprint))
        return std::nullopt;
    // The fourth word is optional; any other word, or none, gives ending false.
    stamp.ending = (in >> ending) && ending == EndingWord;
    return stamp;
}

void WriteAttemptStamp(SettingsCache& options, const AttemptStamp& stamp) {
    std::string value =
        stamp.id + " " + std::to_string(stamp.startedSeconds) + " " + stamp.fingerprint;
    // The ending word is written only when set, matching what ReadAttemptStamp reads.
    if (stamp.ending)
        value += std::string(" ") + EndingWord;
    settings::SetAttemptStampText(options, value);
}

void ClearAttemptStamp(SettingsCache& options) {
    settings::SetAttemptStampText(options, std::nullopt);
}

} // namespace kvalitor
