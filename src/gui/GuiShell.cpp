/*
 * Carries out core's Shell requests on the desktop windows. Message ids become worded text through
 * Qt's translation and the placeholder filler, then a QMessageBox whose buttons, icon and answer
 * are mapped both ways by ButtonsOf, IconOf and AnswerOf. Exam text passes between core's
 * code-page bytes and QString through the one codec, ExamText one way and ExamBytes the other.
 * Status, progress, refresh, text-edit and title calls go to the main frame held in a QPointer and
 * do nothing once it is gone. The waitDepth counter pairs BeginWaitCursor with EndWaitCursor and
 * tells message boxes when a wait cursor is up.
 */
#include "gui/GuiShell.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "core/exam/JumpList.h"
#include "core/exam/SelectExam.h"
#include "gui/FileDialog.h"
#include "gui/JumpDialog.h"
#include "gui/MainFrame.h"
#include "gui/NavigationPane.h"
#include "gui/PasswordDialog.h"
#include "gui/QuestionPane.h"
#include "gui/ReportViewer.h"
#include "gui/ResourceIds.h"
#include "gui/SelectExamDialog.h"
#include "gui/SelectQuestionsDialog.h"
#include "gui/Strings.h"
#include "platform/TextConversion.h"
#include "platform/ViewerLaunch.h"

namespace kvalitor {

GuiShell::GuiShell(MainFrame* frame, TextCodec codec) : frame(frame), codec(std::move(codec)) {}

// The argument itself says whether its bytes are exam text; only those go through the exam's
// codec, the rest are read as UTF-8.
QString GuiShell::ArgText(const MessageArg& arg) const {
    return arg.IsExamText() ? ExamText(arg.Bytes()) : QString::fromStdString(arg.Bytes());
}

QString GuiShell::ExamText(const std::string& bytes) const {
    return ToQString(codec, bytes);
}

std::string GuiShell::ExamBytes(const QString& text) const {
    // The edits refuse what the code page cannot hold, so nothing is lost here.
    return FromQString(codec, text).value_or(std::string());
}

QWidget* GuiShell::DialogParent() const {
    // Without a frame, or after the QPointer has gone null because the frame was destroyed,
    // dialogs hang on whatever window is active, which may be none.
    return frame ? static_cast<QWidget*>(frame.data()) : QApplication::activeWindow();
}

// Ok, and anything past the listed cases, gives a box with a single Ok button.
QMessageBox::StandardButtons GuiShell::ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon GuiShell::IconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A value other than the four buttons, such as NoButton, falls through to the second switch: a
// YesNo box then answers No, a box with Cancel answers Cancel, an Ok box answers Ok.
MessageAnswer GuiShell::AnswerOf(QMessageBox::StandardButton clicked, MessageButtons buttons) {
    switch (clicked) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        break;
    }
    switch (buttons) {
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::Ok:
        break;
    }
    return MessageAnswer::Ok;
}

QString GuiShell::Word(MessageId id, const MessageArgs& args) const {
    const QString pattern =
        QCoreApplication::translate(MessageContext(id), kvalitor::MessageText(id));
    // Filled in one pass, so a value holding "%2" stays as it is.
    QString out;
    out.reserve(pattern.size());
    // Only %1 to %9 are placeholders, taking args[0] to args[8]; %0, a lone % or a digit past the
    // last argument is copied as it stands. Example: "%1 of %3" with two arguments gives the first
    // argument, " of ", then "%3" unchanged.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // At the last character the next one is a null QChar, so a trailing % is never taken for a
        // placeholder.
        const QChar next = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
        if (pattern[i] == u'%' && next >= u'1' && next <= u'9') {
            const auto n = static_cast<std::size_t>(next.unicode() - u'1');
            if (n < args.size()) {
                out += ArgText(args[n]);
                // Steps over the digit as well, since the argument replaces both characters.
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

MessageAnswer GuiShell::Message(MessageId id, const MessageArgs& args, MessageButtons buttons,
                                MessageIcon icon, std::optional<MessageId> caption) {
    // The caption is worded without arguments; with no caption the empty string makes ShowMessage
    // use the program title.
    return ShowMessage(Word(id, args), buttons, icon, caption ? Word(*caption) : QString());
}

MessageAnswer GuiShell::ShowMessage(const QString& text, MessageButtons buttons, MessageIcon icon,
                                    const QString& caption) {
    QWidget* parent = DialogParent();
    QMessageBox box(IconOf(icon), caption.isEmpty() ? AppTitle() : caption, text,
                    ButtonsOf(buttons), parent);
    // The first button is the default, as in the program's other boxes.
    box.setDefaultButton(buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel
                             ? QMessageBox::Yes
                             : QMessageBox::Ok);
    // The escape button matches what AnswerOf gives for a box closed without a click: Cancel when
    // the box has one, No for YesNo, nothing set for Ok.
    if (buttons == MessageButtons::OkCancel || buttons == MessageButtons::YesNoCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons == MessageButtons::YesNo)
        box.setEscapeButton(QMessageBox::No);
    // A wait cursor set by a long step must not hide the question from the user.
    const bool waiting = waitDepth > 0;
    // The arrow is pushed on Qt's override-cursor stack above the wait cursor and popped after the
    // box, so the wait cursor is back once the user has answered.
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (waiting)
        QApplication::restoreOverrideCursor();
    return AnswerOf(box.standardButton(box.clickedButton()), buttons);
}

void GuiShell::ShowInterchangeSummary(int imported, int skipped,
                                      const std::vector<MessageNote>& notes) {
    QStringList lines;
    // A negative count leaves out the count line, so only the notes are shown.
    if (imported >= 0)
        lines.append(
            Word(MessageId::ImportSummary, {std::to_string(imported), std::to_string(skipped)}));
    QStringList reasons;
    for (const MessageNote& note : notes)
        reasons.append(Word(note.id, note.args));
    // A long list stays readable: the first reasons in the box, all of them under "Details".
    constexpr qsizetype shown = 12;
    // The blank line separates count and reasons only when both are there. Example: with 15
    // reasons the box shows the first 12 and an ellipsis, and the details hold all 15.
    if (!reasons.isEmpty()) {
        if (!lines.isEmpty())
            lines.append(QString());
        lines.append(reasons.mid(0, shown));
        if (reasons.size() > shown)
            lines.append(QStringLiteral("\u2026"));
    }
    // Information when something was imported; Warning when nothing was or no count was given.
    QMessageBox box(imported >= 0 && imported > 0 ? QMessageBox::Information : QMessageBox::Warning,
                    AppTitle(), lines.join(u'\n'), QMessageBox::Ok, DialogParent());
    res::SetId(&box, res::DlgInterchangeSummary);
    if (reasons.size() > shown)
        box.setDetailedText(reasons.join(u'\n'));
    box.exec();
}

std::optional<FileChoice> GuiShell::ChooseFile(const FileRequest& request) {
    return FileDialog::Run(request, DialogParent());
}

void GuiShell::SetStatusWord(MessageId word) {
    if (frame)
        frame->SetStatusWord(Word(word));
}

void GuiShell::BeginProgress(int lower, int upper) {
    if (frame)
        frame->BeginProgress(lower, upper);
}

void GuiShell::StepProgress() {
    if (frame)
        frame->StepProgress();
}

void GuiShell::EndProgress() {
    if (frame)
        frame->EndProgress();
}

void GuiShell::BeginWaitCursor() {
    // Each Begin pushes one wait cursor and counts it, so nested long steps need as many Ends to
    // bring the normal cursor back.
    ++waitDepth;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void GuiShell::EndWaitCursor() {
    // An unmatched end leaves the cursors of others alone.
    if (waitDepth == 0)
        return;
    --waitDepth;
    QApplication::restoreOverrideCursor();
}

void GuiShell::RefreshViews() {
    if (!frame)
        return;
    frame->LeftPane()->Refresh();
    frame->RightPane()->update();
    frame->UpdateCommandStates();
}

bool GuiShell::EndTextEdit() {
    // The text reaches the question editor, which itself tells the session that it changed.
    if (frame)
        frame->LeftPane()->EndTextEdit();
    return false;
}

void GuiShell::TitleChanged(const std::string& title) {
    if (frame)
        frame->SetDocumentTitle(ExamText(title));
}

// Cancelling gives no entry; otherwise the typed text returns as code-page bytes together with the
// lock box.
std::optional<PasswordEntry> GuiShell::AskPassword() {
    PasswordDialog dialog(DialogParent());
    dialog.SetCodec(codec);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return PasswordEntry{ExamBytes(dialog.Text()), dialog.LockTicked()};
}

// Rows and the preset candidate come from the model as exam text. On OK the model checks the typed
// fields, and the dialog closes only when the check passes, after taking the model's chosen path;
// the lambda holds the model by reference, which lives until exec returns here.
bool GuiShell::SelectExam(SelectExamModel& model) {
    SelectExamDialog dialog(DialogParent());
    dialog.SetCodec(codec);
    for (const ExamListRow& row : model.Rows())
        dialog.AddRow(ExamText(row.examId), ExamText(row.examName), PathFromCore(row.fileName));
    const CandidateData& preset = model.candidate;
    dialog.SetCandidate(ExamText(preset.firstName), ExamText(preset.lastName),
                        ExamText(preset.group), ExamText(preset.phone));
    dialog.SetOkCheck([this, &model](SelectExamDialog& d) {
        const CandidateData typed{ExamBytes(d.FirstName()), ExamBytes(d.LastName()),
                                  ExamBytes(d.Group()), ExamBytes(d.Phone())};
        if (!model.Ok(*this, d.SelectedRow(), typed))
            return false;
        d.SetSelectedPath(PathFromCore(model.selectedPath));
        return true;
    });
    return dialog.exec() == QDialog::Accepted;
}

std::optional<ExportChoice> GuiShell::SelectQuestions() {
    SelectQuestionsDialog dialog(DialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ExportChoice{dialog.AllQuestions(), dialog.IncludeAnswers(), dialog.MarkTrueAnswers()};
}

// A cancelled dialog gives -1. While it is open, each view chosen is passed straight to the list.
int GuiShell::ChooseJumpRow(JumpList& list) {
    JumpDialog dialog(DialogParent());
    for (const JumpRow& row : list.rows)
        dialog.AddRow(row.image, {ExamText(row.question), ExamText(row.state), ExamText(row.type),
                                  ExamText(row.count), ExamText(row.level)});
    dialog.SetView(list.jumpView);
    QObject::connect(&dialog, &JumpDialog::ViewChosen, &dialog,
                     [&list](int item) { list.SelectView(item); });
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return dialog.Result();
}

void GuiShell::LaunchViewer(const std::string& path, ViewerKind kind) {
    // Text reports get the program's own window, which knows the exam's code page; HTML and
    // everything else go to the desktop.
    if (kind == ViewerKind::TextViewer && !path.empty()) {
        // The viewer is parented to the frame, or has none when the frame is gone, and is shown
        // without waiting for it.
        auto* viewer = new ReportViewer(path, codec, frame);
        viewer->show();
        return;
    }
    // An empty path opens nothing and reports nothing; only a failed desktop launch shows the
    // failure over the dialog parent.
    if (!path.empty() && !kvalitor::LaunchViewer(path, kind))
        ShowViewerFailure(DialogParent(), path);
}

void GuiShell::PrintReportPage() {}

} // namespace kvalitor
