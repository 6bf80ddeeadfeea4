// The Current Style command (Tools menu, Ctrl+F): the style dialog on the exam's own style,
// shown at once and written to no file.
#pragma once

namespace kvalitor {

class ExamDocument;
class NavigationController;
class StyleDialogRunner;

// The pane's edits go into the question; during an attempt the answered count is taken and the
// working copy saved first; then the dialog edits the document's style, and on OK every view
// shows it. Neither a style file is written nor the document marked modified by the style.
// `navigation` may be none (no navigation pane). True when the style changed.
bool CurrentStyleCommand(ExamDocument& doc, NavigationController* navigation,
                         StyleDialogRunner& dialog);

} // namespace kvalitor
