// Opens a file in the desktop's text viewer or file browser: a program and an argument vector,
// never a shell command line, so no character of the path is ever interpreted.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "core/shell/ViewerKind.h"

namespace kvalitor {

struct ViewerCommand {
    QString program;
    QStringList arguments;
};

// The text viewer and the file browser are both "xdg-open" with the path as its one argument;
// a value outside the kinds, or an empty path, has no command.
std::optional<ViewerCommand> MakeViewerCommand(const std::string& path, ViewerKind kind);

// Starts the viewer detached and does not wait; false when it could not be started (then the
// caller tells the user which file it was).
bool LaunchViewer(const std::string& path, ViewerKind kind);

} // namespace kvalitor
