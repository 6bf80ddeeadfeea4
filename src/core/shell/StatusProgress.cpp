#include "core/shell/StatusProgress.h"

#include "core/shell/Shell.h"

namespace kvalitor {

std::string ModeWord(int mode) {
    switch (mode) {
    case 0:
        return "Modify";
    case 1:
        return "Exam On";
    default:
        return "NULL";
    }
}

void BeginStatusProgress(Shell& shell, int n, const std::string& word, bool writeWord) {
    shell.BeginProgress(0, static_cast<int>(static_cast<unsigned>(n - 1) & 0xFFFFu));
    if (writeWord)
        shell.SetStatusWord(word);
}

void StepStatusProgress(Shell& shell) {
    shell.StepProgress();
}

void EndStatusProgress(Shell& shell, int mode, bool writeModeWord) {
    if (writeModeWord)
        shell.SetStatusWord(ModeWord(mode));
    shell.EndProgress();
}

} // namespace kvalitor
