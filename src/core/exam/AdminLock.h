// The two passwords: the administrator password (settings) that locks the examiner's commands,
// and the exam password (exam file) asked before an exam is edited or sat.
#pragma once

#include <string>

#include "core/text/Messages.h"

namespace kvalitor {

class ExamDocument;
class Session;
class SettingsCache;
class Shell;

// True when the typed text is the administrator password (an empty text matches when none is
// set); otherwise shows "Password is incorrect!" and returns false.
bool CheckAdminPassword(SettingsCache& options, Shell& shell, const std::string& typed);

// True when the exam holds a password (the exam file's no-value word and the empty text mean
// none).
bool HasExamPassword(const ExamDocument& doc);

// Asks for the exam password in the Password dialog. False without a message when the dialog
// is closed; false after "Password is incorrect!" when the text does not match exactly.
bool CheckExamPassword(Session& session);

// The lock's word in the status bar: "Locked" while the examiner's commands are closed,
// "Unlocked" while they are open. Asked afresh whenever the commands are.
MessageId LockWord(const ExamDocument& doc);

// The Registration command: the Password dialog locks (box ticked) or unlocks (the
// administrator password) the examiner's commands; a closed dialog changes nothing.
void Registration(Session& session);

} // namespace kvalitor
