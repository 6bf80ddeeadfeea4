// File → Import… and File → Export → Aiken / GIFT / Moodle XML: questions from and to other
// programs' files, with the user's file choice and a summary of what was taken or left.
#pragma once

#include "core/interchange/ExamTransfer.h"
#include "core/interchange/QuestionSet.h"

namespace kvalitor {

class Session;

inline constexpr const char* QuestionFileFilter =
    "Question files (*.txt;*.gift;*.xml)|*.txt;*.gift;*.xml|Aiken (*.txt)|*.txt|"
    "GIFT (*.gift)|*.gift|Moodle XML (*.xml)|*.xml||";

// Asks for a file and reads it (the format guessed from its name and content). The questions
// are appended to the exam being edited; otherwise, after the usual close check, they make a
// new exam opened for editing. An unreadable file changes nothing and says why, with its line;
// afterwards the shell shows the summary (imported, skipped, every note).
void ImportQuestions(Session& session, const PictureConverter& pictures);

// Asks for a file name and writes every question of the exam in the format; notes (pictures
// the format cannot hold, ...) are shown afterwards. False when nothing was written.
bool ExportQuestions(Session& session, InterchangeFormat format, const PictureConverter& pictures);

} // namespace kvalitor
