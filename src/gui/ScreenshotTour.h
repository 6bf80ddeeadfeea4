// Walks the main views of the running program and saves a PNG of each into a directory, for the
// documentation: idle, editing an exam, choosing an exam, an attempt in progress, the Jump
// dialog, the result, the mistakes review, and the About and Password boxes; the report page
// printed at the end of the attempt goes to report-page.pdf, and the help window to help.png. It
// works the program through its own commands and windows, on an exam it writes into the exam
// directory. Built only into kvalitor-tour (never the shipped program) and reached there through
// the option
// --screenshot-tour DIR.
#pragma once

#include <QDir>

namespace kvalitor {

class AppWiring;

// True when every picture was saved.
bool RunScreenshotTour(AppWiring& program, const QDir& dir);

} // namespace kvalitor
