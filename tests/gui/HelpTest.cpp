// The program's own help: the guide inside the program holds every target of the help table in
// every language it is written in, Help Topics opens it, F1 and Shift+F1 find the topic of a
// control, and the help window goes back and forward and finds text in its page.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include "ModalDriver.h"
#include "ProgramHarness.h"
#include "core/commands/CommandTable.h"
#include "core/commands/HelpTopics.h"
#include "core/exam/AttemptState.h"
#include "gui/HelpWindow.h"
#include "gui/SelectExamDialog.h"

using namespace kvalitor;
using namespace kvalitor::testing;

class HelpTest : public QObject {
    Q_OBJECT

private slots:
    void guideHoldsEveryTargetAndLink();
    void everyLanguageHasTheSameSectionsAndLinks();
    void helpTopicsOpensTheContents();
    void f1OpensTheTopicOfTheFocusedControl_data();
    void f1OpensTheTopicOfTheFocusedControl();
    void shiftF1ThenAClickShowsThatControlsTopic();
    void f1InADialogOpensTheDialogsTopic();
    void f1InTheImportSummaryOpensItsSection();
    void helpWindowGoesBackAndFindsText();
};

namespace {

const QStringList GuidePages{QStringLiteral("index.html"), QStringLiteral("candidate.html"),
                             QStringLiteral("examiner.html")};

// Empty when `target` ("page.html#anchor") is in the guide in `language`; otherwise what is
// missing.
QString Missing(const QString& target, const QString& language) {
    // section() splits at the first '#': "candidate.html#remember" gives page "candidate.html" and
    // anchor "remember". A target with no '#' gives an empty anchor, so only the page itself has
    // to exist.
    const QString page = target.section(QLatin1Char('#'), 0, 0);
    const QString anchor = target.section(QLatin1Char('#'), 1);
    const QString html = HelpWindow::GuidePage(page, language);
    if (html.isEmpty())
        return QStringLiteral("no page %1 in %2").arg(page, language);
    // The anchor must appear as the exact text <a name="..."> with double quotes and nothing else
    // in the tag. An anchor written in any other way counts as missing.
    if (!anchor.isEmpty() && !html.contains(QStringLiteral("<a name=\"%1\">").arg(anchor)))
        return QStringLiteral("no anchor %1 in %2").arg(target, language);
    return {};
}

// Every match of the first group of `pattern` in `html`, in order.
QStringList AllOf(const QRegularExpression& pattern, const QString& html) {
    QStringList found;
    // globalMatch walks the matches from left to right without overlap. Duplicates are kept, so
    // the comparisons made with this list depend on both the count and the order.
    for (auto it = pattern.globalMatch(html); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

// These patterns only see tags spelled exactly this way. A link whose tag has another attribute,
// or an img whose first attribute is not src, is not collected.
const QRegularExpression Link(QStringLiteral("<a href=\"([^\"]+)\">"));
const QRegularExpression Image(QStringLiteral("<img src=\"([^\"]+)\""));
const QRegularExpression Anchor(QStringLiteral("<a name=\"([^\"]+)\">"));

} // namespace

// For each guide language, every non-null target of the help table must resolve in that same
// language. Then every link and picture found on the three pages must also resolve there.
void HelpTest::guideHoldsEveryTargetAndLink() {
    const QStringList languages = HelpWindow::GuideLanguages();
    // The languages are pinned, so adding a translation means extending this list as well.
    QCOMPARE(languages, (QStringList{QStringLiteral("en"), QStringLiteral("ru")}));
    for (const QString& language : languages) {
        for (const HelpEntry& e : HelpTable()) {
            for (const char* target : {e.target, e.editingTarget}) {
                // A null target is skipped rather than reported as missing.
                if (!target)
                    continue;
                const QString missing = Missing(QString::fromLatin1(target), language);
                QVERIFY2(missing.isEmpty(), qPrintable(missing));
            }
        }
        // The guide's own links and pictures lead somewhere too, in the same language.
        for (const QString& page : GuidePages) {
            const QString html = HelpWindow::GuidePage(page, language);
            QVERIFY2(!html.isEmpty(), qPrintable(language + u'/' + page));
            for (QString target : AllOf(Link, html)) {
                // An in-page link such as "#remember" on candidate.html is checked as
                // "candidate.html#remember".
                if (target.startsWith(QLatin1Char('#')))
                    target.prepend(page);
                const QString missing = Missing(target, language);
                QVERIFY2(missing.isEmpty(), qPrintable(page + QStringLiteral(": ") + missing));
            }
            for (const QString& picture : AllOf(Image, html)) {
                // Picture paths are taken relative to the language's guide folder. cleanPath folds
                // any "../" segments before the image is loaded.
                const QString path = QDir::cleanPath(HelpWindow::GuideFolder(language) + picture);
                // A null QImage means the file is absent or cannot be decoded.
                QVERIFY2(!QImage(path).isNull(), qPrintable(language + u'/' + picture));
            }
        }
    }
}

void HelpTest::everyLanguageHasTheSameSectionsAndLinks() {
    // A translation of the guide is the same guide: its pages hold the same anchors and the
    // same links in the same order, and as many pictures.
    for (const QString& language : HelpWindow::GuideLanguages()) {
        for (const QString& page : GuidePages) {
            // English is the reference. For "en" the three comparisons are equal by construction,
            // and only the screenshot check below is skipped.
            const QString english = HelpWindow::GuidePage(page, QStringLiteral("en"));
            const QString translated = HelpWindow::GuidePage(page, language);
            const QString where = language + u'/' + page;
            QVERIFY2(AllOf(Anchor, translated) == AllOf(Anchor, english), qPrintable(where));
            QVERIFY2(AllOf(Link, translated) == AllOf(Link, english), qPrintable(where));
            // Pictures are compared only by count, because a translated page may point at
            // different files.
            QVERIFY2(AllOf(Image, translated).size() == AllOf(Image, english).size(),
                     qPrintable(where));
            // A translated page shows the screenshots taken in its language wherever they
            // exist, not the English ones.
            if (language == QStringLiteral("en"))
                continue;
            for (const QString& picture : AllOf(Image, translated)) {
                // Only pictures taken from the shared ../images/ folder are checked. Any other
                // path passes.
                if (!picture.startsWith(QStringLiteral("../images/")))
                    continue;
                // KVALITOR_SOURCE_DIR is pasted into the literal, so this looks in the source
                // tree's screenshots folder for a file of the same name in this language.
                const QString own = QStringLiteral(KVALITOR_SOURCE_DIR "/docs/screenshots/") +
                                    language + u'/' + QFileInfo(picture).fileName();
                // A failure means a screenshot exists for this language, but the page still shows
                // the shared one.
                QVERIFY2(!QFileInfo::exists(own),
                         qPrintable(where + QStringLiteral(": ") + picture));
            }
        }
    }
}

void HelpTest::helpTopicsOpensTheContents() {
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    QVERIFY(program.Enabled(cmd::HelpFinder));
    program.Run(cmd::HelpFinder);
    // Help() gives the help window after the command has run, and it must now be shown.
    HelpWindow* help = program.wiring->Help();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->CurrentTarget(), QStringLiteral("index.html"));
    // Without a translation the guide is the English one.
    QCOMPARE(help->Browser()->source(), QUrl(QStringLiteral("qrc:/help/index.html")));
    QVERIFY(help->Browser()->toPlainText().contains(QStringLiteral("For the candidate")));
    // The contents list every page with its sections.
    QCOMPARE(help->Contents()->topLevelItemCount(), 3);
    // The second top-level entry must have more than ten sections. That is a floor, not an exact
    // count.
    QVERIFY(help->Contents()->topLevelItem(1)->childCount() > 10);
}

// Each row holds whether an attempt is begun, whether the control sits in the left pane, the
// control's id, and the topic that F1 must open. RowMarkBase opens a different topic while editing
// than during an attempt.
void HelpTest::f1OpensTheTopicOfTheFocusedControl_data() {
    QTest::addColumn<bool>("attempt");
    QTest::addColumn<bool>("left");
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("target");
    QTest::newRow("Remember") << false << false << int(res::CtlRemember)
                              << QStringLiteral("candidate.html#remember");
    QTest::newRow("Add") << false << true << int(res::CtlAddAnswer)
                         << QStringLiteral("examiner.html#answers");
    QTest::newRow(">&> while editing")
        << false << false << int(res::CtlNext) << QStringLiteral("examiner.html#questions");
    QTest::newRow("an answer's mark while editing")
        << false << true << int(res::RowMarkBase) << QStringLiteral("examiner.html#true-answers");
    QTest::newRow("an answer's mark in an attempt")
        << true << true << int(res::RowMarkBase) << QStringLiteral("candidate.html#answering");
}

void HelpTest::f1OpensTheTopicOfTheFocusedControl() {
    QFETCH(bool, attempt);
    QFETCH(bool, left);
    QFETCH(int, control);
    QFETCH(QString, target);
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    program.Run(cmd::FileNew);
    // A new document gets one answer added through the Add button before any mode change.
    program.Click(program.Left<QAbstractButton>(res::CtlAddAnswer));
    if (attempt)
        state::BeginAttempt(program.Doc());
    // The views are refreshed after BeginAttempt so that the panes show the attempt's state before
    // a control is looked up.
    program.GetSession().RefreshViews();

    QWidget* widget = left ? program.Left(control) : program.Right(control);
    QVERIFY(widget && widget->isVisible());
    // Focus lands only once the frame is active. QTRY_COMPARE spins the event loop until the focus
    // change is delivered.
    program.Frame().activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), widget);
    program.Run(cmd::Help);
    HelpWindow* help = program.wiring->Help();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->CurrentTarget(), target);
}

void HelpTest::shiftF1ThenAClickShowsThatControlsTopic() {
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    program.Run(cmd::FileNew);
    auto* remember = program.Right<QCheckBox>(res::CtlRemember);
    QVERIFY(remember && remember->isVisible() && !remember->isChecked());

    // HelpContext enters a mode shown by the what's-this override cursor. With no override cursor,
    // the arrow is compared instead, so the check fails without dereferencing null.
    program.Run(cmd::HelpContext);
    QCOMPARE(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                            : Qt::ArrowCursor,
             Qt::WhatsThisCursor);
    QTest::mouseClick(remember, Qt::LeftButton);
    // The click asked; it did not tick the box.
    QVERIFY(!remember->isChecked());
    // The click that asked for help also ends the mode and removes the cursor.
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(program.wiring->Help()->CurrentTarget(), QStringLiteral("candidate.html#remember"));

    // Escape leaves the mode without help; the next click works as usual.
    program.Run(cmd::HelpContext);
    // Running HelpContext again re-enters the mode. Escape sent to the frame must leave it without
    // opening help.
    QTest::keyClick(&program.Frame(), Qt::Key_Escape);
    QVERIFY(!QApplication::overrideCursor());
    QTest::mouseClick(remember, Qt::LeftButton);
    QVERIFY(remember->isChecked());
}

void HelpTest::f1InADialogOpensTheDialogsTopic() {
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    QString target;
    bool usable = false;
    // The dialog blocks inside program.Run, so the checks happen in this callback, and their
    // results are copied into locals that are compared after Run returns.
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<SelectExamDialog*>(modal);
        if (!dialog) {
            // Any other modal window is closed so that Run can carry on.
            modal->close();
            return;
        }
        // F1 goes to the focused child, or to the dialog itself when nothing has focus.
        QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(focus, Qt::Key_F1);
        if (auto* help = dialog->findChild<HelpWindow*>()) {
            target = help->CurrentTarget();
            // A window of the dialog's own, which the dialog's modality does not block.
            usable = help->isVisible() && help->isWindow() && help->parentWidget() == dialog;
        }
        // Rejecting ends the dialog's modal loop, which lets program.Run return.
        dialog->reject();
    });
    program.Run(cmd::Exam);
    QCOMPARE(target, QStringLiteral("candidate.html#choosing"));
    QVERIFY(usable);
}

void HelpTest::f1InTheImportSummaryOpensItsSection() {
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    QString target;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Only the summary box identified by DlgInterchangeSummary is handled; any other modal is
        // closed.
        if (!box || res::IdOf(box) != res::DlgInterchangeSummary) {
            modal->close();
            return;
        }
        QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(focus, Qt::Key_F1);
        if (auto* help = box->findChild<HelpWindow*>(); help && help->isVisible())
            target = help->CurrentTarget();
        // Clicking Ok closes the box so that ShowInterchangeSummary returns.
        box->button(QMessageBox::Ok)->click();
    });
    // The summary is shown straight through the shell, so no import has to run first.
    program.wiring->GetShell().ShowInterchangeSummary(3, 1, {});
    QCOMPARE(target, QStringLiteral("examiner.html#import"));
}

void HelpTest::helpWindowGoesBackAndFindsText() {
    // A HelpWindow used on its own, without the program, to check its history, contents and
    // search.
    HelpWindow help;
    help.ShowTarget(QStringLiteral("candidate.html#remember"));
    help.ShowTarget(QStringLiteral("examiner.html#answers"));
    QCOMPARE(help.CurrentTarget(), QStringLiteral("examiner.html#answers"));
    // After two targets, Back holds one step and Forward none. Going back then enables Forward.
    QVERIFY(help.BackAction()->isEnabled());
    QVERIFY(!help.ForwardAction()->isEnabled());
    help.BackAction()->trigger();
    QCOMPARE(help.CurrentTarget(), QStringLiteral("candidate.html#remember"));
    QVERIFY(help.ForwardAction()->isEnabled());
    help.ForwardAction()->trigger();
    QCOMPARE(help.CurrentTarget(), QStringLiteral("examiner.html#answers"));

    // The contents follow the page shown.
    QVERIFY(help.Contents()->currentItem());
    QCOMPARE(help.Contents()->currentItem()->data(0, Qt::UserRole).toString(),
             QStringLiteral("examiner.html#answers"));

    // Find goes from place to place and starts again at the top.
    QVERIFY(help.Find(QStringLiteral("Picture")));
    // The position after the first find is kept to prove that the second find moved to another
    // match.
    const int first = help.Browser()->textCursor().position();
    QCOMPARE(help.Browser()->textCursor().selectedText(), QStringLiteral("Picture"));
    QVERIFY(help.Find(QStringLiteral("Picture")));
    QVERIFY(help.Browser()->textCursor().position() != first);
    // Text found nowhere in the page makes Find return false.
    QVERIFY(!help.Find(QStringLiteral("no such words in the guide")));
}

// QTEST_MAIN creates the application and runs each private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
