/*
 * Drives the running program through an examiner's and then a candidate's session, saving a PNG of
 * each stage into `dir`, and returns true only when every step and every save succeeded. Windows
 * that a command opens modally are reached through OnNextModal, which polls for the active modal
 * widget while the command's own modal loop runs, so each handler must be armed before the
 * RunCommand that opens its window. Settle pumps pending events before every grab so layout and
 * painting are done. The order is fixed: the exam is filled and saved before the candidate picks
 * it, the print hooks are set before TheEnd, and the results window comes after TheEnd because it
 * copies the record that the attempt wrote.
 */
#include "gui/ScreenshotTour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>

#include "core/commands/CommandTable.h"
#include "core/commands/PictureEditing.h"
#include "core/model/ExamDocument.h"
#include "core/results/AttemptLog.h"
#include "core/results/ResultsFolder.h"
#include "core/session/Session.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "core/style/StyleDialogModel.h"
#include "gui/AboutDialog.h"
#include "gui/AppWiring.h"
#include "gui/HelpWindow.h"
#include "gui/ImageConversion.h"
#include "gui/Images.h"
#include "gui/JumpDialog.h"
#include "gui/MainFrame.h"
#include "gui/NavigationPane.h"
#include "gui/PasswordDialog.h"
#include "gui/PictureDialog.h"
#include "gui/PropertySheet.h"
#include "gui/QuestionPane.h"
#include "gui/ResourceIds.h"
#include "gui/ResultsWindow.h"
#include "gui/SelectExamDialog.h"
#include "gui/SheetIds.h"
#include "gui/StyleDialog.h"
#include "gui/TextStatic.h"
#include "platform/TextConversion.h"

namespace kvalitor {

namespace {

// Ten passes also give events posted while earlier ones were being handled a chance to run before
// a grab.
void Settle() {
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
}

// Grabs the widget as it is drawn after settling; the result is whatever saving the PNG to
// dir/name reports.
bool Save(QWidget& widget, const QDir& dir, const QString& name) {
    Settle();
    return widget.grab().save(dir.filePath(name), "PNG");
}

// Hands the next modal window to `action` once it is up; the command that opens it runs
// meanwhile.
void OnNextModal(std::function<void(QWidget*)> action) {
    // The timer has no parent; only its own slot stops it and schedules its deletion, once a modal
    // is up.
    auto* poll = new QTimer;
    poll->setInterval(20);
    // The timer is the connection's context, so the connection goes with it; `action` is captured
    // by value into the lambda.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        QWidget* modal = QApplication::activeModalWidget();
        // A modal widget that exists but is not yet shown is skipped, so `action` always gets a
        // window that is on screen.
        if (!modal || !modal->isVisible())
            return;
        // Stopped before `action` runs, so windows that `action` opens or closes cannot fire this
        // poll again; deleteLater waits until control is back in the event loop, because this code
        // is still inside the timer's slot.
        poll->stop();
        poll->deleteLater();
        Settle();
        action(modal);
    });
    poll->start();
}

// A button that is not found is skipped without an error, but events are still settled.
void Click(QWidget* root, int id) {
    if (auto* button = res::FindById<QAbstractButton>(root, id))
        button->click();
    Settle();
}

// Dialog must be constructible from a parent widget; show() rather than exec() keeps the call from
// blocking, so the grab can happen.
template <typename Dialog> bool SaveDialog(MainFrame& frame, const QDir& dir, const QString& name) {
    Dialog dialog(&frame);
    dialog.show();
    const bool saved = Save(dialog, dir, name);
    dialog.close();
    return saved;
}

// The answers end at the first nullptr or after four; trueAnswer is an index into them.
struct SampleQuestion {
    const char* text;
    const char* answers[4];
    int trueAnswer;
};

// The second and third entries stop at three and two answers.
const SampleQuestion sample[] = {
    {"Which unit measures electric resistance?", {"Volt", "Ohm", "Ampere", "Watt"}, 1},
    {"What does a lens with a positive focal length do with parallel rays?",
     {"Spreads them apart", "Leaves them parallel", "Brings them to a focus", nullptr},
     2},
    {"At sea level, water boils at about ...",
     {"50 degrees C", "100 degrees C", nullptr, nullptr},
     1},
    {"Which of these is a vector quantity?", {"Mass", "Temperature", "Velocity", "Energy"}, 2},
};

// Fills the document with the sample exam, as an examiner would have typed it.
void FillSampleExam(Session& session) {
    ExamDocument& doc = session.Doc();
    // FileNew may leave questions in the document, so they are cleared and the exam holds only the
    // samples.
    doc.questions.clear();
    for (const SampleQuestion& s : sample) {
        Question* q = doc.AddQuestion();
        q->SetText(s.text);
        // Stops at the first nullptr; for the third sample, k runs over 0 and 1 only, adding two
        // answers.
        for (int k = 0; k < 4 && s.answers[k]; ++k) {
            q->AddAnswer();
            q->SetAnswerText(s.answers[k], k);
        }
        q->SetAnswerTrue(1, s.trueAnswer);
    }
    session.SetExamName("Physics basics");
    doc.SetExamId("PHY-1");
    doc.currentQuestion = 0;
    doc.SetModifiedFlag(true);
}

// Every picture the program draws for itself, at twice the size, on one sheet.
bool SaveImageSheet(const QDir& dir, const QString& name) {
    // The sheet is 640×330 in logical units and 1280×660 in pixels; the device pixel ratio lets
    // every coordinate below stay logical.
    constexpr qreal scale = 2.0;
    QImage sheet(QSize(640, 330) * scale, QImage::Format_ARGB32);
    sheet.setDevicePixelRatio(scale);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int x = 8;
    // Rows run top to bottom: digits at y 8 every 32, toolbar images at 56 every 40, icons at 104
    // in 60-wide pairs of 16 and 32, bitmaps at 184, and the texture strip at 244.
    for (int id : res::DigitBitmaps) {
        painter.drawPixmap(x, 8, images::LoadBitmap(id, scale));
        x += 32;
    }
    x = 8;
    for (int slot = 0; slot < images::ToolbarImageCount; ++slot) {
        painter.drawPixmap(x, 56, images::ToolbarImage(slot).pixmap(QSize(32, 32), scale));
        x += 40;
    }
    x = 8;
    for (int id :
         {res::IcoIndefinite, res::IcoRememberedAnswered, res::IcoAnswered, res::IcoRemembered}) {
        painter.drawPixmap(x, 104, images::LoadIcon(id).pixmap(QSize(16, 16), scale));
        painter.drawPixmap(x + 20, 104, images::LoadIcon(id).pixmap(QSize(32, 32), scale));
        x += 60;
    }
    // After the four icon pairs x is 8 + 4·60 = 248, so the application icon starts at 258.
    painter.drawPixmap(x + 10, 104, images::LoadIcon(res::IcoApp).pixmap(QSize(64, 64), scale));
    x = 8;
    for (int id :
         {res::BmpPassword, res::BmpNumberDecoration, res::BmpNoPicture, res::BmpHasPicture}) {
        const QPixmap p = images::LoadBitmap(id, scale);
        painter.drawPixmap(x, 184, p);
        // The logical width is used, so a bitmap loaded at scale 2 moves x by its size on the
        // sheet and not by its pixel count.
        x += static_cast<int>(p.deviceIndependentSize().width()) + 16;
    }
    painter.fillRect(QRect(8, 244, 381, 82), QBrush(images::Texture(scale)));
    // Ending the painter before the save makes sure every drawing call has reached the image.
    painter.end();
    return sheet.save(dir.filePath(name), "PNG");
}

// A converging lens with three parallel rays meeting at its focus, as an examiner would paste it
// into a question.
QImage LensDiagram() {
    // The axis lies at y 100 and the lens is centred on x 180; each ray goes to the lens centre
    // and then bends to the focus at (290, 100).
    QImage image(360, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
    painter.drawLine(10, 100, 350, 100);
    painter.setPen(QPen(QColor(40, 90, 170), 2));
    painter.setBrush(QColor(200, 225, 250));
    painter.drawEllipse(QRectF(165, 20, 30, 160));
    painter.setPen(QPen(QColor(200, 40, 40), 2));
    // Rays at y 50, 100 and 150; the middle one lies along the axis.
    for (int y : {50, 100, 150}) {
        painter.drawLine(QPointF(20, y), QPointF(180, y));
        painter.drawLine(QPointF(180, y), QPointF(290, 100));
    }
    painter.setBrush(QColor(200, 40, 40));
    painter.drawEllipse(QPointF(290, 100), 4, 4);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(284, 125), QStringLiteral("F"));
    return image;
}

// The Picture dialog on the lens diagram, and the style dialog on the exam's style with the
// question font in its sample; both closed without a change.
bool SavePictureAndStyleDialogs(Session& session, MainFrame& frame, const QDir& dir) {
    Picture picture;
    // The diagram goes in through PictureEditing's Paste, the same path a pasted picture takes.
    PictureEditing(picture, session.GetShell()).Paste(*FromQImage(LensDiagram()));
    PictureDialog pictureDialog(picture, session.GetShell(), &frame);
    pictureDialog.resize(480, 300);
    pictureDialog.show();
    bool ok = Save(pictureDialog, dir, QStringLiteral("picture.png"));
    pictureDialog.close();

    // The model and the dialog are given the same document codec.
    StyleDialogModel model(session.GetStyle(), session.Doc().Codec());
    StyleDialog styleDialog(model, session.GetShell(), session.Doc().Codec(), &frame);
    styleDialog.show();
    Settle();
    if (auto* label = res::FindById<TextStatic>(&styleDialog, res::CtlStyleQuestionLabel))
        emit label->clicked();
    // Save is written first, so it runs even when the Picture dialog's save already failed.
    ok = Save(styleDialog, dir, QStringLiteral("style.png")) && ok;
    styleDialog.close();
    return ok;
}

// A class of ten: the attempt the tour sat and nine more made from it, each later question right
// for fewer of them, so the window has a spread to show.
bool SaveResultsWindow(Session& session, MainFrame& frame, const QDir& dir) {
    const std::string folder = ResultsFolderPath(session);
    const ResultsFolder read = ReadResultsFolder(folder);
    // Needs at least one record, the one the tour's attempt wrote; the first record becomes the
    // template for all nine copies.
    if (read.records.empty())
        return false;
    const AttemptRecord& sat = read.records.front();
    const char* const names[][2] = {
        {"Boris", "Orlov"},   {"Clara", "Weiss"},   {"Dmitri", "Sokolov"},
        {"Elena", "Petrova"}, {"Felix", "Braun"},   {"Galina", "Ivanova"},
        {"Hugo", "Martin"},   {"Irina", "Volkova"}, {"Jonas", "Berg"}};
    std::string reason;
    for (int i = 0; i < 9; ++i) {
        AttemptRecord r = sat;
        // Thirty-one zeros and a digit from '1' to '9' give each copy its own 32-character ID.
        r.attemptId = std::string(31, '0') + static_cast<char>('1' + i);
        r.firstName = names[i][0];
        r.lastName = names[i][1];
        // Odd i goes to Group 7 and even i to Group 8, so Boris (i = 0) is in Group 8.
        r.group = i % 2 ? "Group 7" : "Group 8";
        // Each copy ends ten minutes after the one before, the first 600 s after the attempt that
        // was sat.
        r.endedSeconds = sat.endedSeconds + 600 * (i + 1);
        r.answered = 0;
        int right = 0;
        for (std::size_t q = 0; q < r.questions.size(); ++q) {
            RecordedQuestion& question = r.questions[q];
            // The later a question, the fewer get it right, and always the stronger ones.
            question.right = i >= 2 * static_cast<int>(q);
            bool wrongChosen = false;
            for (RecordedAnswer& a : question.answers) {
                // A right question chooses exactly its true answers; a wrong one chooses only the
                // first false answer, and wrongChosen blocks any later one. A question with no
                // false answer then chooses nothing.
                a.chosen = question.right ? a.isTrue : (!a.isTrue && !wrongChosen);
                wrongChosen = wrongChosen || (a.chosen && !a.isTrue);
            }
            // Every question counts as answered in the copies.
            ++r.answered;
            right += question.right ? 1 : 0;
        }
        // Integer percent, rounded down: with four questions, i = 3 gets two right, so 2·100/4 =
        // 50, and i = 0 gets 25.
        r.score = r.questions.empty() ? 0 : right * 100 / static_cast<int>(r.questions.size());
        // passed is worked out again against the copied pass mark, and the grade is cleared rather
        // than kept from the attempt that was sat.
        r.passed = r.score >= r.passMark;
        r.grade.clear();
        // Any write that fails ends the function before the window opens.
        if (!WriteRecordFile(folder, r, reason))
            return false;
    }
    ResultsWindow window(PathFromCore(folder), &frame);
    window.resize(960, 640);
    window.show();
    bool saved = Save(window, dir, QStringLiteral("results.png"));
    // The score chart and the questions' analysis.
    if (auto* tabs = window.findChild<QTabWidget*>()) {
        tabs->setCurrentIndex(1);
        saved = Save(window, dir, QStringLiteral("results-scores.png")) && saved;
        tabs->setCurrentIndex(2);
        saved = Save(window, dir, QStringLiteral("results-questions.png")) && saved;
    }
    window.close();
    return saved;
}

} // namespace

bool RunScreenshotTour(AppWiring& program, const QDir& dir) {
    MainFrame* frame = program.Frame();
    Session* session = program.GetSession();
    // Fails at once without a frame or a session, or when the directory cannot be made.
    if (!frame || !session || !dir.mkpath(QStringLiteral(".")))
        return false;
    // Each later step is written as step && ok, so every step still runs after an earlier failure.
    bool ok = Save(*frame, dir, QStringLiteral("idle.png"));

    // The examiner writes an exam.
    frame->RunCommand(cmd::FileNew);
    FillSampleExam(*session);
    // The views are refreshed so the panes show the filled document before the grab.
    session->RefreshViews();
    ok = Save(*frame, dir, QStringLiteral("editing.png")) && ok;

    // The exam's settings on their Public page, and the Options sheet's folders; both closed
    // without a change.
    const auto saveSheet = [&](int command, int pageId, const QString& name) {
        bool saved = false;
        OnNextModal([&](QWidget* modal) {
            auto* sheet = qobject_cast<PropertySheet*>(modal);
            if (!sheet) {
                modal->close();
                return;
            }
            sheet->Tabs()->setCurrentWidget(res::FindById<QWidget>(sheet, pageId));
            Settle();
            saved = Save(*sheet, dir, name);
            // reject closes the sheet without applying anything.
            sheet->reject();
        });
        frame->RunCommand(command);
        return saved;
    };
    ok = saveSheet(cmd::Settings, res::DlgPublicPage, QStringLiteral("settings.png")) && ok;
    ok = saveSheet(cmd::Options, res::DlgPathPage, QStringLiteral("options.png")) && ok;
    ok = SavePictureAndStyleDialogs(*session, *frame, dir) && ok;
    const std::string examDir = settings::ExamFolder(session->Options());
    // The exam is written to the exam folder from the options, where the select dialog lists it as
    // physics.exm.
    ok = session->OnSaveDocument(examDir + "/physics.exm") && ok;

    // A candidate picks it and starts.
    bool picked = false;
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<SelectExamDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        for (int row = 0; row < dialog->RowCount(); ++row)
            if (dialog->RowFileName(row) == QStringLiteral("physics.exm"))
                dialog->SelectRow(row);
        dialog->SetCandidate(QStringLiteral("Anna"), QStringLiteral("Lind"),
                             QStringLiteral("Group 7"), QStringLiteral("5550123"));
        picked = Save(*dialog, dir, QStringLiteral("select-exam.png"));
        // OK goes through the dialog's accept, as a candidate's click would.
        Click(dialog, res::IdOk);
    });
    frame->RunCommand(cmd::Exam);
    // examRunning confirms that the attempt really started.
    ok = picked && session->Doc().examRunning && ok;

    // Two questions answered; the candidate is on the second.
    Click(frame->LeftPane(), res::RowMarkBase + 0);
    Click(frame->RightPane(), res::CtlNext);
    Click(frame->LeftPane(), res::RowMarkBase + 1);
    Click(frame->RightPane(), res::CtlRemember);
    ok = Save(*frame, dir, QStringLiteral("attempt.png")) && ok;

    bool jumped = false;
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<JumpDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        dialog->SetView(JumpDialog::Details);
        dialog->SelectRow(2);
        jumped = Save(*dialog, dir, QStringLiteral("jump.png"));
        Click(dialog, res::IdOk);
    });
    frame->RunCommand(cmd::Jump);
    ok = jumped && ok;

    // The report page comes out as a PDF file, as "Print to File (PDF)" in the print dialog of
    // a machine without a printer would write it; the script makes a picture of it.
    program.Printing().defaultPrinterName = [] { return QString(); };
    program.Printing().askPrinter = [&dir](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("report-page.pdf")));
        return true;
    };

    // The End, confirmed; the fourth question is left unanswered, so there are mistakes.
    OnNextModal([](QWidget* modal) {
        // Yes confirms the end; any other modal is closed unanswered.
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->button(QMessageBox::Yes)->click();
        else
            modal->close();
    });
    frame->RunCommand(cmd::TheEnd);
    // The Ended state confirms that the end went through; the PDF file is checked for separately
    // below.
    ok = session->Doc().resultState == ResultState::Ended && ok;
    ok = Save(*frame, dir, QStringLiteral("result.png")) && ok;
    ok = QFile::exists(dir.filePath(QStringLiteral("report-page.pdf"))) && ok;

    frame->RunCommand(cmd::Mistakes);
    ok = Save(*frame, dir, QStringLiteral("mistakes.png")) && ok;
    ok = SaveResultsWindow(*session, *frame, dir) && ok;

    // The user guide at the topic of Remember.
    program.ShowHelp(QStringLiteral("candidate.html#remember"));
    // Help() is tested before Save is called, and a missing window counts as a failure.
    ok = program.Help() && Save(*program.Help(), dir, QStringLiteral("help.png")) && ok;
    if (program.Help())
        program.Help()->close();

    ok = SaveDialog<AboutDialog>(*frame, dir, QStringLiteral("about.png")) && ok;
    ok = SaveDialog<PasswordDialog>(*frame, dir, QStringLiteral("password.png")) && ok;
    ok = SaveImageSheet(dir, QStringLiteral("images.png")) && ok;
    return ok;
}

} // namespace kvalitor
