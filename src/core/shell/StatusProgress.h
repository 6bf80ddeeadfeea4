// The status progress display of long steps (load, save, check, cut, mix, select, result):
// a progress bar over status pane 0 and the step's word in pane 103.
#pragma once

#include "core/text/Messages.h"

namespace kvalitor {

class Shell;

// Range 0 .. n-1 (only the low 16 bits of the upper bound count); writes `word` when asked.
void BeginStatusProgress(Shell& shell, int n, MessageId word, bool writeWord = true);
void StepStatusProgress(Shell& shell);
// Writes the word of the document's mode back when asked, and removes the bar.
void EndStatusProgress(Shell& shell, MessageId modeWord, bool writeModeWord = true);

} // namespace kvalitor
