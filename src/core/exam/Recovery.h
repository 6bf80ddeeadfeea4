// The attempt's working copy and the "State" values that let a broken attempt be resumed at
// the next start.
#pragma once

#include <string>

#include "core/format/FileIo.h"

namespace kvalitor {

class ExamDocument;
class Session;
class SettingsCache;

// ready := false; "State"/"Document" no longer under way, so the next new-document pass may
// resume.
void ResetStartState(Session& session);

// The working copy of an exam in "Paths"/"Temporary files": "~name", else "1~name", "2~name",
// ... whichever no file there is called (as the folder compares names; a directory of that name
// does not count). Asked name by name: the folder is never listed.
std::string MakeWorkingCopyPath(const SettingsCache& options, const std::string& examPath);

// A working copy's name and the lock that keeps it this attempt's while the copy is written.
struct WorkingCopyClaim {
    std::string path;
    fileio::ClaimLock lock;
};

// MakeWorkingCopyPath's names, claimed one after the other (fileio::ClaimFile): the first is
// created empty and exclusively, so that two attempts started at once in one shared folder never
// get the same copy (nor its journal); a name another attempt holds is passed over, and an empty
// one left by a start that was killed is taken over. The copy "State"/"Exam" names is never
// taken. When the folder cannot be written the name is returned unclaimed, and writing it fails
// as it would have.
WorkingCopyClaim ClaimWorkingCopyPath(const SettingsCache& options, const std::string& examPath);

// The same file name in the system's temporary directory (the document's tempDir).
std::string MakeFallbackPath(const Session& session, const std::string& path);

// Once the fallback copy holds the whole attempt and "State"/"Exam" names it, the working copy
// given up holds nothing a resume needs: it is removed at once (a regular file only), so that a
// crash later cannot leave it behind in the shared folder. The attempt's end tries again should
// it stay.
void DropGivenUpCopy(Session& session, const std::string& givenUp);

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
