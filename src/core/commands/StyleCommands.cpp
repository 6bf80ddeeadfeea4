/*
 * Runs Current Style: commits the pane's pending input and, during an attempt, counts the answer
 * and saves the exam; it then edits the session's style and refreshes all views when the edit is
 * accepted.
 */
#include "core/commands/StyleCommands.h"

#include "core/commands/DocumentCommands.h"
#include "core/commands/NavigationController.h"
#include "core/model/ExamDocument.h"
#include "core/session/Session.h"
#include "core/style/StyleDialogModel.h"

namespace kvalitor {

bool CurrentStyleCommand(Session& session, NavigationController* navigation,
                         StyleDialogRunner& dialog) {
    session.CommitPane();
    if (session.Doc().mode == DocumentMode::Exam) {
        // The count comes before SaveExam so the saved attempt includes it; a null navigation
        // skips the count.
        if (navigation)
            navigation->CountAnswered();
        SaveExam(session);
    }
    if (!EditStyle(session.GetStyle(), StyleEditMode::CurrentStyle, dialog, session.Options(),
                   session.GetShell(), session.Doc().Codec()))
        return false;
    session.RefreshViews();
    return true;
}

} // namespace kvalitor
