#include "gui/CMainFrame.h"

namespace kvalitor {

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Kvalitor - Untitled"));
    resize(1024, 700);
}

} // namespace kvalitor
