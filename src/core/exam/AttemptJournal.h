// Every click of a running attempt on the disk within moments, without the click waiting for
// it: each change of a mark, of Remember, of the current question and of the minutes used is
// appended to a small journal beside the working copy by the session's writer thread. The
// working copy itself is written as before (at the start, at each auto-save, at a close
// attempt); each of those writes folds the journal in and empties it. A broken attempt is
// resumed from the working copy with the journal replayed over it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kvalitor {

class ExamDocument;
class QuestionEditor;
class Session;

// Starts an empty journal beside the document's working copy (the attempt has just begun on
// it, or moved to another copy; a journal beside the earlier copy goes).
void StartJournal(Session& session);

// In a running attempt whose journal could not be written (a full disk, a pipe of its name):
// writes the attempt whole to the fallback folder at once and goes on there with a new journal
// (or, when that fails too, writes the working copy whole where it is), and says so in the
// status bar. False when there was nothing to do.
bool MoveAttemptAfterJournalFailure(Session& session);

// In a running attempt: appends the state of question `question` (the current one when -1 or
// out of range) and of the attempt; when earlier appends failed, moves the attempt instead
// (MoveAttemptAfterJournalFailure). Never waits for the disk.
void RecordAttemptChange(Session& session, int question = -1);

// The candidate clicks answer k of the question the editor shows: the mark changes and, in a
// running attempt, the change is recorded. False when the click was ignored.
bool ClickAnswer(Session& session, QuestionEditor& editor, int k);

// Replays the journal beside `workingCopy` over the document loaded from it, when the journal
// fits it; nothing on the disk changes. Returns how many bytes of the journal hold whole
// records, or none when nothing was replayed (no journal, no record, or one that does not fit).
std::optional<std::size_t> ReplayJournal(ExamDocument& doc, const std::string& workingCopy);

// After a broken attempt's working copy has been loaded and the attempt resumed: replays the
// journal beside it when it fits the copy, counts the time that passed while the program was
// down (ResumeAttemptTime), writes the copy again so that it holds the replayed changes, and
// appends to a journal from then on.
void ResumeJournal(Session& session);

// The attempt is over: the journal closes and is removed, and so is the one of a working copy
// given up for a fallback copy.
void EndJournal(Session& session);

} // namespace kvalitor
