// The reference for the start-up benchmark: the least a Qt Widgets program with the main
// window's parts (menu, tool bar, splitter with two panes, status bar) costs to show itself.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare reference window"));
    for (const char* title : {"&File", "&Edit", "&View", "&Tools", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < 8; ++i)
            menu->addAction(QStringLiteral("Item %1").arg(i));
    }
    QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
    for (int i = 0; i < 12; ++i)
        tools->addAction(QStringLiteral("T%1").arg(i));
    auto* splitter = new QSplitter(&window);
    splitter->addWidget(new QLabel(QStringLiteral("Question")));
    splitter->addWidget(new QTreeWidget);
    window.setCentralWidget(splitter);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    // As large as the program's window, which fills the screen even where no window manager
    // maximises it: painting the same area costs the same.
    if (const QScreen* screen = window.screen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
}
