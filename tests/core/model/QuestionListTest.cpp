// The exam's questions, kept in blocks of many with the order as pointers: a question must never
// move while it is in the list (the editor holds a Question* across inserts), a removed
// question's slot is reused, and removing many questions keeps the rest in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/model/QuestionList.h"

using namespace kvalitor;

namespace {

QuestionList Numbered(int count) {
    QuestionList list;
    for (int i = 0; i < count; ++i)
        list.emplace_back(CompactText("Q" + std::to_string(i)));
    return list;
}

std::vector<std::string> Texts(const QuestionList& list) {
    std::vector<std::string> texts;
    for (const Question* q : list)
        texts.emplace_back(q->GetText());
    return texts;
}

} // namespace

TEST(QuestionList, AQuestionStaysPutWhileOthersComeAndGo) {
    QuestionList list = Numbered(3);
    Question* held = list[1];
    held->AddAnswer();
    // Far more than the first block holds, at the front: the order moves, the questions not.
    for (int i = 0; i < 100; ++i)
        list.emplace(0, CompactText("new"));
    list.erase(0);
    list.erase(list.size() - 1);
    EXPECT_EQ(list[100], held);
    EXPECT_EQ(held->GetText(), "Q1");
    EXPECT_EQ(held->GetAnswerCount(), 1);
    EXPECT_EQ(list.size(), 101u);
    EXPECT_EQ(list.back()->GetText(), "Q1");
}

TEST(QuestionList, KeepOnlyKeepsTheOrderAndGivesTheRestsSlotsToNewQuestions) {
    QuestionList list = Numbered(6);
    std::vector<const Question*> removed;
    list.KeepOnly([&removed](std::size_t i, const Question& q) {
        if (i % 2 == 0)
            return true;
        removed.push_back(&q);
        return false;
    });
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Q0", "Q2", "Q4"}));
    const Question& added = list.emplace(1, CompactText("in between"));
    EXPECT_NE(std::find(removed.begin(), removed.end(), &added), removed.end());
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Q0", "in between", "Q2", "Q4"}));
}

TEST(QuestionList, ResizeSwapAndClear) {
    QuestionList list = Numbered(4);
    list.resize(2);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Q0", "Q1"}));
    list.resize(3);
    EXPECT_EQ(list[2]->GetText(), Answer::DefaultText);
    list.Swap(0, 2);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{Answer::DefaultText, "Q1", "Q0"}));
    list.clear();
    EXPECT_TRUE(list.empty());
    list.emplace_back(CompactText("again"));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"again"}));
}

TEST(QuestionList, AMovedListTakesItsQuestionsAlong) {
    QuestionList from = Numbered(2);
    const Question* first = from[0];
    QuestionList to = std::move(from);
    EXPECT_EQ(to[0], first);
    EXPECT_TRUE(from.empty()); // NOLINT: a moved-from list is empty and usable
    from.emplace_back(CompactText("fresh"));
    to = std::move(from);
    EXPECT_EQ(Texts(to), (std::vector<std::string>{"fresh"}));
}
