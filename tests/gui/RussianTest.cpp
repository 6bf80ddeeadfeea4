// The program in Russian, as a new user with `--lang ru` (or a Russian locale) sees it: the
// menus and the core's messages in Russian, the help guide in Russian, and no label, button or
// tab cut short in any window at 1280 x 800.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "ModalDriver.h"
#include "ProgramHarness.h"
#include "core/commands/CommandTable.h"
#include "core/exam/Evaluation.h"
#include "core/model/Picture.h"
#include "core/settings/AdminPassword.h"
#include "core/style/Style.h"
#include "core/style/StyleDialogModel.h"
#include "core/text/Messages.h"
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

// A text the sources hand to the catalog, and where.
struct Asked {
    QString context;
    QString text; // empty where the source passes a variable
    QString disambiguation;
    QString where;
};

// The text of a run of adjacent C string literals, escapes undone.
QString Literal(const QString& run) {
    static const QRegularExpression piece(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    QString text;
    for (auto it = piece.globalMatch(run); it.hasNext();) {
        const QString raw = it.next().captured(1);
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] != u'\\' || i + 1 == raw.size()) {
                text += raw[i];
                continue;
            }
            const QChar next = raw[++i];
            text += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
        }
    }
    return text;
}

// Every text the program's sources hand to the catalog: tr() and QT_TR_NOOP in a class of the
// program (context "kvalitor::" and the class whose member function holds it) or of Qt
// ("QObject::tr"), translate("context", …), and the marked texts of QT_TRANSLATE_NOOP and
// core's KVALITOR_TRANSLATE_NOOP. `marks` gets the marked ones only: they are looked up later
// in whatever context the code asks with.
std::vector<Asked> AskedBySources(std::vector<Asked>& marks) {
    const QString lits = QStringLiteral("((?:\"(?:[^\"\\\\]|\\\\.)*\"\\s*)+)");
    // Where a line starts a member function, a class or a free function at the left margin.
    const QRegularExpression member(
        QStringLiteral("^(?:[A-Za-z].*?\\s)?\\b((?:\\w+::)+)~?\\w+\\s*\\("));
    const QRegularExpression qtClass(QStringLiteral("^Q[A-Z]\\w*$"));
    const QRegularExpression classHead(QStringLiteral("^(?:class|struct)\\s+(\\w+)"));
    const QRegularExpression freeFunction(
        QStringLiteral("^[A-Za-z][\\w:<>\\*& ]*\\s\\**\\w+\\s*\\("));
    const QRegularExpression trCall(
        QStringLiteral("(?:\\b(\\w+)::)?\\b(?:tr|QT_TR_NOOP)\\(\\s*(?:") + lits +
        QStringLiteral("(?:,\\s*") + lits + QStringLiteral(")?)?"));
    const QRegularExpression translateCall(
        QStringLiteral("\\bQ(?:Core)?Application::translate\\(\\s*(?:") + lits +
        QStringLiteral(",\\s*") + lits + QStringLiteral("?)?"));
    const QRegularExpression mark(QStringLiteral("\\b(?:QT|KVALITOR)_TRANSLATE_NOOP\\(\\s*") +
                                  lits + QStringLiteral(",\\s*") + lits);
    std::vector<Asked> asked;
    for (const char* folder : {"src/core", "src/platform", "src/gui"}) {
        QDirIterator files(QStringLiteral(KVALITOR_SOURCE_DIR "/") + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // The screenshot tour is not part of the program and stays English.
            if (path.contains(QStringLiteral("ScreenshotTour")))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString source = QString::fromUtf8(file.readAll());
            // Each line's offset and the class whose member it is in; comments are blanked.
            QString code = source;
            std::vector<qsizetype> starts;
            std::vector<QString> owners;
            QString owner;
            qsizetype offset = 0;
            for (const QString& line : source.split(u'\n')) {
                if (line.trimmed().startsWith(QStringLiteral("//")))
                    code.replace(offset, line.size(), QString(line.size(), u' '));
                else if (auto c = classHead.match(line); c.hasMatch())
                    owner = c.captured(1);
                else if (auto d = member.match(line); d.hasMatch())
                    owner = d.captured(1).chopped(2);
                else if (freeFunction.match(line).hasMatch())
                    owner.clear();
                starts.push_back(offset);
                owners.push_back(owner);
                offset += line.size() + 1;
            }
            const auto lineOf = [&](qsizetype at) {
                return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), at) -
                                                starts.begin() - 1);
            };
            const auto where = [&](qsizetype at) {
                return QFileInfo(path).fileName() + u':' + QString::number(lineOf(at) + 1);
            };
            for (auto it = trCall.globalMatch(code); it.hasNext();) {
                const auto m = it.next();
                // Qt's classes (QObject::tr) are named as they are; the program's own are in
                // its namespace.
                const QString cls =
                    m.captured(1).isEmpty() ? owners[lineOf(m.capturedStart())] : m.captured(1);
                const QString context =
                    qtClass.match(cls).hasMatch() ? cls : QStringLiteral("kvalitor::") + cls;
                asked.push_back({context, Literal(m.captured(2)), Literal(m.captured(3)),
                                 where(m.capturedStart())});
            }
            for (auto it = translateCall.globalMatch(code); it.hasNext();) {
                const auto m = it.next();
                if (!m.captured(1).isEmpty())
                    asked.push_back({Literal(m.captured(1)),
                                     Literal(m.captured(2)),
                                     {},
                                     where(m.capturedStart())});
            }
            for (auto it = mark.globalMatch(code); it.hasNext();) {
                const auto m = it.next();
                marks.push_back(
                    {Literal(m.captured(1)), Literal(m.captured(2)), {}, where(m.capturedStart())});
            }
        }
    }
    return asked;
}

// The contexts of the catalog's source.
std::set<QString> CatalogContexts() {
    std::set<QString> contexts;
    QFile ts(QStringLiteral(KVALITOR_SOURCE_DIR "/translations/kvalitor_ru.ts"));
    if (!ts.open(QIODevice::ReadOnly))
        return contexts;
    QXmlStreamReader xml(&ts);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"name")
            contexts.insert(xml.readElementText());
    }
    return contexts;
}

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
    void everyTextTheCodeAsksForIsInTheCatalog();
    void fontDialogInRussian();
    void builtInStyleEndsTheResultInRussian();
    void lockPaneInRussian();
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
    program->Run(cmd::FileNew);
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
    auto* exam = res::FindById<QAction>(&program->Frame(), cmd::Exam);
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
    program->Run(cmd::HelpFinder);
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
    // The toolbar's buttons do different things and say so: Back goes through the pages seen,
    // Previous to the text found before.
    QStringList buttons;
    for (QAction* action : help->findChild<QToolBar*>()->actions())
        if (!action->text().isEmpty())
            buttons << Plain(action->text());
    QVERIFY(buttons.contains(QStringLiteral("Назад")));
    QCOMPARE(QSet<QString>(buttons.begin(), buttons.end()).size(), buttons.size());
    // Pictures of the Russian pages load: the Russian screenshots.
    for (const char* picture : {"images/report-page.png", "images/settings.png"}) {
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

// The catalog finds a text only in the context the code asks with: a text marked in one context
// and asked for in another stays English. Every text the sources hand over is looked up the way
// the running program looks it up.
void RussianTest::everyTextTheCodeAsksForIsInTheCatalog() {
    QTranslator catalog;
    QVERIFY(catalog.load(Translation::BuiltInCatalog(QStringLiteral("ru"))));
    const std::set<QString> catalogContexts = CatalogContexts();
    QVERIFY(catalogContexts.count(QStringLiteral("kvalitor::MainFrame")));
    std::vector<Asked> marks;
    const std::vector<Asked> asked = AskedBySources(marks);
    // The scan sees the program's own calls (a broken pattern would find nothing to check).
    const auto found = [&](const std::vector<Asked>& all, const char* context, const char* text) {
        return std::any_of(all.begin(), all.end(), [&](const Asked& a) {
            return a.context == QLatin1String(context) && a.text == QString::fromUtf8(text);
        });
    };
    QVERIFY(found(asked, "kvalitor::HelpWindow", "Previous"));
    QVERIFY(found(asked, "kvalitor::OwnerPageWidget", "O&rganization"));
    QVERIFY(found(asked, "QObject", "Only digits can be typed here."));
    QVERIFY(found(marks, "MainFrame", "&File"));
    QVERIFY(found(marks, "Messages", "Password is incorrect!"));

    // The contexts texts are asked in: those the code names, and those core's messages use.
    std::set<QString> askedContexts;
    for (const Asked& a : asked)
        askedContexts.insert(a.context);
    for (const MessageId id : AllMessageIds())
        askedContexts.insert(QString::fromLatin1(MessageContext(id)));

    QStringList missing;
    const auto lookUp = [&](const Asked& a) {
        if (a.text.isEmpty()) {
            if (!catalogContexts.count(a.context))
                missing << a.where + QStringLiteral(": no context ") + a.context;
            return;
        }
        const QByteArray disambiguation = a.disambiguation.toUtf8();
        if (catalog
                .translate(a.context.toUtf8().constData(), a.text.toUtf8().constData(),
                           a.disambiguation.isEmpty() ? nullptr : disambiguation.constData())
                .isEmpty())
            missing << a.where + QStringLiteral(": ") + a.context + QStringLiteral(" | ") + a.text;
    };
    for (const Asked& a : asked)
        lookUp(a);
    for (const Asked& m : marks) {
        if (!askedContexts.count(m.context))
            missing << m.where + QStringLiteral(": marked in ") + m.context +
                           QStringLiteral(", where the code never asks");
        else
            lookUp(m);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
}

void RussianTest::fontDialogInRussian() {
    FontDialog dialog(FontChoice{});
    auto* colour = dialog.findChild<QComboBox*>(QStringLiteral("colour"));
    QVERIFY(colour && colour->count() == 17);
    QCOMPARE(colour->itemText(0), QStringLiteral("Чёрный"));
    QCOMPARE(colour->itemText(15), QStringLiteral("Белый"));
    // The size is the font's height in pixels, and the label says so.
    auto* size = dialog.findChild<QSpinBox*>(QStringLiteral("size"));
    QVERIFY(size);
    QLabel* sizeLabel = nullptr;
    for (auto* label : dialog.findChildren<QLabel*>())
        if (label->buddy() == size)
            sizeLabel = label;
    QVERIFY(sizeLabel);
    QVERIFY2(sizeLabel->text().contains(QStringLiteral("пиксел")), qPrintable(sizeLabel->text()));
}

// The built-in style's ending text is the program's own and speaks the user's language; a style
// from a file keeps its author's words.
void RussianTest::builtInStyleEndsTheResultInRussian() {
    const Style& style = program->GetSession().GetStyle();
    QCOMPARE(style.GetStyleName(), std::string(Style::EmptyName));
    const AttemptEvaluation e = EvaluateAttempt(program->Doc(), style);
    const QString result = QString::fromStdString(program->Doc().Codec().ToUtf8(e.resultText));
    const QString ending =
        e.passed ? QStringLiteral("Поздравляем, вы сдали экзамен. Удачи!")
                 : QStringLiteral("К сожалению, вы не сдали экзамен. Попробуйте ещё раз.");
    QVERIFY2(result.endsWith(ending), qPrintable(result));

    Style fromFile;
    fromFile.TakeFileData(style.FileData());
    QCOMPARE(fromFile.FailureTextIn(program->Doc().Codec()),
             std::string(Style::DefaultFailureText));
}

// The lock's pane says whether the examiner's commands are open, through every change of it.
void RussianTest::lockPaneInRussian() {
    QLabel* pane = program->Frame().StatusPane(res::PaneLock);
    QVERIFY(pane && pane->isVisible());
    QCOMPARE(pane->text(), QStringLiteral("Разблокировано"));
    const QString locked = QStringLiteral("Заблокировано");

    QVERIFY(SetAdminPassword(program->Options(), "Admin"));
    program->Run(cmd::FileNew); // every New closes the lock while a password is set
    QCOMPARE(pane->text(), locked);
    QVERIFY(!program->Enabled(cmd::FileSave));

    WhenModal([](QWidget* w) {
        auto* dialog = qobject_cast<PasswordDialog*>(w);
        QVERIFY(dialog);
        dialog->SetText(QStringLiteral("Admin"));
        dialog->accept();
    });
    program->Run(cmd::Registration);
    QCOMPARE(pane->text(), QStringLiteral("Разблокировано"));

    program->Run(cmd::FileNew);
    QCOMPARE(pane->text(), locked);
    // The pane is as wide as the other word panes, and the word fits it.
    QCOMPARE(pane->width(), program->Frame().StatusPane(res::PaneState)->width());
    QVERIFY(pane->contentsRect().width() >= pane->fontMetrics().horizontalAdvance(locked));
}
