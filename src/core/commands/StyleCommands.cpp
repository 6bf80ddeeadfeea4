#include "core/commands/StyleCommands.h"

#include "core/commands/DocumentCommands.h"
#include "core/exam/NavigationController.h"
#include "core/model/ExamDocument.h"
#include "core/style/StyleDialogModel.h"

namespace kvalitor {

bool CurrentStyleCommand(ExamDocument& doc, NavigationController* navigation,
                         StyleDialogRunner& dialog) {
    doc.CommitPane();
    if (doc.mode == DocumentMode::Exam) {
        if (navigation)
            navigation->CountAnswered();
        SaveExam(doc);
    }
    if (!EditStyle(doc.GetStyle(), StyleEditMode::CurrentStyle, dialog, doc.Options(),
                   doc.GetShell()))
        return false;
    doc.RefreshViews();
    return true;
}

} // namespace kvalitor
