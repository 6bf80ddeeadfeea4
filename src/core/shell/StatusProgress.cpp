#include "core/shell/StatusProgress.h"

#include "core/shell/Shell.h"

namespace kvalitor {

void BeginStatusProgress(Shell& shell, int n, MessageId word, bool writeWord) {
    shell.BeginProgress(0, static_cast<int>(static_cast<unsigned>(n - 1) & 0xFFFFu));
    if (writeWord)
        shell.SetStatusWord(word);
}

void StepStatusProgress(Shell& shell) {
    shell.StepProgress();
}

void EndStatusProgress(Shell& shell, MessageId modeWord, bool writeModeWord) {
    if (writeModeWord)
        shell.SetStatusWord(modeWord);
    shell.EndProgress();
}

} // namespace kvalitor
