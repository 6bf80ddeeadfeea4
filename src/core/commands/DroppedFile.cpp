#include "core/commands/DroppedFile.h"

#include "core/commands/CommandTable.h"
#include "core/commands/DocumentCommands.h"
#include "core/exam/Recovery.h"
#include "core/model/ExamDocument.h"

namespace kvalitor {

bool OpenDroppedFile(ExamDocument& doc, const std::string& path) {
    if (path.empty() || !IsCommandEnabled(cmd::FileOpen, doc))
        return false;
    if (!AskSaveCurrentExam(doc))
        return false;
    doc.SetPathName(path);
    return OpenChosenExam(doc);
}

} // namespace kvalitor
