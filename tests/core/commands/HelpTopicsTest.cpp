#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "core/commands/HelpTopics.h"
#include "core/exam/PaneRules.h"

namespace kvalitor {
namespace {

TEST(HelpTopics, EveryTopicOfBothPanesHasATargetOnAPageOfTheGuide) {
    std::set<int> topics;
    for (int id = 0; id <= 15000; ++id) {
        if (const int t = ContextHelpTopic(id))
            topics.insert(t);
        if (const int t = NavigationPaneTopic(id))
            topics.insert(t);
    }
    EXPECT_EQ(topics,
              (std::set<int>{10, 11, 12, 13, 14, 15, 16, 20, 22, 23, 24, 25, 26, 27, 28, 29}));
    topics.insert(21); // stored in the question pane's table, though 20 is found first
    const std::regex target(R"((index|candidate|examiner)\.html(#[a-z-]+)?)");
    for (int t : topics) {
        for (DocumentMode mode : {DocumentMode::Idle, DocumentMode::Modify, DocumentMode::Exam})
            EXPECT_TRUE(std::regex_match(HelpTopicTarget(t, mode), target)) << t;
    }
    for (const HelpEntry& e : HelpTable()) {
        EXPECT_TRUE(std::regex_match(std::string(e.target), target)) << e.id;
        if (e.editingTarget) {
            EXPECT_TRUE(std::regex_match(std::string(e.editingTarget), target)) << e.id;
        }
    }
}

TEST(HelpTopics, ControlsFindTheirTopicAndOtherwiseTheirWindow) {
    struct Case {
        int window;
        int control;
        DocumentMode mode;
        const char* target;
    };
    using enum DocumentMode;
    const Case cases[] = {
        {res::QuestionPaneWindow, 1024, Modify, "examiner.html#answers"},          // Add
        {res::NavigationPaneWindow, 1077, Exam, "candidate.html#remember"},        // Remember
        {res::NavigationPaneWindow, 1012, Exam, "candidate.html#question-number"}, // a digit
        {res::QuestionPaneWindow, 1092, Modify, "examiner.html#questions"},        // question text
        {res::QuestionPaneWindow, 1092, Exam, "candidate.html#answering"},
        {res::QuestionPaneWindow, 13003, Exam, "candidate.html#answering"}, // a row's mark
        {res::QuestionPaneWindow, 1019, Idle, "candidate.html#result"},     // the first 1019 entry
        // Controls without a topic, and the same numbers in another window.
        {res::NavigationPaneWindow, 1075, Exam, "candidate.html#moving"},
        {res::NavigationPaneWindow, 1024, Modify, "examiner.html#questions"},
        {150, 1080, Idle, "candidate.html#choosing"},
        {157, 1042, Exam, "candidate.html#jump"},
        {191, 1, Modify, "examiner.html#import"}, // the import summary's OK
        {4242, 1, Idle, "index.html"},
        // Out of an attempt the question pane shows the result: F1 there tells of the result,
        // wherever the focus lies in it.
        {res::QuestionPaneWindow, 0, Idle, "candidate.html#result"},
        {res::QuestionPaneWindow, 1092, Idle, "candidate.html#result"},
        {res::QuestionPaneWindow, 0, Exam, "candidate.html#answering"},
        {res::QuestionPaneWindow, 0, Modify, "examiner.html#questions"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpTargetFor(c.window, c.control, c.mode), c.target)
            << c.window << "/" << c.control;
}

} // namespace
} // namespace kvalitor
