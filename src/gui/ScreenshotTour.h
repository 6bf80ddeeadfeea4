// Walks the main views of the program and saves a PNG of each into a directory, for the
// documentation. Reached through the hidden option --screenshot-tour DIR.
#pragma once

#include <QDir>

namespace kvalitor {

class CMainFrame;

// True when every picture was saved.
bool RunScreenshotTour(CMainFrame& frame, const QDir& dir);

} // namespace kvalitor
