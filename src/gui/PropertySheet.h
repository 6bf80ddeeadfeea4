// A tabbed sheet of pages with OK, Cancel and Apply. Each page is filled the first time it is
// shown and writes only when it has changes (its own rule); Apply is enabled by a change. A page
// that refuses its values keeps the sheet open on itself.
#pragma once

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kvalitor {

class SheetPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Shows the values held now.
    virtual void Fill() {}
    // Writes the page; `applyButton` tells Apply from OK. False: the values are refused and the
    // sheet stays on this page.
    virtual bool Apply(bool applyButton) = 0;

    bool Changed() const { return changed; }
    bool Opened() const { return opened; }
    // Filled once, when first shown.
    void Open();

signals:
    void pageChanged();

protected:
    // Every edit and every click of a box or button of the page calls this.
    void MarkChanged();
    void ClearChanged() { changed = false; }
    // Set while the page writes its own boxes, so that filling is no change.
    bool filling = false;

private:
    bool changed = false;
    bool opened = false;
};

class PropertySheet : public QDialog {
    Q_OBJECT
public:
    PropertySheet(const QString& caption, QWidget* parent);

    void AddPage(SheetPage* page, int id, const QString& title);
    QTabWidget* Tabs() const { return tabs; }
    QPushButton* ApplyButton() const { return applyButton; }
    // OK: every opened page writes (those without changes skip); the sheet closes unless a page
    // refused.
    void accept() override;
    // Apply: as OK without closing; the button is disabled again.
    bool ApplyNow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ApplyPages(bool applyButton);

    QTabWidget* tabs;
    QPushButton* applyButton;
    QList<SheetPage*> pages;
};

// A box of digits with its up-down: the arrows and the Up and Down keys step the number
// within the range.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* buddy, int id, int minimum, int maximum, QWidget* parent);
    int Minimum() const { return minimum; }
    int Maximum() const { return maximum; }
    QLineEdit* Buddy() const { return buddy; }
    void Step(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* buddy;
    QToolButton* up;
    QToolButton* down;
    int minimum;
    int maximum;
};

} // namespace kvalitor
