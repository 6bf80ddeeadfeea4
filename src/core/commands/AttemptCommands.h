// The commands that end an attempt and look back at it: the end of an attempt (by the End
// command or the time limit), the review of its mistakes and the Report command.
#pragma once

namespace kvalitor {

class Session;

// Ends a running attempt (nothing unless mode is 1): scores it, deletes the working copy,
// clears "State"/"Exam", keeps only the wrong questions, refreshes the views, prints the report
// page when the exam asks for it and writes the score report. False when the working copy
// could not be deleted: the attempt then goes on unchanged.
bool FinishExam(Session& session);

// The End command: asks "Are you sure?"; Yes ends the attempt. Nothing unless an attempt runs.
void TheEndCommand(Session& session);

// The Mistakes command: when enabled, shows the questions kept after an attempt for review.
bool MistakesEnabled(Session& session);
void MistakesCommand(Session& session);

// The Report command: enabled when "Paths"/"Report" names a file; opens it in the text viewer.
bool ReportEnabled(Session& session);
void ReportCommand(Session& session);

} // namespace kvalitor
