/*
 * Opens a dropped file by Open's own steps: its enabling rule, the save question, then the load
 * with the exam's password.
 */
#include "core/commands/DroppedFile.h"

#include "core/commands/CommandTable.h"
#include "core/commands/DocumentCommands.h"
#include "core/exam/Recovery.h"
#include "core/session/Session.h"

namespace kvalitor {

bool OpenDroppedFile(Session& session, const std::string& path) {
    if (path.empty() || !IsCommandEnabled(cmd::FileOpen, session))
        return false;
    if (!AskSaveCurrentExam(session))
        return false;
    // OpenChosenExam loads whatever path the document holds, so the path is set first.
    session.SetPathName(path);
    return OpenChosenExam(session);
}

} // namespace kvalitor
