// Every text core hands to the user through Shell, by id. Core never words a message itself:
// it passes the id and its arguments, and the shell words it (the GUI through its translation
// catalog, the CLI and tests in English). This is the one table of the program's English
// texts, spelled exactly as the program has always shown them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kvalitor {

enum class MessageId {
    // Files
    UpgradeQuestion,   // "Would you change format from version 1.0.0.4 to v. 1.0.0.5?"
    FailedToOpen,      // "Failed to open document."
    FailedToSave,      // "Failed to save document."
    UnexpectedFormat,  // "Unexpected file format."
    FileNotFound,      // "File not found."
    FileNotFoundNamed, // "File not found. %1" (the file)
    FileNotFoundPath,  // "File not found.%1" (the path, directly after the full stop)
    ReplaceFile,       // "%1 already exists.\nDo you want to replace it?" (the file)
    SavedInstead,      // "The exam was saved to %1 instead." (the fallback path)
    ErrorAtCreateFile, // "Error at create file."
    NotFound,          // "%1 was not found." (the path)
    AccessDenied,      // "Access to %1 was denied." (the path)
    CannotRemoveFile,  // "Cannot remove the file %1.\n%2." (the path, the system's reason)
    // Pictures
    PictureTooLarge,   // "Picture is too large."
    CannotLoadPicture, // "Cannot load picture."
    CannotSavePicture, // "Cannot save picture."
    // "The picture is %1 x %2 pixels, far larger than the screen. Store it at %3 x %4 pixels?"
    ScaleDownPicture,
    // Styles
    StyleLoadError,      // "Style %1 didn't find or Error open file." (the name)
    DefaultStyleChanged, // "Options: Default style was automatic change."
    SaveNewStyle,        // "Do you save new style?"
    // The exam check before saving
    TooFewQuestions,       // "Exam cannot have less two questions."
    QuestionNoTrueAnswer,  // "Error: Question %1 - Question haven't true answer!" (1-based)
    QuestionTooFewAnswers, // "Error: Question %1 - Question cannot have less two answers!"
    // "Question %1 still has no text of its own. Save anyway?" (Yes/No before a save)
    SaveWithPlaceholderQuestion,
    // "Question %1 still has an answer with no text. Save anyway?" (Yes/No before a save)
    SaveWithPlaceholderAnswer,
    // "Warning: Question %1 - the question still has no text of its own."
    WarningPlaceholderQuestion,
    // "Warning: Question %1 - the question still has an answer with no text."
    WarningPlaceholderAnswer,
    // "Warning: Question %1 - several answers are true, but the question takes only one."
    WarningSeveralTrueOnOne,
    // Attempts
    SaveCurrentExam,       // "Save current exam?"
    PreviousExamBreak,     // "Previous exam was break. Is it loading previous exam or no?"
    ExamIsRunning,         // "Exam is runing, please finish it."
    ExamCannotRun,         // "Exam cannot run. It has less two qustions!"
    AreYouSure,            // "Are you sure?"
    SelectExamFirst,       // "You should select exam."
    CannotDeterminePerson, // "Cannot determine your person. Continue?"
    PasswordIncorrect,     // "Password is incorrect!"
    // Start-up
    AlreadyRunning,   // "Aplication Kvalitor already is runing"
    LockedByPassword, // "Kvalitorb lock by password!"
    UninstallSuccess, // "Unistall Kvalitorb is success!"
    HtmlExport, // "Будет реализовано в version 2.0.0.x\n\nOption will be in version 2.0.0.x"
    // The examiner's sheets
    ConfirmPasswordFailed, // "Confirm password failed."
    RemoveAdminPassword,   // "Remove the administrator password? ..." (Yes removes it)
    ApplyStyleToExam,      // "Would you like to apply that style to current exam?"
    DirectoriesFor,        // "Directotries for: %1" (the entry's name)
    StyleDialogMissing,    // "Style is not available in this version of Kvalitor."
    // Captions
    ErrorCaption, // "Error"
    // Activity words of the status bar
    StatusLoad,      // "Load"
    StatusSave,      // "Save"
    StatusChecking,  // "Checking"
    StatusCutting,   // "Cutting"
    StatusMixer,     // "Mixer"
    StatusSelection, // "Selection"
    StatusResult,    // "Result"
    StatusModify,    // "Modify"
    StatusExamOn,    // "Exam On"
    StatusIdle,      // markers::IdleWord
    StatusTimeUp,    // "Time is up" (the attempt ended because its time ran out)
    StatusDiskError, // "Disk error" (the attempt's answers could not be written where they were)
    StatusLocked,   // "Locked" (the administrator lock is closed: the examiner's commands are grey)
    StatusUnlocked, // "Unlocked" (the examiner's commands are open)
    // Words of the panes and lists (worded by core into what the views show)
    Untitled,     // "Untitled" (the title of a new document)
    TimerText,    // "Timer: %1 min." (the minutes left)
    AnsweredText, // "Answered: %1  out of %2" (answered, questions)
    ResultText,   // "You have:  %1%\n%2" (the score, the style's ending text)
    // "We are congratulating to you, you have passed. Good luck." (the built-in style's ending)
    BuiltInCongratulation,
    // "We are sorry, but you haven't passed. You should try again." (the built-in style's ending)
    BuiltInFailure,
    GradeSuccess,        // "Success"
    GradeFail,           // "Fail"
    JumpQuestion,        // "  Question: %1" (1-based)
    JumpStateModify,     // "Modify"
    JumpStateAnswered,   // "Answered"
    JumpStateIndefinite, // "Indefinite"
    JumpRemembered,      // ", Remember" (added to the state)
    JumpTypeSingle,      // "Single"
    JumpTypeSeveral,     // "More than one"
    // The results log
    CannotWriteRecord, // "Cannot write the attempt record %1.\n%2." (the path, the reason)
    RecordNotJson,     // "not JSON"
    RecordForeign,     // "not an attempt record"
    RecordNewer,       // "written by a newer version"
    RecordDamaged,     // "damaged attempt record"
    RecordUnreadable,  // "cannot be read"
    RecordTooLarge,    // "larger than 8 MiB"
    RecordSkipped,     // "Skipped %1: %2" (the file, why)
    // Questions from and to other programs' files
    ImportSummary,       // "%1 questions imported, %2 skipped" (imported, skipped)
    ImportTypeSkipped,   // "Line %1: a %2 question cannot be held by the exam and was skipped."
                         // (line, type)
    ImportNoAnswerLine,  // "Line %1: the question has no ANSWER line and was skipped." (line)
    ImportUnknownAnswer, // "Line %1: ANSWER names %2, which is not one of the options; the question
                         // was skipped." (line, letters)
    ImportNoAnswers,     // "Line %1: the question has no answers and was skipped." (line)
    ImportShuffleIgnored,  // "Line %1: shuffleanswers is ignored; the exam mixes answers by its own
                           // settings." (line of the first)
    ImportUnrepresentable, // "Line %1: the code page %2 cannot hold "%3"; it was left out." (line,
                           // code page, character)
    ImportPictureNotConverted, // "Line %1: the picture %2 could not be converted and was left out."
                               // (line, file name)
    ImportExtraPictures,  // "Line %1: the exam keeps one picture a question; the others were left
                          // out." (line)
    ImportXmlError,       // "Line %1: the XML cannot be read: %2." (line, the parser's reason)
    ImportNotQuiz,        // "Line %1: this XML is not a Moodle quiz." (line)
    ImportUnclosedBrace,  // "Line %1: the answers opened with { on line %2 are never closed; the
                          // question was skipped." (the question's line, the brace's line)
    ImportNoRightAnswer,  // "Line %1: question %2 has no right answer; mark one before the exam
                          // is saved." (line, 1-based place in the exam)
    ImportTooLarge,       // "The file is larger than %1 MB." (the limit)
    ImportNothingRead,    // "No question could be read from the file."
    ImportUnknownFormat,  // "The format of %1 cannot be recognised; name it with --format." (the
                          // file)
    ExportPictureLeftOut, // "Question %1: this format holds no pictures; the picture was left out."
                          // (1-based)
    ExportPictureNotConverted, // "Question %1: the picture could not be converted to PNG and was
                               // left out." (1-based)
    ExportTooManyAnswers, // "Question %1: Aiken letters end at Z; the answers after the 26th were
                          // left out." (1-based)
    ExportSeveralTrue,    // "Question %1 has several true answers; its ANSWER line lists them all."
                          // (1-based)
    // Files written in the exam's code page
    LabelsReplaced, // "Some letters of the labels cannot be written in the exam's code page %1:
                    // ..."
    // Labels of the score report, the printed report page and the export (context "Report")
    ReportHeading,       // "Examination Score Report"
    ReportCandidate,     // "Candidate"
    ReportGroup,         // "Group"
    ReportPhone,         // "Phone"
    ReportExam,          // "Exam"
    ReportDate,          // "Date"
    ReportRequiredScore, // "Required Score"
    ReportAnswered,      // "Answered"
    ReportGrade,         // "Grade"
    ReportOrganization,  // "Organization"
    ReportAddress,       // "Address"
    ReportEmail,         // "E-mail"
    ReportExaminer,      // "Examiner"
    ReportPageEnd,       // "------ Page End ------"
    ExportQuestion,      // "----- Question %1 -----" (1-based)
    PaperQuestion,       // "Question %1" (1-based)
    PaperSeveralTrue,    // "Several answers may be true"
    PaperVariant,        // "Variant %1"
    PaperName,           // "Name"
    PaperAnswerSheet,    // "Answer sheet"
    PaperSheetHint,      // "Cross the letters of the answers you choose."
    PaperAnswerKey,      // "Answer key"
};

// Every id, in the order of the enum (for tables over all messages).
const std::vector<MessageId>& AllMessageIds();

// Bytes of the exam's own texts, in its code page (a name from the exam file), as they fill a
// message.
struct ExamText {
    std::string bytes;
};

// A value that fills a message's placeholder: UTF-8 (a path, a number, a reason the system
// gave, a text of another program's file) unless it is given as ExamText. The windows decode
// each by what it is, never by a guess.
class MessageArg {
public:
    MessageArg(std::string utf8) : text(std::move(utf8)) {}
    MessageArg(const char* utf8) : text(utf8) {}
    MessageArg(ExamText exam) : text(std::move(exam.bytes)), examText(true) {}

    const std::string& Bytes() const { return text; }
    bool IsExamText() const { return examText; }
    friend bool operator==(const MessageArg&, const MessageArg&) = default;

private:
    std::string text;
    bool examText = false;
};

// The values that fill a message's placeholders %1, %2, … in order.
using MessageArgs = std::vector<MessageArg>;

// The English text of an id, placeholders unfilled (the source text for translations).
const char* MessageText(MessageId id);
// The catalog context the text of `id` is translated in: "Report" for the labels of the files
// core writes (a label may read like a message with another meaning), "Messages" for the rest.
const char* MessageContext(MessageId id);
// The English text with its placeholders filled.
std::string WordMessage(MessageId id, const MessageArgs& args = {});
// The words the program shows in place of core's English texts: the windows' translation
// catalog. Core words its texts for the user through the installed catalog; with none installed
// (the CLI, the tests) they stay English.
class TextCatalog {
public:
    virtual ~TextCatalog() = default;
    // The translation (UTF-8) of `source` in `context`; `source` itself when it has none.
    virtual std::string Translate(const char* context, const char* source) const = 0;
};

// Installs `catalog` for the whole program (nullptr: English again); returns the previous one.
// The catalog must outlive its installation.
const TextCatalog* InstallTextCatalog(const TextCatalog* catalog);

// `source` of `context` through the installed catalog, as UTF-8.
std::string LocalText(const char* context, const char* source);
// The text of `id` through the installed catalog with its placeholders filled, as UTF-8.
std::string WordLocal(MessageId id, const MessageArgs& args = {});

// Fills %1 … %9 of `pattern` in one pass (a value that holds "%2" stays as it is); a
// placeholder without a value stays as written.
std::string FillPlaceholders(const std::string& pattern, const MessageArgs& args);

// A message to be shown later, in a list (what an import skipped, for instance).
struct MessageNote {
    MessageId id;
    MessageArgs args;
    friend bool operator==(const MessageNote&, const MessageNote&) = default;
};

} // namespace kvalitor
