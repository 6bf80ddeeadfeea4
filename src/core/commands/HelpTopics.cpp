/*
 * Maps help requests to pages of the user guide through one static table keyed by kind and id.
 * Navigation-pane controls are turned into topics here, and question-pane controls by
 * ContextHelpTopic. HelpTargetFor then tries the topic's target, then the window's target, then
 * the contents page. While an exam is being modified, an entry's editing target is preferred when
 * it has one.
 */
#include "core/commands/HelpTopics.h"

#include "core/exam/PaneRules.h"

namespace kvalitor {

namespace {

// The topics of the result text and of the report.
constexpr int ResultTopic = 20;
// These two values match the result and report rows of the table's question-pane topics.
constexpr int ReportTopic = 21;

} // namespace

const std::vector<HelpEntry>& HelpTable() {
    using enum HelpKind;
    // The table is built on the first call as a function-local static and returned by reference.
    // Lookups scan it in order, so only the first entry for a kind and id would ever count.
    static const std::vector<HelpEntry> table = {
        // Navigation pane
        {Topic, 10, "candidate.html#remember", nullptr},
        {Topic, 11, "candidate.html#question-number", nullptr},
        {Topic, 12, "candidate.html#moving", "examiner.html#questions"},
        {Topic, 13, "candidate.html#moving", "examiner.html#questions"},
        {Topic, 14, "examiner.html#delete-question", nullptr},
        {Topic, 15, "candidate.html#time", nullptr},
        {Topic, 16, "candidate.html#answered", nullptr},
        // Question pane
        {Topic, 20, "candidate.html#result", nullptr},
        {Topic, 21, "candidate.html#report", nullptr},
        {Topic, 22, "examiner.html#true-answers", nullptr},
        {Topic, 23, "candidate.html#answering", "examiner.html#questions"},
        {Topic, 24, "candidate.html#picture", nullptr},
        {Topic, 25, "examiner.html#pictures", nullptr},
        {Topic, 26, "examiner.html#answers", nullptr},
        {Topic, 27, "candidate.html#answering", "examiner.html#answers"},
        {Topic, 28, "candidate.html#answering", "examiner.html#true-answers"},
        {Topic, 29, "examiner.html#answers", nullptr},
        // Windows and dialogs
        {Window, res::MainFrame, "index.html", nullptr},
        {Window, res::DlgAbout, "index.html#about", nullptr},
        {Window, res::DlgPassword, "examiner.html#passwords", nullptr},
        {Window, res::NavigationPaneWindow, "candidate.html#moving", "examiner.html#questions"},
        {Window, res::DlgPathPage, "examiner.html#folders", nullptr},
        {Window, res::DlgStylePage, "examiner.html#styles", nullptr},
        {Window, res::QuestionPaneWindow, "candidate.html#answering", "examiner.html#questions"},
        {Window, res::DlgSelectExam, "candidate.html#choosing", nullptr},
        {Window, res::DlgEditText, "examiner.html#questions", nullptr},
        {Window, res::DlgPasswordPage, "examiner.html#passwords", nullptr},
        {Window, res::DlgStyle, "examiner.html#styles", nullptr},
        {Window, res::DlgJump, "candidate.html#jump", nullptr},
        {Window, res::DlgPicture, "examiner.html#pictures", nullptr},
        {Window, res::DlgPublicPage, "examiner.html#settings", nullptr},
        {Window, res::DlgSelectQuestions, "examiner.html#export", nullptr},
        {Window, res::DlgEvaluationPage, "examiner.html#grades", nullptr},
        {Window, res::DlgOwnerPage, "examiner.html#owner", nullptr},
        {Window, res::DlgDirectory, "examiner.html#folders", nullptr},
        {Window, res::DlgResults, "examiner.html#results", nullptr},
        {Window, res::DlgInterchangeSummary, "examiner.html#import", nullptr},
    };
    return table;
}

int NavigationPaneTopic(int controlId) {
    // Topics 10 to 16 match the navigation rows of the table. Every other control gives 0, which
    // no entry holds, so the lookup falls through to the window's target.
    switch (controlId) {
    case res::CtlRemember:
        return 10;
    // The decoration and the three digits of the question number.
    case res::CtlNumberDecoration:
    case res::CtlDigit3:
    case res::CtlDigit2:
    case res::CtlDigit1:
        return 11;
    case res::CtlNext:
        return 12;
    case res::CtlPrevious:
        return 13;
    case res::CtlDeleteQuestion:
        return 14;
    case res::CtlTimeBar:
        return 15;
    case res::CtlAnsweredBar:
        return 16;
    default:
        return 0;
    }
}

namespace {

// Linear search that returns the first match. For example, topic 12 gives
// "examiner.html#questions" in Modify mode and "candidate.html#moving" in any other mode. Topic 10
// gives its target in every mode because its editing target is null. No match gives an empty
// string.
std::string Find(HelpKind kind, int id, DocumentMode mode) {
    for (const HelpEntry& e : HelpTable()) {
        if (e.kind == kind && e.id == id)
            return mode == DocumentMode::Modify && e.editingTarget ? e.editingTarget : e.target;
    }
    return {};
}

} // namespace

std::string HelpTopicTarget(int topic, DocumentMode mode) {
    return Find(HelpKind::Topic, topic, mode);
}

std::string HelpWindowTarget(int windowId, DocumentMode mode) {
    return Find(HelpKind::Window, windowId, mode);
}

std::string HelpTargetFor(int windowId, int controlId, DocumentMode mode) {
    int topic = 0;
    // Only the two panes have per-control topics. For any other window the topic stays 0, and only
    // the window lookup can succeed.
    if (windowId == res::QuestionPaneWindow)
        topic = ContextHelpTopic(controlId);
    else if (windowId == res::NavigationPaneWindow)
        topic = NavigationPaneTopic(controlId);
    // Out of an attempt and of editing the question pane shows the result: whatever has the
    // focus in it, its help is the result's (or the report's, for the report's control).
    if (windowId == res::QuestionPaneWindow &&
        PaneViewFor(mode, ResultState::None) == PaneView::Result && topic != ReportTopic)
        topic = ResultTopic;
    // For example, when the question pane shows the result, the report's control keeps topic 21
    // and yields "candidate.html#report". Any other control there becomes topic 20 and yields
    // "candidate.html#result".
    if (std::string target = HelpTopicTarget(topic, mode); !target.empty())
        return target;
    if (std::string target = HelpWindowTarget(windowId, mode); !target.empty())
        return target;
    // This is reached when neither the topic nor the window has an entry.
    return HelpContentsPage;
}

} // namespace kvalitor
