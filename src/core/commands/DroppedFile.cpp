#include "core/commands/DroppedFile.h"

#include "core/commands/CommandTable.h"
#include "core/commands/DocumentCommands.h"
#include "core/exam/AdminLock.h"
#include "core/exam/Recovery.h"
#include "core/model/CKvalitorDoc.h"

namespace kvalitor {

bool OpenDroppedFile(CKvalitorDoc& doc, const std::string& path) {
    if (path.empty() || !IsCommandEnabled(cmd::FileOpen, MakeDocumentState(doc)))
        return false;
    if (!AskSaveCurrentExam(doc))
        return false;
    doc.SetPathName(path);
    doc.DeleteContents();
    if (!doc.OnOpenDocument(path)) {
        // As after a failed Open: cleared, attached to the file, idle.
        doc.SetModifiedFlag(false);
        doc.RefreshViews();
        return false;
    }
    if (HasExamPassword(doc) && !CheckExamPassword(doc)) {
        doc.DeleteContents();
        ResetStartState(doc);
        NewDocumentPass(doc);
        doc.RefreshViews();
        return false;
    }
    CheckRecovery(doc);
    doc.RefreshViews();
    doc.SetModifiedFlag(false);
    return true;
}

} // namespace kvalitor
