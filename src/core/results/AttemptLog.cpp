#include "core/results/AttemptLog.h"

#include "core/exam/AttemptStamp.h"
#include "core/exam/Evaluation.h"
#include "core/model/QuestionKey.h"
#include "core/results/ResultsFolder.h"
#include "core/session/Session.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Clock.h"
#include "core/shell/Shell.h"

namespace kvalitor {

namespace {

// An attempt begun before attempts were stamped, or whose stamp was lost, still gets a record:
// a new id, no start time, the fingerprint of the questions it holds.
AttemptStamp StampOrNew(Session& session) {
    if (auto stamp = ReadAttemptStamp(session.Options()))
        return *stamp;
    AttemptStamp stamp;
    stamp.id = NewAttemptId();
    stamp.fingerprint = ExamFingerprint(session.Doc(), session.Doc().Codec());
    return stamp;
}

bool WriteRecord(Session& session, const AttemptEvaluation& evaluation, const AttemptStamp& stamp) {
    const AttemptRecord record =
        MakeAttemptRecord(session.Doc(), evaluation, stamp, session.GetClock().CalendarSeconds());
    const std::string dir = ResultsFolderPath(session);
    std::string reason;
    if (WriteRecordFile(dir, record, reason))
        return true;
    session.GetShell().Message(MessageId::CannotWriteRecord,
                               {dir + "/" + RecordFileName(record), reason}, MessageButtons::Ok,
                               MessageIcon::Error);
    // Kept beside the working copy, the record reaches the results folder at the next start.
    return WritePendingRecord(settings::TemporaryFolder(session.Options()), record).has_value();
}

} // namespace

std::string ResultsFolderPath(const Session& session) {
    return settings::ResultsFolder(session.Options());
}

bool RecordAttempt(Session& session, const AttemptEvaluation& evaluation) {
    AttemptStamp stamp = StampOrNew(session);
    stamp.ending = true;
    WriteAttemptStamp(session.Options(), stamp);
    return WriteRecord(session, evaluation, stamp);
}

void RecordInterruptedEnd(Session& session) {
    std::optional<AttemptStamp> stamp = ReadAttemptStamp(session.Options());
    if (!stamp || !stamp->ending)
        return;
    WriteRecord(session, EvaluateAttempt(session.Doc(), session.GetStyle()), *stamp);
    // The attempt goes on; its next end writes the record again under the same id.
    stamp->ending = false;
    WriteAttemptStamp(session.Options(), *stamp);
}

} // namespace kvalitor
