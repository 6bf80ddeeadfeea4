/*
 * Drives the shell's status bar for a long step: Begin sets the bar's range and may write the
 * step's word, Step advances the bar, and End may write the mode's word back before removing the
 * bar.
 */
#include "core/shell/StatusProgress.h"

#include "core/shell/Shell.h"

namespace kvalitor {

void BeginStatusProgress(Shell& shell, int n, MessageId word, bool writeWord) {
    // The upper bound goes through unsigned and keeps only 16 bits: n = 10 gives 9, n = 0 gives
    // 65535, and n = 70000 gives 4463.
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

const std::vector<MessageId>& StatusPaneWords() {
    static const std::vector<MessageId> words{
        MessageId::StatusLoad,    MessageId::StatusSave,    MessageId::StatusChecking,
        MessageId::StatusCutting, MessageId::StatusMixer,   MessageId::StatusSelection,
        MessageId::StatusResult,  MessageId::StatusModify,  MessageId::StatusExamOn,
        MessageId::StatusIdle,    MessageId::StatusTimeUp,  MessageId::StatusDiskError,
        MessageId::StatusLocked,  MessageId::StatusUnlocked};
    return words;
}

} // namespace kvalitor
