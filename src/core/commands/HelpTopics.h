// Where the program's user guide answers a question about a control or a window: the help topics
// of the panes' controls, and the windows and dialogs, each mapped to a page of the guide and an
// anchor on it ("candidate.html#remember"). The guide itself ships with the windows.
#pragma once

#include <string>
#include <vector>

#include "core/model/DocumentState.h"
#include "core/shell/WindowIds.h"

namespace kvalitor {

// The guide's first page, with its contents.
inline constexpr const char* HelpContentsPage = "index.html";

enum class HelpKind {
    Topic,  // a help topic of a pane's control
    Window, // a window or dialog, by its resource id
};

struct HelpEntry {
    HelpKind kind;
    int id;
    const char* target;        // "page.html#anchor"
    const char* editingTarget; // while an exam is edited, when it differs; otherwise null
};

// The one table of help targets.
const std::vector<HelpEntry>& HelpTable();

// The help topic of a control of the navigation pane, or 0.
int NavigationPaneTopic(int controlId);

// The target of a topic, or empty.
std::string HelpTopicTarget(int topic, DocumentMode mode = DocumentMode::Idle);
// The target of a window or dialog, or empty.
std::string HelpWindowTarget(int windowId, DocumentMode mode = DocumentMode::Idle);

// Help for a control of a window: the control's topic when the window is a pane and the control
// has one, else the window's target, else the guide's contents.
std::string HelpTargetFor(int windowId, int controlId, DocumentMode mode);

} // namespace kvalitor
