/*
 * Checks the two passwords and sets the examiner lock. The administrator password is checked
 * against the settings. The exam password is scrambled and compared with the document's stored
 * value. A mismatch shows a message.
 */
#include "core/exam/AdminLock.h"

#include "core/format/Scramble.h"
#include "core/session/Session.h"
#include "core/settings/AdminPassword.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"

namespace kvalitor {

bool CheckAdminPassword(SettingsCache& options, Shell& shell, const std::string& typed) {
    if (AdminPasswordMatches(options, typed))
        return true;
    shell.Message(MessageId::PasswordIncorrect);
    return false;
}

bool HasExamPassword(const ExamDocument& doc) {
    // The document's no-value marker counts as no password, just like the empty text.
    return !doc.examPassword.empty() && doc.examPassword != ExamDocument::NullMarker;
}

bool CheckExamPassword(Session& session) {
    ExamDocument& doc = session.Doc();
    Shell& shell = session.GetShell();
    auto entry = shell.AskPassword();
    // A closed dialog returns false with no message; a wrong password shows one.
    if (!entry)
        return false;
    // The exam file keeps the password scrambled; compared byte for byte, case included.
    if (Scramble(entry->text) == doc.examPassword)
        return true;
    shell.Message(MessageId::PasswordIncorrect);
    return false;
}

MessageId LockWord(const ExamDocument& doc) {
    return doc.unlocked ? MessageId::StatusUnlocked : MessageId::StatusLocked;
}

void Registration(Session& session) {
    ExamDocument& doc = session.Doc();
    Shell& shell = session.GetShell();
    auto entry = shell.AskPassword();
    if (!entry)
        return;
    // A ticked box locks without asking anything; otherwise a wrong password also leaves the
    // commands locked, because CheckAdminPassword returns false.
    if (entry->lockTicked)
        doc.unlocked = false;
    else
        doc.unlocked = CheckAdminPassword(session.Options(), shell, entry->text);
}

} // namespace kvalitor
