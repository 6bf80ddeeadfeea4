/*
 * Carries the program's shell calls to Qt: message boxes, file choice, the status word, progress,
 * the wait cursor, view refreshes, pane commit and the window title. Each call goes to the main
 * frame when one is held and does nothing, or falls back to the active window, when it is not.
 * Text arrives as `std::string` bytes. `MessageText` keeps text that is valid UTF-8 and passes
 * anything else to `ExamText`, which decodes it with the shell's codec. `waitDepth` counts nested
 * wait-cursor calls, and `Message` reads it to show an arrow over a modal box.
 */
#include "gui/CGuiShell.h"

#include <QApplication>
#include <QPushButton>

#include "gui/CDlgFile.h"
#include "gui/CMainFrame.h"
#include "gui/Strings.h"
#include "platform/TextConversion.h"

namespace kvalitor {

CGuiShell::CGuiShell(CMainFrame* frame, CCodec codec) : frame(frame), codec(std::move(codec)) {}

// Decodes the bytes as UTF-8 and re-encodes them. Only an exact match counts as UTF-8. Pure ASCII
// always matches, while a lone byte such as 0xE9 becomes a replacement character that re-encodes
// to three different bytes, so the text goes to `ExamText`.
QString CGuiShell::MessageText(const std::string& text) const {
    const QByteArray bytes = QByteArray::fromStdString(text);
    QString utf8 = QString::fromUtf8(bytes);
    // A text that does not survive the round trip is not UTF-8: it is exam text.
    if (utf8.toUtf8() == bytes)
        return utf8;
    return ExamText(text);
}

// Decodes with the codec given at construction; used for text that comes from exam files.
QString CGuiShell::ExamText(const std::string& bytes) const {
    return ToQString(codec, bytes);
}

// `Ok`, and any value not listed, give a single Ok button.
QMessageBox::StandardButtons CGuiShell::ButtonsOf(MessageButtons buttons) {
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

QMessageBox::Icon CGuiShell::IconOf(MessageIcon icon) {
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

// A standard button that was clicked maps one to one. Any other result falls back to the set's
// refusing answer: Cancel where the set has one, No for YesNo, and Ok for a lone Ok.
MessageAnswer CGuiShell::AnswerOf(QMessageBox::StandardButton clicked, MessageButtons buttons) {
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

MessageAnswer CGuiShell::Message(const std::string& text, MessageButtons buttons, MessageIcon icon,
                                 const std::string& caption) {
    // The box is parented to the frame when there is one, otherwise to whatever window is active.
    QWidget* parent = frame ? static_cast<QWidget*>(frame.data()) : QApplication::activeWindow();
    // An empty caption shows the application title.
    QMessageBox box(IconOf(icon), caption.empty() ? AppTitle() : MessageText(caption),
                    MessageText(text), ButtonsOf(buttons), parent);
    // The first button is the default, as in the program's other boxes.
    box.setDefaultButton(buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel
                             ? QMessageBox::Yes
                             : QMessageBox::Ok);
    // Escape picks Cancel, or No for YesNo. A lone Ok box gets no escape button set here.
    if (buttons == MessageButtons::OkCancel || buttons == MessageButtons::YesNoCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons == MessageButtons::YesNo)
        box.setEscapeButton(QMessageBox::No);
    // A wait cursor set by a long step must not hide the question from the user.
    const bool waiting = waitDepth > 0;
    // One arrow cursor is pushed over the wait cursors for the box's lifetime and popped right
    // after, so the wait cursor returns.
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (waiting)
        QApplication::restoreOverrideCursor();
    return AnswerOf(box.standardButton(box.clickedButton()), buttons);
}

// The file dialog gets the same parent rule as message boxes.
std::optional<FileChoice> CGuiShell::ChooseFile(const FileRequest& request) {
    return CDlgFile::Run(request, frame ? frame.data() : QApplication::activeWindow());
}

// Status word text may be UTF-8 or exam text, so it goes through `MessageText`.
void CGuiShell::SetStatusWord(const std::string& word) {
    if (frame)
        frame->SetStatusWord(MessageText(word));
}

void CGuiShell::BeginProgress(int lower, int upper) {
    if (frame)
        frame->BeginProgress(lower, upper);
}

void CGuiShell::StepProgress() {
    if (frame)
        frame->StepProgress();
}

void CGuiShell::EndProgress() {
    if (frame)
        frame->EndProgress();
}

void CGuiShell::BeginWaitCursor() {
    // Each begin pushes one override cursor. Only `EndWaitCursor` pops it, once per begin.
    ++waitDepth;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CGuiShell::EndWaitCursor() {
    // An unmatched end leaves the cursors of others alone.
    if (waitDepth == 0)
        return;
    --waitDepth;
    QApplication::restoreOverrideCursor();
}

// Runs the refresh callback, if one is set, and then re-reads command availability, so menus and
// toolbar match the new document state.
void CGuiShell::RefreshViews() {
    if (refreshViews)
        refreshViews();
    if (frame)
        frame->UpdateCommandStates();
}

void CGuiShell::RefreshOtherViews() {
    if (refreshOtherViews)
        refreshOtherViews();
    if (frame)
        frame->UpdateCommandStates();
}

bool CGuiShell::CommitPane() {
    // With no commit callback set, the commit reports false.
    return commitPane ? commitPane() : false;
}

void CGuiShell::TitleChanged(const std::string& title) {
    // The title is decoded as exam text only, without the UTF-8 test.
    if (frame)
        frame->SetDocumentTitle(ExamText(title));
}

} // namespace kvalitor
