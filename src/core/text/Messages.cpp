/*
 * Maps each MessageId to its English text and translation context, and turns that text into what
 * the user reads. MessageText returns the English wording wrapped in KVALITOR_TRANSLATE_NOOP, and
 * MessageContext names its context. LocalText hands both to the catalog installed with
 * InstallTextCatalog, or returns the English text when none is installed. WordLocal translates and
 * then fills arguments, while WordMessage fills the English text untranslated. FillPlaceholders
 * replaces %1 to %9 by position. AllMessageIds finds the ids by walking MessageText until it
 * reaches the empty text.
 */
#include "core/text/Messages.h"

#include <atomic>

#include "core/text/Markers.h"
#include "core/text/Translatable.h"

namespace kvalitor {

// Every enumerator needs a case returning non-empty text: AllMessageIds stops at the first id with
// an empty text, so such an id would hide every id after it. The context passed to
// KVALITOR_TRANSLATE_NOOP must agree with what MessageContext returns for the same id.
const char* MessageText(MessageId id) {
    switch (id) {
    // The version numbers are fixed in the text; no argument fills them.
    case MessageId::UpgradeQuestion:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages", "Would you change format from version 1.0.0.4 to v. 1.0.0.5?");
    case MessageId::FailedToOpen:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Failed to open document.");
    case MessageId::FailedToSave:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Failed to save document.");
    case MessageId::UnexpectedFormat:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Unexpected file format.");
    case MessageId::FileNotFound:
        return KVALITOR_TRANSLATE_NOOP("Messages", "File not found.");
    case MessageId::FileNotFoundNamed:
        return KVALITOR_TRANSLATE_NOOP("Messages", "File not found. %1");
    // Unlike FileNotFoundNamed, there is no space before %1, so any separator must come with the
    // argument: the argument "x" gives "File not found.x".
    case MessageId::FileNotFoundPath:
        return KVALITOR_TRANSLATE_NOOP("Messages", "File not found.%1");
    // One argument, used once; the '\n' splits the box into two lines.
    case MessageId::ReplaceFile:
        return KVALITOR_TRANSLATE_NOOP("Messages",
                                       "%1 already exists.\nDo you want to replace it?");
    case MessageId::SavedInstead:
        return KVALITOR_TRANSLATE_NOOP("Messages", "The exam was saved to %1 instead.");
    // The text SaveStyleAs reports when the style file cannot be written.
    case MessageId::ErrorAtCreateFile:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Error at create file.");
    case MessageId::NotFound:
        return KVALITOR_TRANSLATE_NOOP("Messages", "%1 was not found.");
    case MessageId::AccessDenied:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Access to %1 was denied.");
    case MessageId::CannotRemoveFile:
        // Two arguments: %1 is the file, %2 a reason, followed by the final full stop.
        return KVALITOR_TRANSLATE_NOOP("Messages", "Cannot remove the file %1.\n%2.");
    // The text StyleFileData's pictureDropped flag stands for.
    case MessageId::PictureTooLarge:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Picture is too large.");
    case MessageId::CannotLoadPicture:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Cannot load picture.");
    case MessageId::CannotSavePicture:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Cannot save picture.");
    case MessageId::ScaleDownPicture:
        // Four arguments, taken in the order the sentence reads them: the picture's two sizes,
        // then the two proposed sizes.
        return KVALITOR_TRANSLATE_NOOP(
            "Messages",
            "The picture is %1 x %2 pixels, far larger than the screen. Store it at %3 x %4 "
            "pixels?");
    // %1 is the style name, or the remembered path when ShowStyleLoadError is given no name.
    case MessageId::StyleLoadError:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Style %1 didn't find or Error open file.");
    case MessageId::DefaultStyleChanged:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Options: Default style was automatic change.");
    // Asked by EditStyle in the new-style mode before the edits go into the style.
    case MessageId::SaveNewStyle:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Do you save new style?");
    case MessageId::TooFewQuestions:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Exam cannot have less two questions.");
    // %1 is the question's number, passed as text; FillPlaceholders copies its bytes unchanged.
    case MessageId::QuestionNoTrueAnswer:
        return KVALITOR_TRANSLATE_NOOP("Messages",
                                       "Error: Question %1 - Question haven't true answer!");
    case MessageId::QuestionTooFewAnswers:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages", "Error: Question %1 - Question cannot have less two answers!");
    case MessageId::SaveWithPlaceholderQuestion:
        return KVALITOR_TRANSLATE_NOOP("Messages",
                                       "Question %1 still has no text of its own. Save anyway?");
    case MessageId::SaveWithPlaceholderAnswer:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages", "Question %1 still has an answer with no text. Save anyway?");
    case MessageId::WarningPlaceholderQuestion:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages", "Warning: Question %1 - the question still has no text of its own.");
    case MessageId::WarningPlaceholderAnswer:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages", "Warning: Question %1 - the question still has an answer with no text.");
    case MessageId::WarningSeveralTrueOnOne:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages",
            "Warning: Question %1 - several answers are true, but the question takes only one.");
    case MessageId::SaveCurrentExam:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Save current exam?");
    case MessageId::PreviousExamBreak:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages", "Previous exam was break. Is it loading previous exam or no?");
    case MessageId::ExamIsRunning:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Exam is runing, please finish it.");
    case MessageId::ExamCannotRun:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Exam cannot run. It has less two qustions!");
    case MessageId::AreYouSure:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Are you sure?");
    case MessageId::SelectExamFirst:
        return KVALITOR_TRANSLATE_NOOP("Messages", "You should select exam.");
    case MessageId::CannotDeterminePerson:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Cannot determine your person. Continue?");
    case MessageId::PasswordIncorrect:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Password is incorrect!");
    case MessageId::AlreadyRunning:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Aplication Kvalitor already is runing");
    case MessageId::LockedByPassword:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Kvalitorb lock by password!");
    case MessageId::UninstallSuccess:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Unistall Kvalitorb is success!");
    case MessageId::HtmlExport:
        // "Будет реализовано в", then the English text.
        return KVALITOR_TRANSLATE_NOOP(
            "Messages", "Будет реализовано в version 2.0.0.x\n\nOption will be in version 2.0.0.x");
    case MessageId::ConfirmPasswordFailed:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Confirm password failed.");
    case MessageId::RemoveAdminPassword:
        return KVALITOR_TRANSLATE_NOOP("Messages",
                                       "Remove the administrator password?\nThe lock then stays "
                                       "open: anyone can edit exams and change the options.");
    case MessageId::ApplyStyleToExam:
        return KVALITOR_TRANSLATE_NOOP("Messages",
                                       "Would you like to apply that style to current exam?");
    // One argument, the name the directories belong to.
    case MessageId::DirectoriesFor:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Directotries for: %1");
    case MessageId::StyleDialogMissing:
        return KVALITOR_TRANSLATE_NOOP("Messages",
                                       "Style is not available in this version of Kvalitor.");
    case MessageId::ErrorCaption:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Error");
    case MessageId::StatusLoad:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Load");
    case MessageId::StatusSave:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Save");
    case MessageId::StatusChecking:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Checking");
    case MessageId::StatusCutting:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Cutting");
    case MessageId::StatusMixer:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Mixer");
    case MessageId::StatusSelection:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Selection");
    case MessageId::StatusResult:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Result");
    case MessageId::StatusModify:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Modify");
    case MessageId::StatusExamOn:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Exam On");
    // Takes markers::IdleWord, so this status word is spelled once, in Markers.h, together with
    // its context.
    case MessageId::StatusIdle:
        return markers::IdleWord;
    case MessageId::StatusTimeUp:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Time is up");
    case MessageId::StatusDiskError:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Disk error");
    case MessageId::StatusLocked:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Locked");
    case MessageId::StatusUnlocked:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Unlocked");
    case MessageId::Untitled:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Untitled");
    case MessageId::TimerText:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Timer: %1 min.");
    case MessageId::AnsweredText:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Answered: %1  out of %2");
    case MessageId::ResultText:
        // The '%' after %1 is kept, because FillPlaceholders only replaces '%' followed by 1–9.
        // With the arguments {"75", "Success"} the text becomes "You have:  75%\nSuccess".
        return KVALITOR_TRANSLATE_NOOP("Messages", "You have:  %1%\n%2");
    // The English words match Style::DefaultCongratulationText character for character, and
    // BuiltInFailure matches DefaultFailureText in the same way.
    case MessageId::BuiltInCongratulation:
        return KVALITOR_TRANSLATE_NOOP("Messages",
                                       "We are congratulating to you, you have passed. Good luck.");
    case MessageId::BuiltInFailure:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages", "We are sorry, but you haven't passed. You should try again.");
    case MessageId::GradeSuccess:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Success");
    case MessageId::GradeFail:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Fail");
    case MessageId::JumpQuestion:
        // The two leading spaces are part of the text and are filled along with %1.
        return KVALITOR_TRANSLATE_NOOP("Messages", "  Question: %1");
    case MessageId::JumpStateModify:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Modify");
    case MessageId::JumpStateAnswered:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Answered");
    case MessageId::JumpStateIndefinite:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Indefinite");
    // Starts with ", " and so reads as a continuation of another text.
    case MessageId::JumpRemembered:
        return KVALITOR_TRANSLATE_NOOP("Messages", ", Remember");
    case MessageId::JumpTypeSingle:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Single");
    case MessageId::JumpTypeSeveral:
        return KVALITOR_TRANSLATE_NOOP("Messages", "More than one");
    case MessageId::CannotWriteRecord:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Cannot write the attempt record %1.\n%2.");
    case MessageId::RecordNotJson:
        return KVALITOR_TRANSLATE_NOOP("Messages", "not JSON");
    case MessageId::RecordForeign:
        return KVALITOR_TRANSLATE_NOOP("Messages", "not an attempt record");
    case MessageId::RecordNewer:
        return KVALITOR_TRANSLATE_NOOP("Messages", "written by a newer version");
    case MessageId::RecordDamaged:
        return KVALITOR_TRANSLATE_NOOP("Messages", "damaged attempt record");
    case MessageId::RecordUnreadable:
        return KVALITOR_TRANSLATE_NOOP("Messages", "cannot be read");
    case MessageId::RecordTooLarge:
        return KVALITOR_TRANSLATE_NOOP("Messages", "larger than 8 MiB");
    case MessageId::RecordSkipped:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Skipped %1: %2");
    case MessageId::ImportSummary:
        return KVALITOR_TRANSLATE_NOOP("Messages", "%1 questions imported, %2 skipped");
    case MessageId::ImportTypeSkipped:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages", "Line %1: a %2 question cannot be held by the exam and was skipped.");
    case MessageId::ImportNoAnswerLine:
        return KVALITOR_TRANSLATE_NOOP("Messages",
                                       "Line %1: the question has no ANSWER line and was skipped.");
    case MessageId::ImportUnknownAnswer:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages",
            "Line %1: ANSWER names %2, which is not one of the options; the question was skipped.");
    case MessageId::ImportNoAnswers:
        return KVALITOR_TRANSLATE_NOOP("Messages",
                                       "Line %1: the question has no answers and was skipped.");
    case MessageId::ImportShuffleIgnored:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages",
            "Line %1: shuffleanswers is ignored; the exam mixes answers by its own settings.");
    // Three arguments: the line, the code page and the text that could not be held; the quotes
    // around %3 are part of the text.
    case MessageId::ImportUnrepresentable:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages", "Line %1: the code page %2 cannot hold \"%3\"; it was left out.");
    case MessageId::ImportPictureNotConverted:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages", "Line %1: the picture %2 could not be converted and was left out.");
    case MessageId::ImportExtraPictures:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages",
            "Line %1: the exam keeps one picture a question; the others were left out.");
    case MessageId::ImportXmlError:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Line %1: the XML cannot be read: %2.");
    case MessageId::ImportNotQuiz:
        return KVALITOR_TRANSLATE_NOOP("Messages", "Line %1: this XML is not a Moodle quiz.");
    case MessageId::ImportUnclosedBrace:
        // Two line numbers: %1 where the problem is reported, %2 where the { was opened.
        return KVALITOR_TRANSLATE_NOOP(
            "Messages",
            "Line %1: the answers opened with { on line %2 are never closed; the question was "
            "skipped.");
    case MessageId::ImportNoRightAnswer:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages",
            "Line %1: question %2 has no right answer; mark one before the exam is saved.");
    case MessageId::ImportTooLarge:
        // %1 is the size limit, supplied by the caller.
        return KVALITOR_TRANSLATE_NOOP("Messages", "The file is larger than %1 MB.");
    case MessageId::ImportNothingRead:
        return KVALITOR_TRANSLATE_NOOP("Messages", "No question could be read from the file.");
    case MessageId::ImportUnknownFormat:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages", "The format of %1 cannot be recognised; name it with --format.");
    case MessageId::ExportPictureLeftOut:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages", "Question %1: this format holds no pictures; the picture was left out.");
    case MessageId::ExportPictureNotConverted:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages", "Question %1: the picture could not be converted to PNG and was left out.");
    case MessageId::ExportTooManyAnswers:
        // The "26th" matches the letters A to Z.
        return KVALITOR_TRANSLATE_NOOP(
            "Messages",
            "Question %1: Aiken letters end at Z; the answers after the 26th were left out.");
    case MessageId::ExportSeveralTrue:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages", "Question %1 has several true answers; its ANSWER line lists them all.");
    case MessageId::LabelsReplaced:
        return KVALITOR_TRANSLATE_NOOP(
            "Messages", "Some letters of the labels cannot be written in the exam's code page "
                        "%1: the file holds \"?\" in their place.");
    // Every id from here to PaperAnswerKey uses the "Report" context, and MessageContext depends
    // on them staying one unbroken range of values.
    case MessageId::ReportHeading:
        return KVALITOR_TRANSLATE_NOOP("Report", "Examination Score Report");
    case MessageId::ReportCandidate:
        return KVALITOR_TRANSLATE_NOOP("Report", "Candidate");
    case MessageId::ReportGroup:
        return KVALITOR_TRANSLATE_NOOP("Report", "Group");
    case MessageId::ReportPhone:
        return KVALITOR_TRANSLATE_NOOP("Report", "Phone");
    case MessageId::ReportExam:
        return KVALITOR_TRANSLATE_NOOP("Report", "Exam");
    case MessageId::ReportDate:
        return KVALITOR_TRANSLATE_NOOP("Report", "Date");
    case MessageId::ReportRequiredScore:
        return KVALITOR_TRANSLATE_NOOP("Report", "Required Score");
    case MessageId::ReportAnswered:
        return KVALITOR_TRANSLATE_NOOP("Report", "Answered");
    case MessageId::ReportGrade:
        return KVALITOR_TRANSLATE_NOOP("Report", "Grade");
    case MessageId::ReportOrganization:
        return KVALITOR_TRANSLATE_NOOP("Report", "Organization");
    case MessageId::ReportAddress:
        return KVALITOR_TRANSLATE_NOOP("Report", "Address");
    case MessageId::ReportEmail:
        return KVALITOR_TRANSLATE_NOOP("Report", "E-mail");
    case MessageId::ReportExaminer:
        return KVALITOR_TRANSLATE_NOOP("Report", "Examiner");
    case MessageId::ReportPageEnd:
        return KVALITOR_TRANSLATE_NOOP("Report", "------ Page End ------");
    case MessageId::ExportQuestion:
        return KVALITOR_TRANSLATE_NOOP("Report", "----- Question %1 -----");
    case MessageId::PaperQuestion:
        return KVALITOR_TRANSLATE_NOOP("Report", "Question %1");
    case MessageId::PaperSeveralTrue:
        return KVALITOR_TRANSLATE_NOOP("Report", "Several answers may be true");
    case MessageId::PaperVariant:
        return KVALITOR_TRANSLATE_NOOP("Report", "Variant %1");
    case MessageId::PaperName:
        return KVALITOR_TRANSLATE_NOOP("Report", "Name");
    case MessageId::PaperAnswerSheet:
        return KVALITOR_TRANSLATE_NOOP("Report", "Answer sheet");
    case MessageId::PaperSheetHint:
        return KVALITOR_TRANSLATE_NOOP("Report", "Cross the letters of the answers you choose.");
    case MessageId::PaperAnswerKey:
        return KVALITOR_TRANSLATE_NOOP("Report", "Answer key");
    }
    // Reached only for a value that matches no case, such as the number one past the last id;
    // AllMessageIds uses this empty text as its end marker.
    return KVALITOR_TRANSLATE_NOOP("Messages", "");
}

// Decides by comparing enumerator values, so it gives "Report" exactly for the ids from
// ReportHeading to PaperAnswerKey. An id with a "Report" text placed outside that range would get
// "Messages" here, and its translation would be asked for in a different context from the one
// MessageText names.
const char* MessageContext(MessageId id) {
    return id >= MessageId::ReportHeading && id <= MessageId::PaperAnswerKey ? "Report"
                                                                             : "Messages";
}

// Built on the first call; a function-local static is initialised once, even when several threads
// call at the same time.
const std::vector<MessageId>& AllMessageIds() {
    static const std::vector<MessageId> ids = [] {
        // Ids are numbered from 0 without gaps, and every id has a text: the first number
        // without one is past the last id.
        std::vector<MessageId> all;
        // With three ids, MessageText returns text for 0, 1 and 2, falls to the empty text at 3,
        // and the vector is {0, 1, 2}.
        for (int i = 0; *MessageText(static_cast<MessageId>(i)) != '\0'; ++i)
            all.push_back(static_cast<MessageId>(i));
        return all;
    }();
    return ids;
}

namespace {

// Atomic so that InstallTextCatalog and LocalText can run on different threads; nothing here
// deletes the catalog the pointer names.
std::atomic<const TextCatalog*> installedCatalog{nullptr};

} // namespace

// Returns the catalog it replaced, so a caller can put it back; installing nullptr makes LocalText
// return the English text again.
const TextCatalog* InstallTextCatalog(const TextCatalog* catalog) {
    return installedCatalog.exchange(catalog);
}

// The pointer is read once per call, so a catalog swapped in meanwhile by another thread does not
// affect a call already running. Translate receives the context and the English text exactly as
// MessageText spells them.
std::string LocalText(const char* context, const char* source) {
    const TextCatalog* catalog = installedCatalog.load();
    return catalog ? catalog->Translate(context, source) : std::string(source);
}

// Translates first and fills afterwards, so the argument bytes never pass through the catalog.
std::string WordLocal(MessageId id, const MessageArgs& args) {
    return FillPlaceholders(LocalText(MessageContext(id), MessageText(id)), args);
}

// Only %1 to %9 are placeholders, so at most nine arguments can be used. A '%' before any other
// character is copied, and there is no escape: "%%1" gives '%' followed by the first argument. A
// placeholder without a matching argument stays as it is, e.g. %3 with two arguments remains "%3".
std::string FillPlaceholders(const std::string& pattern, const MessageArgs& args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // At the last character, next is '\0', so a trailing '%' never reads past the end.
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next >= '1' && next <= '9') {
            const auto n = static_cast<std::size_t>(next - '1');
            if (n < args.size()) {
                // The argument's bytes go in unchanged and are not scanned again, so a "%1" inside
                // an argument is not expanded.
                out += args[n].Bytes();
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

// Skips LocalText, so the text stays in English whatever catalog is installed.
std::string WordMessage(MessageId id, const MessageArgs& args) {
    return FillPlaceholders(MessageText(id), args);
}

} // namespace kvalitor
