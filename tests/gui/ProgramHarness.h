// The whole desktop program on a test machine: its own folders, settings in memory, no desktop
// registration, a clock set by hand and viewers that are only recorded. The windows are real
// and run offscreen.
#pragma once

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimerEvent>
#include <QtTest>
#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Typing.h"
#include "core/app/AppServices.h"
#include "core/exam/AttemptState.h"
#include "core/model/ExamDocument.h"
#include "core/session/Session.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "fakes/FakeClock.h"
#include "fakes/MachineFakes.h"
#include "fakes/TestSession.h"
#include "gui/AppWiring.h"
#include "gui/EditTextDialog.h"
#include "gui/MainFrame.h"
#include "gui/NavigationPane.h"
#include "gui/QuestionPane.h"
#include "gui/ResourceIds.h"
#include "platform/TextConversion.h"

namespace kvalitor::testing {

// What outlives one run of the program: folders and settings.
struct Machine {
    Machine() {
        QDir(dir.path()).mkpath(QStringLiteral("cur"));
        QDir(dir.path()).mkpath(QStringLiteral("systemp"));
        // Nothing of the program lands in the folder the tests were started from.
        QDir::setCurrent(dir.filePath(QStringLiteral("cur")));
    }
    QString Cur() const { return dir.filePath(QStringLiteral("cur")); }

    QTemporaryDir dir;
    MemorySettingsBackend settings;
    OnlyCopy instance;
    NoDesktop desktop;
    NoTranslation translation;
    fakes::FakeClock clock;
};

// One question of an exam written for a test: its text, its answers, the true ones.
struct QuestionSketch {
    std::string text;
    std::vector<std::string> answers;
    std::vector<int> trueAnswers;
};

// An exam file as an examiner's program would have written it.
inline void WriteExamFile(const QString& path, const std::string& name,
                          const std::vector<QuestionSketch>& questions, int timeOutMinutes = 60,
                          int autoSaveMinutes = 15) {
    fakes::TestSession program;
    ExamDocument& writer = program.Doc();
    state::BeginModify(writer);
    for (const QuestionSketch& sketch : questions) {
        Question* q = writer.AddQuestion();
        q->SetText(sketch.text);
        for (std::size_t k = 0; k < sketch.answers.size(); ++k) {
            q->AddAnswer();
            q->SetAnswerText(sketch.answers[k], static_cast<int>(k));
        }
        for (int k : sketch.trueAnswers)
            q->SetAnswerTrue(1, k);
        q->SetSingleAnswer(sketch.trueAnswers.size() == 1 ? 1 : 0);
    }
    program.session->SetExamName(name);
    writer.SetTimeOutMinutes(timeOutMinutes);
    writer.SetAutoSaveMinutes(autoSaveMinutes);
    QVERIFY(program.session->OnSaveDocument(PathToCore(path)));
}

// An exam file read back by a document of its own.
struct ReadBack {
    explicit ReadBack(const QString& path) {
        loaded = program.session->OnOpenDocument(PathToCore(path));
    }
    fakes::TestSession program;
    ExamDocument& doc = program.Doc();
    bool loaded = false;

    const Question* FindQuestion(const std::string& text) const {
        for (const auto& q : doc.questions)
            if (q->GetText() == text)
                return q;
        return nullptr;
    }
};

// One run of the program.
class Program {
public:
    explicit Program(Machine& machine) : machine(machine) {}
    ~Program() { Finish(); }

    bool Start(const QStringList& arguments = {}) {
        wiring = std::make_unique<AppWiring>(AppMachine{machine.settings, machine.instance,
                                                        machine.desktop, machine.translation,
                                                        machine.clock, out, &viewers});
        // A machine without printers, whose print dialog is only counted and cancelled.
        wiring->Printing().defaultPrinterName = [] { return QString(); };
        wiring->Printing().askPrinter = [this](QPrinter&) {
            ++printDialogs;
            return false;
        };
        StartContext start;
        for (const QString& a : arguments)
            start.arguments.push_back(PathToCore(a));
        start.currentDir = PathToCore(machine.Cur());
        start.systemTempDir = PathToCore(machine.dir.filePath(QStringLiteral("systemp")));
        return wiring->Start(start);
    }
    void Finish() {
        if (wiring)
            wiring->Finish();
        wiring.reset();
    }

    AppWiring& Wiring() const { return *wiring; }
    MainFrame& Frame() const { return *wiring->Frame(); }
    ExamDocument& Doc() const { return *wiring->Document(); }
    Session& GetSession() const { return *wiring->GetSession(); }
    SettingsCache& Options() const { return wiring->App().Options(); }
    QString Setting(const char* section, const char* entry) const {
        return PathFromCore(Options().GetValue(section, entry));
    }
    QString ExamDir() const { return Setting("Paths", "Exam"); }
    QString WorkDir() const { return Setting("Paths", "Temporary files"); }

    void Run(int commandId) { Frame().RunCommand(commandId); }
    bool Enabled(int commandId) const {
        Frame().UpdateCommandStates();
        return Frame().Action(commandId)->isEnabled();
    }
    QString StatusWord() const { return Frame().StatusPane(res::PaneState)->text(); }

    template <typename T = QWidget> T* Right(int id) const {
        return res::FindById<T>(Frame().RightPane(), id);
    }
    template <typename T = QWidget> T* Left(int id) const {
        return res::FindById<T>(Frame().LeftPane()->Canvas(), id);
    }
    void Click(QAbstractButton* button) {
        QVERIFY(button);
        QVERIFY(button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void ClickRight(int id) { Click(Right<QAbstractButton>(id)); }

    std::array<int, 3> Digits() const { return Frame().RightPane()->ShownDigits(); }
    QString TimeText() const { return Right<QLabel>(res::CtlTimeText)->text(); }
    QString AnsweredText() const { return Right<QLabel>(res::CtlAnsweredText)->text(); }
    int AnsweredBar() const { return Right<QProgressBar>(res::CtlAnsweredBar)->value(); }

    // The question pane's texts as shown.
    QString QuestionText() const { return Left<QLabel>(res::CtlQuestionText)->text(); }
    QStringList AnswerTexts() const {
        QStringList texts;
        for (int k = 0; Left<QLabel>(res::RowTextBase + k); ++k)
            texts << Left<QLabel>(res::RowTextBase + k)->text();
        return texts;
    }
    // Marks the answer shown with this text.
    void Choose(const QString& answer) {
        const int k = static_cast<int>(AnswerTexts().indexOf(answer));
        QVERIFY2(k >= 0, qPrintable(answer));
        Click(Left<QAbstractButton>(res::RowMarkBase + k));
    }

    // Replaces the text of the question pane's label `id` through the text editor, as the
    // examiner does: a click opens the editor, the text is typed, the editor ends.
    void EditText(int id, const QString& text) {
        auto* target = Left<QLabel>(id);
        QVERIFY(target && target->isVisible());
        QTest::mouseClick(target, Qt::LeftButton);
        EditTextDialog* editor = Frame().LeftPane()->TextEditor();
        QVERIFY(editor && editor->isVisible());
        editor->Editor()->clear();
        Type(editor->Editor(), text);
        editor->EndEdit();
        QCOMPARE(target->text(), text);
    }

    // One period of a timer of the navigation pane, as the event loop would deliver it.
    static void Tick(QTimer* timer) {
        QVERIFY(timer->isActive());
        QTimerEvent tick(timer->timerId());
        QCoreApplication::sendEvent(timer, &tick);
    }

    // A minute passes on the machine's clock and timer 1 of the navigation pane fires.
    // An auto-save it started ends, and the timer fires once more to look at it.
    void PassMinute() {
        machine.clock.AdvanceSeconds(60);
        Tick(Frame().RightPane()->MinuteTimer());
        GetSession().GetAutoSave().WaitIdle();
        if (GetSession().GetAutoSave().Ended() && Frame().RightPane()->MinuteTimer()->isActive())
            Tick(Frame().RightPane()->MinuteTimer());
    }

    Machine& machine;
    std::ostringstream out;
    std::unique_ptr<AppWiring> wiring;
    std::vector<std::pair<std::string, int>> viewers;
    int printDialogs = 0;
};

// The base of a test that runs the program: a fresh machine and one run of the program on it.
class ProgramRunTest : public QObject {
protected:
    // False when the program did not start.
    bool StartProgram() {
        machine = std::make_unique<Machine>();
        program = std::make_unique<Program>(*machine);
        return program->Start();
    }
    // The run ends before its machine goes.
    void StopProgram() {
        program.reset();
        machine.reset();
    }

    std::unique_ptr<Machine> machine;
    std::unique_ptr<Program> program;
};

} // namespace kvalitor::testing
