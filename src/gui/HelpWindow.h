// The program's help window: the user guide that ships inside the program, with its contents on
// the left, Back and Forward, and a search within the page shown. It needs no browser or help
// viewer outside the program.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QAction;

namespace kvalitor {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows `target` of the guide ("candidate.html#remember", or a page alone) and brings the
    // window to the front.
    void ShowTarget(const QString& target);
    // The page and anchor shown, as ShowTarget takes them.
    QString CurrentTarget() const;

    // Looks for `text` in the page shown after the selection (before it when `backwards`),
    // starting again at the other end when it runs out. False when the page does not hold it.
    bool Find(const QString& text, bool backwards = false);

    QTextBrowser* Browser() const { return browser; }
    QTreeWidget* Contents() const { return contents; }
    QLineEdit* FindEdit() const { return findEdit; }
    QAction* BackAction() const { return backAction; }
    QAction* ForwardAction() const { return forwardAction; }

    // The guide's resource URL of a target, in the guide's language.
    static QUrl UrlOf(const QString& target);
    // The HTML of a page of the guide ("index.html") in the guide's language, empty when there
    // is no such page.
    static QString GuidePage(const QString& page);
    // The same page in `language` ("en", "ru").
    static QString GuidePage(const QString& page, const QString& language);
    // The language of the guide shown: the language the installed translation catalog names
    // for it, when the guide has pages in that language; otherwise "en".
    static QString GuideLanguage();
    // Every language the guide has pages in, "en" first.
    static QStringList GuideLanguages();
    // The resource folder of the guide's pages in `language` (":/help/", ":/help/ru/").
    static QString GuideFolder(const QString& language);

private:
    void BuildContents();
    void SelectContentsOf(const QUrl& url);

    QTreeWidget* contents = nullptr;
    QTextBrowser* browser = nullptr;
    QLineEdit* findEdit = nullptr;
    QAction* backAction = nullptr;
    QAction* forwardAction = nullptr;
};

} // namespace kvalitor
