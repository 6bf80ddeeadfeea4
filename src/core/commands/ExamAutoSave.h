// The attempt's auto-save: every few minutes the working copy is written by the session's
// writer thread (session/AutoSave) while the window goes on answering clicks, and the window
// hears how it went when it next looks (the minute tick, or the next auto-save).
#pragma once

namespace kvalitor {

class Session;

// The auto-save of a running attempt: commits the pane and hands a snapshot of the document to
// the writer (an earlier write still in flight is waited for and told first). Outside an
// attempt it is the Save command.
void AutoSaveExam(Session& session);

// Tells of an auto-save that has ended badly, once: "Failed to save document.", and, while the
// attempt still runs on that copy, the document goes to the fallback copy as after any failed
// save (TellFailedSave). A write still in flight is waited for only when asked. True when a
// failure was told.
bool LookAtAutoSave(Session& session, bool wait = false);

} // namespace kvalitor
