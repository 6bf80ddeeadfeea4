#include "core/text/Messages.h"

namespace kvalitor {

const char* MessageText(MessageId id) {
    switch (id) {
    case MessageId::UpgradeQuestion:
        return "Would you change format from version 1.0.0.4 to v. 1.0.0.5?";
    case MessageId::FailedToOpen:
        return "Failed to open document.";
    case MessageId::FailedToSave:
        return "Failed to save document.";
    case MessageId::UnexpectedFormat:
        return "Unexpected file format.";
    case MessageId::FileNotFound:
        return "File not found.";
    case MessageId::FileNotFoundNamed:
        return "File not found. %1";
    case MessageId::FileNotFoundPath:
        return "File not found.%1";
    case MessageId::ReplaceFile:
        return "%1 already exists.\nDo you want to replace it?";
    case MessageId::SavedInstead:
        return "The exam was saved to %1 instead.";
    case MessageId::ErrorAtCreateFile:
        return "Error at create file.";
    case MessageId::NotFound:
        return "%1 was not found.";
    case MessageId::AccessDenied:
        return "Access to %1 was denied.";
    case MessageId::CannotRemoveFile:
        return "Cannot remove the file %1.\n%2.";
    case MessageId::PictureTooLarge:
        return "Picture is too large.";
    case MessageId::CannotLoadPicture:
        return "Cannot load picture.";
    case MessageId::CannotSavePicture:
        return "Cannot save picture.";
    case MessageId::ScaleDownPicture:
        return "The picture is %1 x %2 pixels, far larger than the screen. Store it at %3 x %4 "
               "pixels?";
    case MessageId::StyleLoadError:
        return "Style %1 didn't find or Error open file.";
    case MessageId::DefaultStyleChanged:
        return "Options: Default style was automatic change.";
    case MessageId::SaveNewStyle:
        return "Do you save new style?";
    case MessageId::TooFewQuestions:
        return "Exam cannot have less two questions.";
    case MessageId::QuestionNoTrueAnswer:
        return "Error: Question %1 - Question haven't true answer!";
    case MessageId::QuestionTooFewAnswers:
        return "Error: Question %1 - Question cannot have less two answers!";
    case MessageId::SaveWithPlaceholderQuestion:
        return "Question %1 still has no text of its own. Save anyway?";
    case MessageId::SaveWithPlaceholderAnswer:
        return "Question %1 still has an answer with no text. Save anyway?";
    case MessageId::WarningPlaceholderQuestion:
        return "Warning: Question %1 - the question still has no text of its own.";
    case MessageId::WarningPlaceholderAnswer:
        return "Warning: Question %1 - the question still has an answer with no text.";
    case MessageId::WarningSeveralTrueOnOne:
        return "Warning: Question %1 - several answers are true, but the question takes only one.";
    case MessageId::SaveCurrentExam:
        return "Save current exam?";
    case MessageId::PreviousExamBreak:
        return "Previous exam was break. Is it loading previous exam or no?";
    case MessageId::ExamIsRunning:
        return "Exam is runing, please finish it.";
    case MessageId::ExamCannotRun:
        return "Exam cannot run. It has less two qustions!";
    case MessageId::AreYouSure:
        return "Are you sure?";
    case MessageId::SelectExamFirst:
        return "You should select exam.";
    case MessageId::CannotDeterminePerson:
        return "Cannot determine your person. Continue?";
    case MessageId::PasswordIncorrect:
        return "Password is incorrect!";
    case MessageId::AlreadyRunning:
        return "Aplication Kvalitor already is runing";
    case MessageId::LockedByPassword:
        return "Kvalitorb lock by password!";
    case MessageId::UninstallSuccess:
        return "Unistall Kvalitorb is success!";
    case MessageId::HtmlExport:
        // "Будет реализовано в", then the English text.
        return "Будет реализовано в version 2.0.0.x\n\nOption will be in version 2.0.0.x";
    case MessageId::ConfirmPasswordFailed:
        return "Confirm password failed.";
    case MessageId::ApplyStyleToExam:
        return "Would you like to apply that style to current exam?";
    case MessageId::DirectoriesFor:
        return "Directotries for: %1";
    case MessageId::StyleDialogMissing:
        return "Style is not available in this version of Kvalitor.";
    case MessageId::ErrorCaption:
        return "Error";
    case MessageId::StatusLoad:
        return "Load";
    case MessageId::StatusSave:
        return "Save";
    case MessageId::StatusChecking:
        return "Checking";
    case MessageId::StatusCutting:
        return "Cutting";
    case MessageId::StatusMixer:
        return "Mixer";
    case MessageId::StatusSelection:
        return "Selection";
    case MessageId::StatusResult:
        return "Result";
    case MessageId::StatusModify:
        return "Modify";
    case MessageId::StatusExamOn:
        return "Exam On";
    case MessageId::StatusIdle:
        return "NULL";
    case MessageId::Untitled:
        return "Untitled";
    case MessageId::TimerText:
        return "Timer: %1 min.";
    case MessageId::AnsweredText:
        return "Answered: %1  out of %2";
    case MessageId::ResultText:
        return "You have:  %1%\n%2";
    case MessageId::GradeSuccess:
        return "Success";
    case MessageId::GradeFail:
        return "Fail";
    case MessageId::JumpQuestion:
        return "  Question: %1";
    case MessageId::JumpStateModify:
        return "Modify";
    case MessageId::JumpStateAnswered:
        return "Answered";
    case MessageId::JumpStateIndefinite:
        return "Indefinite";
    case MessageId::JumpRemembered:
        return ", Remember";
    case MessageId::JumpTypeSingle:
        return "Single";
    case MessageId::JumpTypeSeveral:
        return "More than one";
    case MessageId::CannotWriteRecord:
        return "Cannot write the attempt record %1.\n%2.";
    case MessageId::RecordNotJson:
        return "not JSON";
    case MessageId::RecordForeign:
        return "not an attempt record";
    case MessageId::RecordNewer:
        return "written by a newer version";
    case MessageId::RecordDamaged:
        return "damaged attempt record";
    case MessageId::RecordUnreadable:
        return "cannot be read";
    case MessageId::RecordSkipped:
        return "Skipped %1: %2";
    case MessageId::ImportSummary:
        return "%1 questions imported, %2 skipped";
    case MessageId::ImportTypeSkipped:
        return "Line %1: a %2 question cannot be held by the exam and was skipped.";
    case MessageId::ImportNoAnswerLine:
        return "Line %1: the question has no ANSWER line and was skipped.";
    case MessageId::ImportUnknownAnswer:
        return "Line %1: ANSWER names %2, which is not one of the options; the question was "
               "skipped.";
    case MessageId::ImportNoAnswers:
        return "Line %1: the question has no answers and was skipped.";
    case MessageId::ImportShuffleIgnored:
        return "Line %1: shuffleanswers is ignored; the exam mixes answers by its own settings.";
    case MessageId::ImportUnrepresentable:
        return "Line %1: the code page %2 cannot hold \"%3\"; it was left out.";
    case MessageId::ImportPictureNotConverted:
        return "Line %1: the picture %2 could not be converted and was left out.";
    case MessageId::ImportExtraPictures:
        return "Line %1: the exam keeps one picture a question; the others were left out.";
    case MessageId::ImportXmlError:
        return "Line %1: the XML cannot be read: %2.";
    case MessageId::ImportNotQuiz:
        return "Line %1: this XML is not a Moodle quiz.";
    case MessageId::ImportUnclosedBrace:
        return "Line %1: the answers opened here with { are never closed.";
    case MessageId::ImportTooLarge:
        return "The file is larger than %1 MB.";
    case MessageId::ImportNothingRead:
        return "No question could be read from the file.";
    case MessageId::ImportUnknownFormat:
        return "The format of %1 cannot be recognised; name it with --format.";
    case MessageId::ExportPictureLeftOut:
        return "Question %1: this format holds no pictures; the picture was left out.";
    case MessageId::ExportPictureNotConverted:
        return "Question %1: the picture could not be converted to PNG and was left out.";
    case MessageId::ExportTooManyAnswers:
        return "Question %1: Aiken letters end at Z; the answers after the 26th were left out.";
    case MessageId::ExportSeveralTrue:
        return "Question %1 has several true answers; its ANSWER line lists them all.";
    }
    return "";
}

std::string FillPlaceholders(const std::string& pattern, const MessageArgs& args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next >= '1' && next <= '9') {
            const auto n = static_cast<std::size_t>(next - '1');
            if (n < args.size()) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string WordMessage(MessageId id, const MessageArgs& args) {
    return FillPlaceholders(MessageText(id), args);
}

} // namespace kvalitor
