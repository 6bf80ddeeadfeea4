// The exam as plain text: numbered question blocks, optionally with their answers and the true
// ones marked. Reached by saving under a ".txt" (kind 1) or ".html" (kind 2, HtmlExport.h) name.
#pragma once

#include <string>

#include "core/shell/Shell.h"

namespace kvalitor {

class CodePageWords;
class ExamDocument;
class Session;
class Question;

// The block of one question, numbered `number` (counted from 1); its heading in the user's
// language, in the default code page.
std::string ExportQuestionBlock(const Question& question, int number, const ExportChoice& choice);

// The whole export text: every question in order, or only the current one (none when no
// question is current). Steps the progress display once per block when asked.
// Its headings are in the exam's code page; `words` remembers a letter that it could not hold.
std::string BuildExportText(const ExamDocument& doc, const ExportChoice& choice,
                            CodePageWords& words, Shell* progress = nullptr);
std::string BuildExportText(const ExamDocument& doc, const ExportChoice& choice,
                            Shell* progress = nullptr);

// Writes what BuildExportText makes to a new text file at `path` a few blocks at a time, so a
// large exam's text is never held whole. Nothing to write: false, no message; a file that cannot
// be written: "Error at create file.", false.
bool WriteExportText(Shell& shell, const std::string& path, const ExamDocument& doc,
                     const ExportChoice& choice, CodePageWords& words, Shell* progress = nullptr);

// Asks which questions to write; kind 1 writes the text file, kind 2 the web page (both created
// anew). Cancel writes nothing.
void ExportExam(Session& session, const std::string& path, int kind);

} // namespace kvalitor
