/*
 * Shows the user guide held in the program's Qt resources, in a window with a contents tree beside
 * a QTextBrowser. The static helpers find the guide's languages as resource subfolders, pick one
 * from a translated entry and read pages; each path that touches the resources first calls
 * RegisterGuide. The constructor builds the toolbar and splitter and fills the tree from every
 * page's h1 and h2 anchors. Choosing a tree item calls ShowTarget, and each page change in the
 * browser selects the matching item through SelectContentsOf. A target is a page name with an
 * optional anchor, resolved under qrc: in the current guide language.
 */
#include "gui/HelpWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/commands/HelpTopics.h"
#include "gui/Images.h"
#include "gui/ResourceIds.h"

// The guide lives in a static library: make sure its registration is linked in.
static void InitHelpResources() {
    // Q_INIT_RESOURCE is used outside every namespace, which is why it has its own function here.
    Q_INIT_RESOURCE(help);
}

namespace kvalitor {

namespace {

const QString English = QStringLiteral("en");

// The guide's pages in the order of its contents.
const char* const Pages[] = {"index.html", "candidate.html", "examiner.html"};

void RegisterGuide() {
    // A function-local static runs the registration once, on the first call, however many helpers
    // call it.
    static const bool registered = (InitHelpResources(), true);
    (void)registered;
}

} // namespace

QString HelpWindow::GuideFolder(const QString& language) {
    // English pages sit at the guide's root, every other language in a subfolder named by its
    // code.
    return language == English ? QStringLiteral(":/help/")
                               : QStringLiteral(":/help/%1/").arg(language);
}

QStringList HelpWindow::GuideLanguages() {
    RegisterGuide();
    // Each other language is a folder of the guide with its own first page.
    static const QStringList languages = [] {
        QStringList found{English};
        const QRegularExpression code(QStringLiteral("^[a-z]{2,3}$"));
        for (const QString& entry : QDir(GuideFolder(English)).entryList(QDir::Dirs, QDir::Name)) {
            if (code.match(entry).hasMatch() &&
                QFile::exists(GuideFolder(entry) + QLatin1StringView(HelpContentsPage)))
                found << entry;
        }
        return found;
    }();
    return languages;
}

QString HelpWindow::GuideLanguage() {
    // The catalog that words the windows names the guide's language too, so the guide always
    // speaks the language of the menus; a catalog without this entry leaves it English.
    //: The code of the language of the program's help guide, whose pages are in the folder of
    //: that name (English, "en", is the guide's own). Translate only with the code of the
    //: language the guide was translated into.
    const QString language = tr("en", "help guide language");
    // A code the catalog names but the guide has no pages for falls back to English.
    return GuideLanguages().contains(language) ? language : English;
}

QString HelpWindow::GuidePage(const QString& page) {
    return GuidePage(page, GuideLanguage());
}

QString HelpWindow::GuidePage(const QString& page, const QString& language) {
    RegisterGuide();
    QFile file(GuideFolder(language) + page);
    // A page that cannot be opened gives an empty string, which BuildContents lists under its file
    // name with no sections.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Qt::Window makes this a window of its own even when it has a parent.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    RegisterGuide();
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(tr("Kvalitor Help"));
    setWindowIcon(images::LoadIcon(res::IcoApp));

    auto* bar = new QToolBar(this);
    backAction = bar->addAction(tr("&Back"));
    backAction->setShortcut(QKeySequence::Back);
    forwardAction = bar->addAction(tr("&Forward"));
    forwardAction->setShortcut(QKeySequence::Forward);
    QAction* home = bar->addAction(tr("&Contents"));
    bar->addSeparator();
    auto* findLabel = new QLabel(tr("Find:"), bar);
    bar->addWidget(findLabel);
    findEdit = new QLineEdit(bar);
    findLabel->setBuddy(findEdit);
    findEdit->setObjectName(QStringLiteral("helpFind"));
    findEdit->setClearButtonEnabled(true);
    findEdit->setMaximumWidth(240);
    bar->addWidget(findEdit);
    QAction* findNext = bar->addAction(tr("Next"));
    QAction* findPrevious = bar->addAction(tr("Previous"));
    // The Find shortcut sits on the window itself, so it works from the tree or the browser; it
    // only moves focus into the search field and selects its text.
    QAction* findShortcut = new QAction(this);
    findShortcut->setShortcut(QKeySequence::Find);
    addAction(findShortcut);

    auto* split = new QSplitter(Qt::Horizontal, this);
    contents = new QTreeWidget(split);
    contents->setObjectName(QStringLiteral("helpContents"));
    contents->setAccessibleName(tr("Contents"));
    contents->header()->hide();
    browser = new QTextBrowser(split);
    browser->setObjectName(QStringLiteral("helpBrowser"));
    browser->setAccessibleName(tr("Help page"));
    // Links are followed inside the browser rather than handed to the desktop.
    browser->setOpenExternalLinks(false);
    browser->setOpenLinks(true);
    split->addWidget(contents);
    split->addWidget(browser);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 640});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(split, 1);

    BuildContents();

    // Back and Forward start disabled and then follow the browser's history signals.
    backAction->setEnabled(false);
    forwardAction->setEnabled(false);
    connect(backAction, &QAction::triggered, browser, &QTextBrowser::backward);
    connect(forwardAction, &QAction::triggered, browser, &QTextBrowser::forward);
    connect(browser, &QTextBrowser::backwardAvailable, backAction, &QAction::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, forwardAction, &QAction::setEnabled);
    connect(home, &QAction::triggered, this,
            [this] { ShowTarget(QString::fromLatin1(HelpContentsPage)); });
    // Every page change, from a link, Back or Forward as well as the tree, moves the tree's
    // selection to match.
    connect(browser, &QTextBrowser::sourceChanged, this, &HelpWindow::SelectContentsOf);
    connect(contents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { ShowTarget(item->data(0, Qt::UserRole).toString()); });
    // A double click may bring both signals; the second ShowTarget finds the page already shown
    // and only scrolls, so the page is not loaded twice.
    connect(contents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowTarget(item->data(0, Qt::UserRole).toString()); });
    connect(findEdit, &QLineEdit::returnPressed, this, [this] { Find(findEdit->text()); });
    connect(findNext, &QAction::triggered, this, [this] { Find(findEdit->text()); });
    connect(findPrevious, &QAction::triggered, this, [this] { Find(findEdit->text(), true); });
    connect(findShortcut, &QAction::triggered, this, [this] {
        findEdit->setFocus(Qt::ShortcutFocusReason);
        findEdit->selectAll();
    });

    // Without a screen the window assumes 1024 by 768. It takes three quarters of the space, at
    // most 900 by 700: on 1920 by 1080, 1440 by 810 is cut to 900 by 700.
    const QScreen* s = screen();
    const QSize available = s ? s->availableSize() : QSize(1024, 768);
    resize(std::min(900, available.width() * 3 / 4), std::min(700, available.height() * 3 / 4));
}

// Headings are found by pattern, so only an h1 or h2 whose whole content is an anchor with plain
// text enters the tree. Each item keeps its target, page or page#anchor, in UserRole, the form
// ShowTarget takes.
void HelpWindow::BuildContents() {
    // Each page with its sections, read from the guide's own headings.
    static const QRegularExpression title(
        QStringLiteral(R"re(<h1><a name="([^"]+)">([^<]+)</a></h1>)re"));
    static const QRegularExpression section(
        QStringLiteral(R"re(<h2><a name="([^"]+)">([^<]+)</a></h2>)re"));
    for (const char* name : Pages) {
        const QString page = QString::fromLatin1(name);
        const QString html = GuidePage(page);
        const QRegularExpressionMatch heading = title.match(html);
        auto* pageItem = new QTreeWidgetItem(contents);
        pageItem->setText(0, heading.hasMatch() ? heading.captured(2) : page);
        pageItem->setData(0, Qt::UserRole, page);
        for (auto it = section.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            auto* item = new QTreeWidgetItem(pageItem);
            item->setText(0, m.captured(2));
            item->setData(0, Qt::UserRole, page + QLatin1Char('#') + m.captured(1));
        }
    }
    contents->expandAll();
}

QUrl HelpWindow::UrlOf(const QString& target) {
    // ":/help/ru/" becomes "qrc:/help/ru/".
    return QUrl(QStringLiteral("qrc") + GuideFolder(GuideLanguage()) + target);
}

void HelpWindow::ShowTarget(const QString& target) {
    // An empty target shows the contents page.
    const QUrl url = UrlOf(target.isEmpty() ? QString::fromLatin1(HelpContentsPage) : target);
    if (browser->source() == url) {
        // Already there: the browser would not move back to the anchor.
        if (url.hasFragment())
            browser->scrollToAnchor(url.fragment());
    } else {
        browser->setSource(url);
    }
    // The window is shown and raised even when the page did not change, so a call from elsewhere
    // brings it forward.
    show();
    raise();
    activateWindow();
}

QString HelpWindow::CurrentTarget() const {
    const QUrl source = browser->source();
    // Only the last path segment is kept: "qrc:/help/ru/index.html#x" gives "index.html#x".
    QString target = source.path().section(QLatin1Char('/'), -1);
    if (source.hasFragment())
        target += QLatin1Char('#') + source.fragment();
    return target;
}

void HelpWindow::SelectContentsOf(const QUrl& url) {
    const QString target = CurrentTarget();
    const QString page = url.path().section(QLatin1Char('/'), -1);
    for (QTreeWidgetItemIterator it(contents); *it; ++it) {
        const QString itemTarget = (*it)->data(0, Qt::UserRole).toString();
        // With an anchor only the section item matches; without one, the page item. An anchor
        // missing from the tree leaves the selection as it was.
        if (itemTarget == target || (itemTarget == page && !url.hasFragment())) {
            // The tree's signals are blocked so that moving the selection does not send the
            // browser to the item again.
            const QSignalBlocker quiet(contents);
            contents->setCurrentItem(*it);
            return;
        }
    }
}

bool HelpWindow::Find(const QString& text, bool backwards) {
    if (text.isEmpty())
        return false;
    const QTextDocument::FindFlags flags =
        backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (browser->find(text, flags))
        return true;
    // Run out: start again at the other end of the page.
    QTextCursor cursor = browser->textCursor();
    // Moving the cursor to the far end lets the second search cover the whole page; if it fails
    // too, the page does not hold the text.
    cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    browser->setTextCursor(cursor);
    return browser->find(text, flags);
}

} // namespace kvalitor
