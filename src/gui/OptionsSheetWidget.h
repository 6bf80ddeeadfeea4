// The Options sheet: the program's folders (Path), the default style (Style) and the
// administrator password (Password).
#pragma once

#include <functional>
#include <optional>

#include "core/commands/OptionsSheet.h"
#include "gui/PropertySheet.h"
#include "gui/SharedPages.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kvalitor {

class SettingsCache;

// Asks for a folder, starting at the given one; none when cancelled.
using DirectoryChooser = std::function<std::optional<QString>(const QString& start, QWidget*)>;

class PathPageWidget : public SheetPage {
    Q_OBJECT
public:
    PathPageWidget(SettingsCache& options, DirectoryChooser choose, QWidget* parent);
    bool Apply(bool applyButton) override;

private:
    void ShowSelection();
    // The row the user selected; -1 when none.
    int SelectedRow() const;
    void Change();
    void ShowLines();

    PathPage page;
    DirectoryChooser choose;
    QListWidget* list;
    QPushButton* change;
    QLabel* label;
};

class OptionsSheetWidget : public PropertySheet {
    Q_OBJECT
public:
    OptionsSheetWidget(Session& session, NewStyleEditor newStyle, DirectoryChooser choose,
                       QWidget* parent);
};

} // namespace kvalitor
