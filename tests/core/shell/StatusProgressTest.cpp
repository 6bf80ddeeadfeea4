/*
 * Checks the status-bar progress helpers against a scripted shell that logs each begin, step and
 * end call as an event and keeps the words written to the status pane. It also checks which word
 * each document mode shows in the panes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/DocumentState.h"
#include "core/shell/StatusProgress.h"
#include "fakes/ScriptedShell.h"

using namespace kvalitor;

TEST(StatusProgress, RangeKeepsTheLow16BitsAndWordsFollowTheMode) {
    fakes::ScriptedShell shell;
    // Only the low 16 bits of the count are kept: 70000 - 65536 = 4464, and the range runs from 0
    // to one less, so 0..4463. A count of 3 gives 0..2.
    BeginStatusProgress(shell, 70000, MessageId::StatusSave);
    StepStatusProgress(shell);
    EndStatusProgress(shell, ModeWord(DocumentMode::Exam));
    // The trailing false suppresses the status word, so neither Cutting nor Modify reaches
    // statusWords.
    BeginStatusProgress(shell, 3, MessageId::StatusCutting, false);
    EndStatusProgress(shell, ModeWord(DocumentMode::Modify), false);
    EXPECT_EQ(shell.events,
              (std::vector<std::string>{"begin 0..4463", "step", "end", "begin 0..2", "end"}));
    EXPECT_EQ(shell.statusWords, (std::vector<std::string>{"Save", "Exam On"}));
    // Idle maps to the no-value word NULL.
    EXPECT_EQ(WordMessage(ModeWord(DocumentMode::Idle)), "NULL");
    EXPECT_EQ(WordMessage(ModeWord(DocumentMode::Modify)), "Modify");
}

// The word panes are sized for the words in this list: every word core writes there is in it.
TEST(StatusProgress, PaneWordsHoldEveryModeAndLockWord) {
    const std::vector<MessageId>& words = StatusPaneWords();
    const auto listed = [&](MessageId id) {
        return std::find(words.begin(), words.end(), id) != words.end();
    };
    for (DocumentMode mode : {DocumentMode::Idle, DocumentMode::Modify, DocumentMode::Exam})
        EXPECT_TRUE(listed(ModeWord(mode))) << WordMessage(ModeWord(mode));
    for (MessageId id : {MessageId::StatusLocked, MessageId::StatusUnlocked})
        EXPECT_TRUE(listed(id)) << WordMessage(id);
}
