// Finds and loads the program's modules (gui/Modules.h) on first use. A module is taken from the
// program itself when it was linked in (the tests, the screenshot tour), else from its file
// beside the program (the build tree) or in the installed program's library folder.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace kvalitor {

class GuiShell;
class PrintingModule;
class ResultsModule;
class Session;

// The folders a module's file is looked for in, in order: the program's own folder, then the
// library folder of an installed program.
QStringList ModuleFolders();

// The function `entry` of the module file `file` (e.g. "libkvalitor_printing.so"), from the
// program itself or from the first folder of `folders` that holds the file. None when it cannot
// be had; `error` then says why in the loader's words.
void* LoadModuleEntry(const QString& file, const char* entry, const QStringList& folders,
                      QString& error);

// The modules, loaded once; none when they cannot be, and `error` says why.
PrintingModule* LoadPrintingModule(QString& error);
ResultsModule* LoadResultsModule(QString& error);

// What the user is told when a module cannot be loaded: nothing was done, nothing was lost.
QString PrintingUnavailableText(const QString& error);
QString ResultsUnavailableText(const QString& error);

// The printing module, or none after telling the user through `shell` why it is missing.
PrintingModule* PrintingOrSay(GuiShell& shell);

// Tools → Results over `parent`; without its module, the user is told why.
void ShowResultsWindow(const QString& folder, QWidget* parent, GuiShell& shell);
// File → Print Exam Papers…, mixed from `seed`; without the printing module, the user is told why.
void PrintExamPapers(Session& session, QWidget* parent, GuiShell& shell, unsigned seed);

} // namespace kvalitor
