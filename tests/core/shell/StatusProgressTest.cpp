#include <gtest/gtest.h>

#include "core/model/DocumentState.h"
#include "core/shell/StatusProgress.h"
#include "fakes/ScriptedShell.h"

using namespace kvalitor;

TEST(StatusProgress, RangeKeepsTheLow16BitsAndWordsFollowTheMode) {
    fakes::ScriptedShell shell;
    BeginStatusProgress(shell, 70000, MessageId::StatusSave);
    StepStatusProgress(shell);
    EndStatusProgress(shell, ModeWord(DocumentMode::Exam));
    BeginStatusProgress(shell, 3, MessageId::StatusCutting, false);
    EndStatusProgress(shell, ModeWord(DocumentMode::Modify), false);
    EXPECT_EQ(shell.events,
              (std::vector<std::string>{"begin 0..4463", "step", "end", "begin 0..2", "end"}));
    EXPECT_EQ(shell.statusWords, (std::vector<std::string>{"Save", "Exam On"}));
    EXPECT_EQ(WordMessage(ModeWord(DocumentMode::Idle)), "NULL");
    EXPECT_EQ(WordMessage(ModeWord(DocumentMode::Modify)), "Modify");
}
