#include "core/commands/ExamAutoSave.h"

#include <string>

#include "core/commands/DocumentCommands.h"
#include "core/exam/AttemptState.h"
#include "core/session/AutoSave.h"
#include "core/session/Session.h"
#include "core/shell/Shell.h"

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
    ExamDocument& doc = session.Doc();
    doc.SetModifiedFlag(true);
    session.GetShell().Message(MessageId::FailedToSave, {}, MessageButtons::Ok,
                               MessageIcon::Warning);
    const std::string& path = autoSave.Path();
    if (state::IsAttemptRunning(doc) && doc.GetPathName() == path)
        SaveToFallback(session, std::string(path));
    return true;
}

} // namespace kvalitor
