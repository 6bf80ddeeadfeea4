#include "core/exam/Recovery.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "core/commands/DocumentCommands.h"
#include "core/commands/FileNames.h"
#include "core/exam/AdminLock.h"
#include "core/exam/AttemptState.h"
#include "core/exam/QuestionSelection.h"
#include "core/model/ExamDocument.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"

namespace kvalitor {

namespace {

const std::string Null = ExamDocument::NullMarker;
const std::string Go = "GO";

// Upper-case names of the files (not directories) in `dir`; empty when it cannot be read.
std::set<std::string> UpperFileNamesIn(const std::string& dir) {
    std::set<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError))
            names.insert(UpperFileName(it->path().filename().string()));
    }
    return names;
}

} // namespace

bool AskSaveCurrentExam(ExamDocument& doc) {
    doc.CommitPane();
    // The mistakes of an ended attempt are nothing to save: nobody is asked about them.
    if (state::HasResult(doc) && !state::IsAttemptRunning(doc))
        doc.SetModifiedFlag(false);
    if (!doc.IsModified())
        return true;
    switch (doc.GetShell().Message(MessageId::SaveCurrentExam, {}, MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
        SaveExam(doc);
        return !doc.IsModified();
    case MessageAnswer::No:
        doc.SetModifiedFlag(false);
        return true;
    default:
        return false;
    }
}

void ResetStartState(ExamDocument& doc) {
    doc.ready = false;
    doc.Options().SetValue("State", "Document", Null);
}

std::string MakeWorkingCopyPath(const SettingsCache& options, const std::string& examPath) {
    const std::string name = FileNameOf(examPath);
    const std::string dir = options.GetValue("Paths", "Temporary files");
    const std::set<std::string> taken = UpperFileNamesIn(dir);
    std::string candidate = "~" + name;
    for (long n = 1; taken.count(UpperFileName(candidate)) != 0; ++n)
        candidate = std::to_string(n) + "~" + name;
    return JoinPath(dir, candidate);
}

std::string MakeFallbackPath(const ExamDocument& doc, const std::string& path) {
    return JoinPath(doc.tempDir, FileNameOf(path));
}

std::string WriteWorkingCopy(ExamDocument& doc, const std::string& examPath) {
    const std::string workingCopy = MakeWorkingCopyPath(doc.Options(), examPath);
    if (doc.OnSaveDocument(workingCopy))
        return workingCopy;
    const std::string fallback = MakeFallbackPath(doc, workingCopy);
    return doc.OnSaveDocument(fallback) ? fallback : std::string();
}

void BeginAttempt(ExamDocument& doc, const std::string& workingCopy) {
    doc.SetTitle(doc.examName);
    MixQuestions(doc);
    doc.currentQuestion = -1;
    state::BeginAttempt(doc);
    doc.Options().SetValue("State", "Exam", workingCopy);
}

void CheckRecovery(ExamDocument& doc) {
    SettingsCache& options = doc.Options();
    doc.statePath = options.GetValue("State", "Exam");
    if (doc.statePath != Null && !doc.ready) {
        options.SetValue("State", "Document", Go);
        const std::string workingCopy = doc.statePath;
        doc.SetPathName(workingCopy);
        if (doc.OnOpenDocument(workingCopy)) {
            state::ResumeAttempt(doc);
        } else {
            state::BackToIdle(doc);
            options.SetValue("State", "Exam", Null);
        }
        return;
    }
    if (options.GetValue("State", "Document") == Null) {
        options.SetValue("State", "Document", Go);
        state::BackToIdle(doc);
        return;
    }
    if (options.GetValue("State", "Modify") != Null)
        return;
    options.SetValue("State", "Modify", Go);
    state::BeginModify(doc);
}

bool CanCloseDocument(ExamDocument& doc) {
    doc.CommitPane();
    if (doc.mode != DocumentMode::Exam) {
        if (!doc.examRunning)
            return AskSaveCurrentExam(doc);
        doc.SetModifiedFlag(false);
        return true;
    }
    if (doc.examRunning) {
        if (!doc.GetPathName().empty())
            SaveExam(doc); // the working copy
        doc.SetModifiedFlag(false);
        doc.GetShell().Message(MessageId::ExamIsRunning);
        return false;
    }
    // The mistakes review: nothing of it is ever written.
    doc.SetModifiedFlag(false);
    return true;
}

bool StartExamFromFile(ExamDocument& doc, const std::string& path) {
    SettingsCache& options = doc.Options();
    Shell& shell = doc.GetShell();
    if (options.GetValue("State", "Exam") != Null &&
        shell.Message(MessageId::PreviousExamBreak, {}, MessageButtons::YesNo) ==
            MessageAnswer::Yes)
        return false; // the new-document pass resumes the broken attempt

    if (doc.GetQuestionCount() < 2) {
        // Too short to be sat: opened for editing, behind its password when it has one.
        if (HasExamPassword(doc) && !CheckExamPassword(doc))
            return false;
        doc.currentQuestion = -1;
        state::BeginModify(doc);
        doc.SetTitle(doc.examName);
        options.SetValue("State", "Modify", Go);
        options.SetValue("State", "Document", Go);
        return true;
    }

    if (HasExamPassword(doc) && !doc.TestingWithoutPassword() && !CheckExamPassword(doc))
        return false;

    CutQuestions(doc);
    const std::string workingCopy = WriteWorkingCopy(doc, path);
    if (workingCopy.empty())
        return false;
    doc.SetPathName(workingCopy, false);
    BeginAttempt(doc, workingCopy);
    options.SetValue("State", "Document", Go);
    return true;
}

} // namespace kvalitor
