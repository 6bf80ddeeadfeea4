// The attempt's working copy and the "State" values that let a broken attempt be resumed at
// the next start.
#pragma once

#include <string>

namespace kvalitor {

class ExamDocument;
class Session;
class SettingsCache;

// ready := false; "State"/"Document" no longer under way, so the next new-document pass may
// resume.
void ResetStartState(Session& session);

// The working copy of an exam in "Paths"/"Temporary files": "~name", else "1~name", "2~name",
// ... whichever no file there is called (compared without regard to case; a directory of that
// name does not count).
std::string MakeWorkingCopyPath(const SettingsCache& options, const std::string& examPath);

// MakeWorkingCopyPath's name, claimed: the file is created empty and exclusively, so that two
// attempts started at once in one shared folder never get the same copy (nor its journal); a
// name another attempt created meanwhile is passed over. When the folder cannot be written the
// name is returned unclaimed, and writing it fails as it would have.
std::string ClaimWorkingCopyPath(const SettingsCache& options, const std::string& examPath);

// The same file name in the system's temporary directory (the document's tempDir).
std::string MakeFallbackPath(const Session& session, const std::string& path);

// Mixes the questions and their answers, then writes the exam to a new working copy of
// `examPath` (ClaimWorkingCopyPath), or, when that cannot be written, to the same name in the
// system's temporary directory: the copy holds the order the candidate sees, so that a resume
// shows it again. Returns the file written; empty when neither could be.
std::string WriteWorkingCopy(Session& session, const std::string& examPath);

// Starts the attempt on `workingCopy`, already written and the document's path: the exam's
// title, the first question next, the exam mode, "State"/"Exam" naming the copy so that a
// broken attempt can be resumed, and the journal of the attempt's changes beside it.
void BeginAttempt(Session& session, const std::string& workingCopy);

// Run by every new-document pass after the document has been cleared: resumes the attempt that
// "State"/"Exam" names (first pass after start or after ResetStartState), with the changes its
// journal kept, or chooses the idle or the modify mode.
void CheckRecovery(Session& session);

// For an exam just opened from the command line at `path`: starts the attempt on a working copy
// (or opens a short exam for editing). False: start-up must run a plain New instead.
bool StartExamFromFile(Session& session, const std::string& path);

} // namespace kvalitor
