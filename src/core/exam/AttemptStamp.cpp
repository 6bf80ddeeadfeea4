#include "core/exam/AttemptStamp.h"

#include <sodium.h>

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
    std::string hex(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    hex.pop_back(); // the terminating NUL
    return hex;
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
    if (!(in >> stamp.id >> stamp.startedSeconds >> stamp.fingerprint) || !IsHexId(stamp.id) ||
        !IsHexId(stamp.fingerprint))
        return std::nullopt;
    stamp.ending = (in >> ending) && ending == EndingWord;
    return stamp;
}

void WriteAttemptStamp(SettingsCache& options, const AttemptStamp& stamp) {
    std::string value =
        stamp.id + " " + std::to_string(stamp.startedSeconds) + " " + stamp.fingerprint;
    if (stamp.ending)
        value += std::string(" ") + EndingWord;
    settings::SetAttemptStampText(options, value);
}

void ClearAttemptStamp(SettingsCache& options) {
    settings::SetAttemptStampText(options, std::nullopt);
}

} // namespace kvalitor
