// The Style and Password pages, shared by the Options sheet (the program's settings) and the
// exam's Settings sheet (the open exam).
#pragma once

#include <functional>
#include <memory>

#include "core/commands/OptionsSheet.h"
#include "gui/PropertySheet.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kvalitor {

class ExamDocument;
class Session;
class Style;

// Edits a new style in `record` and saves it as a file; true when it was saved. Empty while the
// program has no style dialog.
using NewStyleEditor = std::function<bool(Style& record)>;

class StylePageWidget : public SheetPage {
    Q_OBJECT
public:
    StylePageWidget(Session& session, SheetKind kind, NewStyleEditor newStyle, QWidget* parent);
    bool Apply(bool applyButton) override;

private:
    void Load();
    void New();
    void ShowName();

    Session& session;
    ExamDocument& doc;
    StylePage page;
    NewStyleEditor newStyle;
    QLineEdit* nameBox;
};

class PasswordPageWidget : public SheetPage {
    Q_OBJECT
public:
    // The exam's variant starts with the exam's password in both boxes; the Options variant
    // starts empty, since the administrator password is kept only as a hash.
    PasswordPageWidget(Session& session, SheetKind kind, QWidget* parent);
    bool Apply(bool applyButton) override;

private:
    // The Options variant: whether a password is set, and Remove enabled only then.
    void ShowAdminState();

    Session& session;
    ExamDocument& doc;
    SheetKind kind;
    QLineEdit* password;
    QLineEdit* confirm;
    QLabel* state = nullptr;
    QPushButton* remove = nullptr;
};

} // namespace kvalitor
