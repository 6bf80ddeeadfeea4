// The program in Russian, as a new user with `--lang ru` (or a Russian locale) sees it: the
// menus and the core's messages in Russian, the help guide in Russian, and no label, button or
// tab cut short in any window at 1280 x 800.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "ProgramHarness.h"
#include "core/model/Picture.h"
#include "core/style/Style.h"
#include "core/style/StyleDialogModel.h"
#include "fakes/ScriptedShell.h"
#include "gui/AboutDialog.h"
#include "gui/EditTextDialog.h"
#include "gui/FontDialog.h"
#include "gui/GuiShell.h"
#include "gui/HelpWindow.h"
#include "gui/JumpDialog.h"
#include "gui/OptionsSheetWidget.h"
#include "gui/PasswordDialog.h"
#include "gui/PictureDialog.h"
#include "gui/SelectExamDialog.h"
#include "gui/SelectQuestionsDialog.h"
#include "gui/SettingsSheet.h"
#include "gui/SheetIds.h"
#include "gui/StyleDialog.h"
#include "platform/CommandLine.h"
#include "platform/Translation.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

constexpr QSize Screen{1280, 800};

QString Plain(QString text) {
    return text.remove(u'&');
}

// The controls of `top` whose text does not fit them, as "text (width < needed)".
QStringList Clipped(QWidget* top) {
    QStringList clipped;
    auto check = [&](const QString& text, int width, int needed) {
        if (width < needed)
            clipped << QStringLiteral("%1 (%2 < %3)").arg(text).arg(width).arg(needed);
    };
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(top))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            int needed = 0;
            for (const QString& line : Plain(label->text()).split(u'\n'))
                needed = std::max(needed, label->fontMetrics().horizontalAdvance(line));
            check(label->text(), label->contentsRect().width(), needed - 1);
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* box = static_cast<QAbstractButton*>(w);
            check(box->text(), box->width(), box->sizeHint().width());
        } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
            if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly || tool->text().isEmpty())
                continue;
            check(tool->text(), tool->width(),
                  tool->fontMetrics().horizontalAdvance(Plain(tool->text())));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty())
                continue;
            check(button->text(), button->width(),
                  button->fontMetrics().horizontalAdvance(Plain(button->text())) + 4);
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            check(group->title(), group->width(),
                  group->fontMetrics().horizontalAdvance(Plain(group->title())));
        } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                check(bar->tabText(i), bar->tabRect(i).width(),
                      bar->fontMetrics().horizontalAdvance(Plain(bar->tabText(i))));
        }
    }
    // The window itself fits the screen.
    check(top->windowTitle(), Screen.width(), top->width());
    check(top->windowTitle(), Screen.height(), top->height());
    return clipped;
}

using WindowMaker = std::function<QWidget*(Program&)>;

} // namespace

Q_DECLARE_METATYPE(WindowMaker)

class RussianTest : public ProgramRunTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void menusAndCoreMessagesInRussian();
    void pathEntriesShownInRussianKeptInEnglish();
    void helpGuideInRussian();
    void noTextCutShort_data();
    void noTextCutShort();

private:
    std::unique_ptr<Translation> translation;
};

void RussianTest::init() {
    const CommandLine line = ParseProgramCommandLine({"--lang", "ru"});
    QVERIFY(line.run);
    translation = std::make_unique<Translation>(Translation::DefaultDirectories(),
                                                QString::fromStdString(line.language));
    QVERIFY(translation->Load());
    QVERIFY(StartProgram());
    program->Frame().showNormal();
    program->Frame().resize(Screen);
    program->Run(res::CmdNew);
}

void RussianTest::cleanup() {
    StopProgram();
    translation.reset();
}

void RussianTest::menusAndCoreMessagesInRussian() {
    QStringList titles;
    for (QAction* menu : program->Frame().menuBar()->actions())
        titles << menu->text();
    QCOMPARE(titles, (QStringList{QStringLiteral("&Файл"), QStringLiteral("&Правка"),
                                  QStringLiteral("&Экзамен"), QStringLiteral("С&ервис"),
                                  QStringLiteral("&Вид"), QStringLiteral("&Справка")}));
    // The command table's texts, prompts and tool tips.
    auto* exam = res::FindById<QAction>(&program->Frame(), res::CmdExam);
    QVERIFY(exam);
    QCOMPARE(exam->text(), QStringLiteral("&Экзамен\tCtrl+E"));
    QCOMPARE(exam->statusTip(), QStringLiteral("Начать экзамен"));
    QCOMPARE(exam->toolTip(), QStringLiteral("Экзамен"));

    // A message core hands over by id, and the activity word core puts in the status bar.
    GuiShell words(nullptr, TextCodec());
    QCOMPARE(words.Word(MessageId::FileNotFoundNamed, {"exam1.exm"}),
             QStringLiteral("Файл не найден. exam1.exm"));
    auto* state = res::FindById<QLabel>(&program->Frame(), res::PaneState);
    QVERIFY(state);
    QCOMPARE(state->text(), QStringLiteral("Правка"));
    // The title of a new exam is core's word too.
    QVERIFY(program->Frame().windowTitle().endsWith(QStringLiteral("Без имени")));
    // The settings keep their English section and entry names in every language, so a
    // settings file written in one language is read in another.
    QVERIFY(!machine->settings.Read("Paths", "Exam").empty());
}

void RussianTest::pathEntriesShownInRussianKeptInEnglish() {
    OptionsSheetWidget sheet(
        program->GetSession(), {},
        [](const QString&, QWidget*) { return std::optional<QString>(QStringLiteral("/")); },
        &program->Frame());
    sheet.show();
    auto* list = res::FindById<QListWidget>(&sheet, res::CtlPathList);
    auto* label = res::FindById<QLabel>(&sheet, res::CtlPathLabel);
    QVERIFY(list && label);
    list->setCurrentRow(3);
    QCOMPARE(label->text(), QStringLiteral("Папка для: Экзамены"));
    res::FindById<QPushButton>(&sheet, res::CtlPathChange)->click();
    QVERIFY(sheet.ApplyNow());
    QCOMPARE(machine->settings.Read("Paths", "Exam"), std::string("/"));
}

void RussianTest::helpGuideInRussian() {
    QCOMPARE(HelpWindow::GuideLanguage(), QStringLiteral("ru"));
    program->Run(res::CmdHelpFinder);
    HelpWindow* help = program->wiring->Help();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->Browser()->source(), QUrl(QStringLiteral("qrc:/help/ru/index.html")));
    QVERIFY(help->Browser()->toPlainText().contains(QStringLiteral("Экзаменуемому")));
    // The contents are the Russian pages' own headings.
    QStringList pages;
    for (int i = 0; i < help->Contents()->topLevelItemCount(); ++i)
        pages << help->Contents()->topLevelItem(i)->text(0);
    QCOMPARE(pages,
             (QStringList{QStringLiteral("Справка Kvalitor"), QStringLiteral("Сдача экзамена"),
                          QStringLiteral("Составление экзамена")}));

    // Targets stay the same in every language; a link leads to the Russian page.
    help->ShowTarget(QStringLiteral("candidate.html#choosing"));
    QCOMPARE(help->CurrentTarget(), QStringLiteral("candidate.html#choosing"));
    QCOMPARE(help->Browser()->source(),
             QUrl(QStringLiteral("qrc:/help/ru/candidate.html#choosing")));
    QVERIFY(help->Browser()->toPlainText().contains(QStringLiteral("Выбор экзамена")));
    help->Browser()->setSource(
        help->Browser()->source().resolved(QUrl(QStringLiteral("examiner.html#printing"))));
    QVERIFY(help->Browser()->toPlainText().contains(QStringLiteral("Печать страницы отчёта")));
    // Pictures of the Russian pages load: the Russian screenshots, and the shared ones.
    for (const char* picture : {"images/report-page.png", "../images/settings.png"}) {
        const QVariant image = help->Browser()->loadResource(QTextDocument::ImageResource,
                                                             QUrl(QString::fromLatin1(picture)));
        QVERIFY2(image.isValid() && !image.toByteArray().isEmpty(), picture);
    }
}

void RussianTest::noTextCutShort_data() {
    QTest::addColumn<WindowMaker>("make");
    auto add = [](const char* name, WindowMaker make) { QTest::addRow("%s", name) << make; };
    add("main window", [](Program& p) -> QWidget* { return &p.Frame(); });
    add("about", [](Program&) -> QWidget* { return new AboutDialog; });
    add("password", [](Program&) -> QWidget* { return new PasswordDialog; });
    add("select exam", [](Program&) -> QWidget* { return new SelectExamDialog; });
    add("select questions", [](Program&) -> QWidget* { return new SelectQuestionsDialog; });
    add("jump", [](Program&) -> QWidget* { return new JumpDialog; });
    add("edit text", [](Program& p) -> QWidget* { return new EditTextDialog(&p.Frame()); });
    add("font", [](Program&) -> QWidget* { return new FontDialog(FontChoice{}); });
    add("picture", [](Program&) -> QWidget* {
        static fakes::ScriptedShell shell;
        static Picture picture;
        return new PictureDialog(picture, shell);
    });
    add("style", [](Program&) -> QWidget* {
        static fakes::ScriptedShell shell;
        static Style style;
        static StyleDialogModel model(style);
        return new StyleDialog(model, shell, TextCodec());
    });
    add("help", [](Program&) -> QWidget* { return new HelpWindow; });
    add("settings",
        [](Program& p) -> QWidget* { return new SettingsSheet(p.GetSession(), {}, &p.Frame()); });
    add("options", [](Program& p) -> QWidget* {
        return new OptionsSheetWidget(p.GetSession(), {}, {}, &p.Frame());
    });
}

void RussianTest::noTextCutShort() {
    QFETCH(WindowMaker, make);
    QWidget* window = make(*program);
    std::unique_ptr<QWidget> owned(window == &program->Frame() ? nullptr : window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (auto* sheet = window->findChild<QTabWidget*>()) {
        // Every page of a sheet is looked at.
        for (int i = 0; i < sheet->count(); ++i) {
            sheet->setCurrentIndex(i);
            QCoreApplication::processEvents();
            const QStringList clipped = Clipped(window);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
        }
    }
    const QStringList clipped = Clipped(window);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
}

QTEST_MAIN(RussianTest)
#include "RussianTest.moc"
