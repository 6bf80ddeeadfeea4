#include "platform/ViewerLaunch.h"

#include <QProcess>

#include "platform/TextConversion.h"

namespace kvalitor {

std::optional<ViewerCommand> MakeViewerCommand(const std::string& path, ViewerKind kind) {
    if (path.empty() || (kind != ViewerKind::TextViewer && kind != ViewerKind::FileBrowser))
        return std::nullopt;
    // A relative name starting with '-' would be read as an option by the viewer.
    const std::string safe = path.front() == '-' ? "./" + path : path;
    return ViewerCommand{QStringLiteral("xdg-open"), QStringList{PathFromCore(safe)}};
}

bool LaunchViewer(const std::string& path, ViewerKind kind) {
    auto command = MakeViewerCommand(path, kind);
    if (!command)
        return false;
    return QProcess::startDetached(command->program, command->arguments);
}

} // namespace kvalitor
