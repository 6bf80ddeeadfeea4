#include "platform/ViewerLaunch.h"

#include <QProcess>

#include "platform/TextConversion.h"

namespace kvalitor {

std::optional<ViewerCommand> MakeViewerCommand(const std::string& path, int kind) {
    if (path.empty() || (kind != 1 && kind != 2))
        return std::nullopt;
    // A relative name starting with '-' would be read as an option by the viewer.
    const std::string safe = path.front() == '-' ? "./" + path : path;
    return ViewerCommand{QStringLiteral("xdg-open"), QStringList{PathFromCore(safe)}};
}

bool LaunchViewer(const std::string& path, int kind) {
    auto command = MakeViewerCommand(path, kind);
    if (!command)
        return false;
    return QProcess::startDetached(command->program, command->arguments);
}

} // namespace kvalitor
