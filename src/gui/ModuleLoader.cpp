/*
 * Loads the optional printing and results modules on first use and turns a failed load into a
 * message for the user. LoadModuleEntry looks for an exported function first in the running
 * program, then in each folder of ModuleFolders in turn. LoadOnce calls that function and keeps
 * the object it returns, so later commands reuse it. The wrappers at the end pass a load failure
 * to GuiShell as a warning and return without doing anything.
 */
#include "gui/ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <dlfcn.h>

#include "gui/GuiShell.h"
#include "gui/MainFrame.h"
#include "gui/Modules.h"

namespace kvalitor {

namespace {

// Translates in the "ModuleLoader" context, which is the context the QT_TRANSLATE_NOOP markers
// below put their strings in for extraction.
QString Tr(const char* text) {
    return QCoreApplication::translate("ModuleLoader", text);
}

// Each Module type gets its own template instance and so its own static pointer: printing and
// results are cached apart. Only a non-null result sticks.
template <typename Module> Module* LoadOnce(const char* file, const char* entry, QString& error) {
    // A module that could not be loaded is tried again next time: the file may be back.
    static Module* module = nullptr;
    if (!module)
        if (void* found = LoadModuleEntry(QString::fromLatin1(file), entry, ModuleFolders(), error))
            module = reinterpret_cast<Module* (*)()>(found)();
    return module;
}

} // namespace

QStringList ModuleFolders() {
    const QDir program(QCoreApplication::applicationDirPath());
    // The program's own folder comes first, so a module in the build tree wins over an installed
    // one; cleanPath folds any . or .. segments of the joined folder.
    return {program.path(), QDir::cleanPath(program.filePath(QStringLiteral(KVALITOR_MODULE_DIR)))};
}

void* LoadModuleEntry(const QString& file, const char* entry, const QStringList& folders,
                      QString& error) {
    // Linked into this program already.
    if (void* linked = dlsym(RTLD_DEFAULT, entry))
        return linked;
    // One loader error per folder that held the file but failed to give the entry, in folder
    // order.
    QStringList reasons;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo::exists(path))
            continue;
        QLibrary library(path);
        // Every symbol now, so that a module that does not fit the program fails here and not
        // in the middle of a command. The module stays loaded for the rest of the run.
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (void* found = reinterpret_cast<void*>(library.resolve(entry)))
            return found;
        reasons << library.errorString();
    }
    // The two cases differ: when no folder held the file the user learns where it was sought,
    // otherwise they get the loader's own reasons, one per line.
    error = reasons.isEmpty() ? Tr(QT_TRANSLATE_NOOP("ModuleLoader", "%1 was not found in %2."))
                                    .arg(file, folders.join(QStringLiteral(", ")))
                              : reasons.join(u'\n');
    return nullptr;
}

PrintingModule* LoadPrintingModule(QString& error) {
    return LoadOnce<PrintingModule>("libkvalitor_printing.so", "kvalitor_printing_module", error);
}

ResultsModule* LoadResultsModule(QString& error) {
    return LoadOnce<ResultsModule>("libkvalitor_results.so", "kvalitor_results_module", error);
}

QString PrintingUnavailableText(const QString& error) {
    return Tr(QT_TRANSLATE_NOOP("ModuleLoader",
                                "Printing is not available: Kvalitor could not load its printing "
                                "module.\n%1\nNothing was printed; the exam and its result are "
                                "unchanged."))
        .arg(error);
}

QString ResultsUnavailableText(const QString& error) {
    return Tr(QT_TRANSLATE_NOOP("ModuleLoader",
                                "The Results window is not available: Kvalitor could not load its "
                                "module.\n%1\nThe results folder is unchanged."))
        .arg(error);
}

// A null return means the user has already been told, so callers only need to check for null and
// stop.
PrintingModule* PrintingOrSay(GuiShell& shell) {
    QString error;
    PrintingModule* module = LoadPrintingModule(error);
    if (!module)
        shell.ShowMessage(PrintingUnavailableText(error), MessageButtons::Ok, MessageIcon::Warning);
    return module;
}

void ShowResultsWindow(const QString& folder, QWidget* parent, GuiShell& shell) {
    QString error;
    if (ResultsModule* module = LoadResultsModule(error))
        module->ShowResults(folder, parent);
    else
        shell.ShowMessage(ResultsUnavailableText(error), MessageButtons::Ok, MessageIcon::Warning);
}

// The unsigned seed is handed on as the module's std::uint32_t, and the module's success flag is
// not looked at here.
void PrintExamPapers(Session& session, QWidget* parent, GuiShell& shell, unsigned seed) {
    if (PrintingModule* module = PrintingOrSay(shell))
        module->PrintPapers(session, parent, seed);
}

} // namespace kvalitor
