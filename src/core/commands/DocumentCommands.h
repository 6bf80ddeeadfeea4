// The File-menu commands on the exam document: New, Open, Save, Save As, the file choice they
// share (exam, plain text or HTML) and the check an exam must pass before it is written.
#pragma once

#include <string>

namespace kvalitor {

class Session;

inline constexpr const char* ExamFileFilter = "*.exm|*.exm|*.txt|*.txt|*.html|*.html||";

// The document's new-document pass: clears it (path emptied, unmodified), runs the recovery
// decision, takes the default style and marks the document ready. Always true.
bool NewDocumentPass(Session& session);

// Titles the document "Untitled", as a new document is: after New, and whenever a refused open
// or start leaves an empty document, so that no title names an exam that is not open.
void TitleUntitled(Session& session);

// The New command: the close check, the title "Untitled", the new-document pass.
// False when the close check refused.
bool NewExam(Session& session);

// The Open command ("Open an existing Exam for modify").
void OpenExam(Session& session);

// The Open command once its file is chosen (the document's path): loads it, asks its password
// and enters the modify mode. A file that cannot be read leaves the document cleared, attached
// to the path, idle; a refused password leaves a new idle document. True when opened.
bool OpenChosenExam(Session& session);

// The Save command. During an attempt it writes the working copy without checks. When the file
// cannot be written, the document is written to the same name in the system's temporary
// directory instead and keeps its path. True when a file was written.
bool SaveExam(Session& session);

// After `path` could not be written ("Failed to save document." was shown): writes the document
// to the same name in the system's temporary directory instead, as the Save command does. True
// when that copy was written.
bool SaveToFallback(Session& session, const std::string& path);

// A write of `path` made elsewhere (the auto-save's) failed: "Failed to save document.", and
// while the attempt runs on that file, the fallback copy as after a failed Save; inside the
// same guard as Save, so that no save starts while its box is open. False, with nothing told,
// while a save is under way (it writes everything anyway).
bool TellFailedSave(Session& session, const std::string& path);

// The Save As command: writes under a chosen name; a document that already had a different
// path stays attached to it.
void SaveExamAs(Session& session);

// The file dialog of the three commands. True: an exam file was chosen and is now the
// document's path. False: cancelled, not found, or a text/HTML file was exported (saving) or
// shown in its viewer (opening).
bool ChooseExamFile(Session& session, bool saving);

// The check before writing: every question valid (the first failure becomes current) and at
// least two questions.
bool ValidateExam(Session& session);

// At least two answers, at least one of them true; -1 or an index beyond the list means the
// current question. Shows the error for question index + 1.
bool ValidateQuestion(Session& session, int index);

// Before a save: when a question's text or an answer's text is still the placeholder, asks
// whether to save anyway (Yes/No), naming the first such question. No makes that question
// current. True when the save goes on.
bool ConfirmPlaceholders(Session& session);

// Commits the pane; when the document is modified asks "Save current exam?" (Yes/No/Cancel).
// False means: cancel the action (Cancel, or a save that left the document modified).
bool AskSaveCurrentExam(Session& session);

// The document's close check: refused (after saving the working copy) while an attempt runs;
// otherwise the usual save question.
bool CanCloseDocument(Session& session);

} // namespace kvalitor
