#include "core/commands/ExamAutoSave.h"

#include <string>

#include "core/commands/DocumentCommands.h"
#include "core/exam/AttemptState.h"
#include "core/session/AutoSave.h"
#include "core/session/Session.h"

namespace kvalitor {

void AutoSaveExam(Session& session) {
    ExamDocument& doc = session.Doc();
    session.CommitPane();
    const std::string path = doc.GetPathName();
    if (!state::IsAttemptRunning(doc) || path.empty()) {
        SaveExam(session);
        return;
    }
    // A write slower than the interval: one writer at a time, and its failure is not lost.
    LookAtAutoSave(session, true);
    // The failure moved the attempt to its fallback copy, written whole just now.
    if (doc.GetPathName() != path || !state::IsAttemptRunning(doc))
        return;
    BeginAutoSave(session, path);
}

bool LookAtAutoSave(Session& session, bool wait) {
    AutoSave& autoSave = session.GetAutoSave();
    const AutoSaveOutcome outcome = wait ? autoSave.Finish() : autoSave.TakeIfDone();
    if (outcome != AutoSaveOutcome::Failed)
        return false;
    session.Doc().SetModifiedFlag(true);
    return TellFailedSave(session, std::string(autoSave.Path()));
}

} // namespace kvalitor
