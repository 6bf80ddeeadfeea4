#include <QApplication>

#include "gui/CMainFrame.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kvalitor::CMainFrame frame;
    frame.showMaximized();
    return app.exec();
}
