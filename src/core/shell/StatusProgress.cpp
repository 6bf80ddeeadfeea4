#include "core/shell/StatusProgress.h"

#include "core/shell/Shell.h"

namespace kvalitor {

MessageId ModeWord(int mode) {
    switch (mode) {
    case 0:
        return MessageId::StatusModify;
    case 1:
        return MessageId::StatusExamOn;
    default:
        return MessageId::StatusIdle;
    }
}

void BeginStatusProgress(Shell& shell, int n, MessageId word, bool writeWord) {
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
