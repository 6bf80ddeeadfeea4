// The status progress display of long steps (load, save, check, cut, mix, select, result):
// a progress bar over the first status pane and the step's word in the activity pane.
#pragma once

#include <vector>

#include "core/text/Messages.h"

namespace kvalitor {

class Shell;

// Range 0 .. n-1 (only the low 16 bits of the upper bound count); writes `word` when asked.
void BeginStatusProgress(Shell& shell, int n, MessageId word, bool writeWord = true);
void StepStatusProgress(Shell& shell);
// Writes the word of the document's mode back when asked, and removes the bar.
void EndStatusProgress(Shell& shell, MessageId modeWord, bool writeModeWord = true);

// Every word core shows in the status bar's word panes: the activity pane's words and the
// administrator lock's words. The panes share one width, wide enough for the longest of them in
// the user's language.
const std::vector<MessageId>& StatusPaneWords();

} // namespace kvalitor
